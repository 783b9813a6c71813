#pragma once

#include <QPixmap>
#include <QWidget>

class QFormLayout;
class QLabel;
class QSkinButton;

// The balloon over the feed area that invites the member to create a feed group; once closed it
// does not come back for the account.
class BalloonFeedGroupGuide : public QWidget
{
    Q_OBJECT
public:
    explicit BalloonFeedGroupGuide(QWidget* parent);

    QSkinButton* GetCloseButton() const { return closeBtn_; }

public slots:
    void OnClickedCloseBtn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QSkinButton* closeBtn_ = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* textLabel_ = nullptr;
    QPixmap background;
    QPixmap closeImage;
    bool closeScaled_ = false;
};
