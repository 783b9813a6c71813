#pragma once

#include "common/widgets/ServerImageViewer.h"
#include "common/widgets/WaitCursor.h"

struct get_feedgroup_files_Ret;
struct get_room_files_Arg;
struct get_room_files_Ret;

// The picture window over the shared files the browser listed for one feed group or chat room. It
// steps through that list and, near its end, fetches further pages of the same query.
class StorageImageViewer : public ServerImageViewer
{
    Q_OBJECT
public:
    static constexpr int PageCount = 20;

    explicit StorageImageViewer(QWidget* parent = nullptr);
    ~StorageImageViewer() override;

    void SetStorageFiles(quint64 team, quint64 room, quint64 group, const QString& type, const QString& order,
                         int reverse, int own, const QString& title, const QVector<file_info>& files,
                         const file_info& current);

    int GetPosition() const { return position_; }
    const QVector<file_info>& GetFiles() const { return files_; }
    static bool IsEndMarker(const file_info& file) { return file.type == 4; }

    static void _get_feedgroup_files_finished_callback(void* context, get_feedgroup_files_Ret* ret);
    static void _get_room_files_finished_callback(void* context, get_room_files_Ret* ret);

protected:
    void ShowToolBox(bool show) override;
    void UpdateCaption() override;
    void ShowPrev() override;
    void ShowNext() override;
    void UpdateNavButtons() override;

private:
    void ShowOrFetch(bool advance);
    bool ContainsFile(const file_info& file) const;
    bool CanAppendFile(const file_info& file) const;
    void AppendEndMarker();
    // Appends the files of a page not listed yet (in the list's order when ordered) and ends the
    // list after a short page or one that adds nothing.
    void TakePage(const QVector<file_info>& page, bool ordered);
    void TakeBackStep();
    void ShowAtPosition();

    QString type_;
    QString order_;
    int reverse_ = -1;
    int own_ = -1;
    QString title_;
    int position_ = -1;
    QVector<file_info> files_;
    WaitCursor pageCursor_{true};
    Norvaneapi* pageApi_;
    int skipped_ = 0;
    bool fetchAdvanced_ = false;
};
