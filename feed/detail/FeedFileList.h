#pragma once

#include "api/ItemRecords.h"

#include <QListWidget>
#include <QPoint>
#include <QVector>

class FeedFileListItem;

// The files attached to a post in the post view: a header row with "Select All", "Save to pc" and
// "Save to cloud", then one row per file. A click on a file opens it; deleted files stay listed.
class FeedFileList : public QListWidget
{
    Q_OBJECT
public:
    // Two accepted clicks of any file list are at least this far apart; tests shorten it.
    static constexpr int DefaultClickGapMs = 1000;
    static void SetClickGap(int ms);

    explicit FeedFileList(QWidget* parent = nullptr);

    // Appends the file (and, before the first one, the header row).
    void AddFile(const file_info& file);
    // "Select All" can no longer be checked: the post has nothing to select.
    void DisableSelectAll();
    int ContentHeight() const;

    FeedFileListItem* Row(int row) const;
    bool HasCheckedFile() const;
    QVector<file_info> CheckedFiles() const;

    void SaveCheckedToPc();
    void SaveCheckedToCloud();
    void OpenFile(int row);

    quint64 teamIndex_ = 0;

signals:
    void sig_Clicked(QPoint pt);
    void sig_saveCloudFils(QVector<file_info>& files);

public slots:
    void OnClicked(QPoint pt);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool IsOnCheckBox(const QModelIndex& index, const QPoint& pt) const;
    void ToggleCheck(int row);
    bool DownloadFiles(quint64 team, bool openAfterDownload, const QVector<file_info>& files);

    QPoint leftPressPos_;
    QPoint midPressPos_;
    QPoint rightPressPos_;

    static int clickGapMs_;
    static qint64 lastClickMs_;
    // Downloads ask for a folder in a dialog of their own.
    bool saveBusy_ = false;
    bool openBusy_ = false;
};
