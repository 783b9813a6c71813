#pragma once

#include "ServerImageViewer.h"

// The picture window over the attachments of one post: it opens on the clicked file and pages
// through the post's list as it was given.
class FeedImageViewer : public ServerImageViewer
{
    Q_OBJECT
public:
    explicit FeedImageViewer(QWidget* parent = nullptr);

    void SetFeedImages(quint64 team, quint64 room, quint64 group, const QVector<file_info>& files,
                       const file_info& current);
    int CurrentIndex() const { return currentIndex_; }

protected:
    void ShowPrev() override;
    void ShowNext() override;
    void UpdateNavButtons() override;
    void UpdateCaption() override;

private:
    void ShowAt(int index);

    int currentIndex_ = -1;
    QVector<file_info> files_;
};
