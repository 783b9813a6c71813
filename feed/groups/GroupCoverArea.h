#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QWidget;

// The round cover picture of a feed group's dialogs, painted on a host widget: an 80 x 80 circle
// with a remove mark at its top right and a change-photo button at its bottom right. A click is a
// press and release at the same point; removing and choosing are reported, the caller decides.
// While the host is disabled the marks do not react.
class GroupCoverArea : public QObject
{
    Q_OBJECT
public:
    GroupCoverArea(QWidget* host, const QString& removeMark);

    // The picture in the circle; a null picture shows the default cover.
    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const { return picture_; }

    QRect CircleRect() const;
    QRect RemoveRect() const;
    QRect ChangeRect() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void sig_RemoveClicked();
    // The member chose the picture at path in the picker; it is already shown.
    void sig_PictureChosen(const QString& path);

private:
    void Paint();
    void OnRelease(const QPoint& pos);

    QWidget* host_;
    QPixmap defaultCover_;
    QPixmap picture_;
    QPixmap removeMark_;
    QPixmap changeNormal_;
    QPixmap changeHover_;
    QPixmap changePressed_;
    QPoint pressPoint_;
};
