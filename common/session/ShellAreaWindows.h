#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

struct DirectoryMatch;
struct RoomInfo;
class CloudAttachDlg;
class MemberPickerDlg;
class QObject;
class QWidget;

// Windows and records of the chat, directory, search and storage areas, for an area that is not
// their own.
class ShellAreaWindows
{
public:
    virtual void ShowStorageFileView(qulonglong team, qulonglong feedGroup, qulonglong room, const QString& text) = 0;
    // Whether the conversation list shows the rooms the member has left; it redraws at once.
    virtual void SetShowExitRoom(bool show) = 0;
    // Writes the result of a finished direct transfer into its chat room (kind 1: sent), through the
    // room list; nothing for a room the list does not hold.
    virtual void PostFileSendResult(int kind, quint64 room, const QString& peerName, const QString& listing) = 0;
    // The outcome of ringing a colleague's phone, reported in the conversation with that colleague
    // (or as a failure notice).
    virtual void PostCallResult(quint64 team, quint64 callee, bool success) = 0;
    // Windows of other areas that a chat window opens over its room: the member picker of the team
    // (the caller runs it), and the in-room search over the caller's record, which must outlive it
    // (hidden, no parent). Null when the session has none.
    virtual MemberPickerDlg* CreateMemberPicker(quint64 team, QWidget* parent) = 0;
    virtual QWidget* CreateRoomSearchWidget(RoomInfo* room) = 0;
    // The cloud storage's file picker of the team (the caller shows it), null when the session has none.
    virtual CloudAttachDlg* CreateCloudAttachDlg(quint64 team, QWidget* parent) = 0;
    // The members of rows dragged from the directory's organisation tree and the team of the first
    // row; false when the source is not that tree or it holds no row.
    virtual bool GetDraggedMembers(const QObject* source, quint64& team, QVector<quint64>& users) const = 0;
    // The directory's members matching the text, best match first; empty before it has loaded.
    virtual QVector<DirectoryMatch> SearchDirectoryMembers(const QString& text) const = 0;
    // A department's names from the top down.
    virtual QStringList GetDepartmentNames(quint64 team, quint64 department) const = 0;

protected:
    ~ShellAreaWindows() = default;
};
