#pragma once

#include <QString>
#include <QVariantMap>

struct DownloadRequest;
struct FileDownloadOrder;
class QWidget;

// The main window's own services: the window itself, the tray, analytics, and the file dialogs and
// downloads it runs for the other windows.
class ShellMainWindow
{
public:
    virtual QWidget* GetMainWindow() const = 0;
    // Brings the window that stands for the program to the front.
    virtual void ShowMainWindow() = 0;
    virtual void ShowTrayBalloon(const QString& title, const QString& text, int iconKind, int ms) = 0;
    virtual void SendAnalyticsEvent(const QString& category, const QString& action, const QString& label,
                                    const QVariantMap& values) = 0;
    virtual void SendAnalyticsScreen(const QString& name, const QVariantMap& values) = 0;
    virtual void RepaintUserViews() = 0;
    // The composer of a new post; the main window keeps its repeat guard.
    virtual void ShowAddNewFeedDlg() = 0;

    virtual bool SelectImageFiles(QWidget* parent, QString& path) = 0;
    virtual bool GetDownloadDirectory(DownloadRequest& request) = 0;
    // The head bar picks the folder, then a download window fetches the files; true when it shows.
    virtual bool StartFileDownload(QWidget* parent, const FileDownloadOrder& order) = 0;
    virtual void OpenCloudWeb(quint64 location) = 0;

protected:
    ~ShellMainWindow() = default;
};
