#pragma once

#include "api/Norvaneapi.h"

#include <QDialog>
#include <QModelIndex>
#include <QPair>
#include <QPersistentModelIndex>
#include <QVector>

struct Feed;
class FeedLikeList;

// Everyone who liked a post, newest first, from the likes the post view already holds; a click on
// a picture opens that member's profile and closes the dialog.
class FeedLikeDetailView : public QDialog
{
    Q_OBJECT
public:
    // The post belongs to the post view, which outlives the dialog.
    FeedLikeDetailView(Feed* post, QWidget* parent);

    FeedLikeList* GetList() const { return likeList_; }

public slots:
    void OnUserIconClicked(QModelIndex index);
    void OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex);

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void FillLikes();

    FeedLikeList* likeList_;
    bool firstShow_ = true;
    Feed* post_;
    Norvaneapi api_;
    QVector<QPair<QPersistentModelIndex, QPersistentModelIndex>> scrollStops_;
    bool drainingScrollStops_ = false;
};
