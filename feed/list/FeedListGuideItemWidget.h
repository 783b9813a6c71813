#pragma once

#include <QIcon>
#include <QWidget>

class QLabel;
class QPushButton;
class QSkinButton;
class QTextBrowser;
class QTextDocument;

// The one row of an empty feed list: a sample post of the service with a button that creates a
// feed group (mode 0) or opens the composer for the first post (mode 1).
class FeedListGuideItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FeedListGuideItemWidget(QWidget* parent);

    // The guide's lines for the mode and team; empty for an unknown mode.
    QString BuildGuideText() const;

    int mode = 0;
    qint64 team = 0;

public slots:
    void OnCreatedBtnClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();

    QWidget* iconWidget_ = nullptr;
    QWidget* titleWiget_ = nullptr;
    QTextBrowser* contents_ = nullptr;
    QPushButton* createBtn_ = nullptr;
    QSkinButton* likeBtn_ = nullptr;
    QLabel* likeLabel_ = nullptr;
    QSkinButton* replyBtn_ = nullptr;
    QLabel* replyLabel_ = nullptr;
    QSkinButton* numberBtn_ = nullptr;
    QLabel* numberLabel_ = nullptr;
    bool textBuilt = false;
    QIcon icon;
    QTextDocument* document = nullptr;
};
