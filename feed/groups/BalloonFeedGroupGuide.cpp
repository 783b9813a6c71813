#include "BalloonFeedGroupGuide.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/UserConfig.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QUrl>

BalloonFeedGroupGuide::BalloonFeedGroupGuide(QWidget* parent)
    : QWidget(parent)
    , background(LoadPixmapRect(QStringLiteral(":/Norvane/image/bg_newfeed_balloon.png"), 0, 0, 0, 0))
    , closeImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_newfeed_balloon_close.png"), 0, 0, 0, 0))
{
    setObjectName(QStringLiteral("BalloonFeedGroupGuide"));
    resize(182, 70);
    setMinimumSize(182, 70);
    setMaximumSize(182, 70);
    closeBtn_ = new QSkinButton(this);
    closeBtn_->setObjectName(QStringLiteral("closeBtn_"));
    closeBtn_->setGeometry(160, 0, 20, 20);
    formLayout = new QFormLayout(this);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setHorizontalSpacing(0);
    formLayout->setVerticalSpacing(0);
    formLayout->setContentsMargins(0, 0, 0, 0);
    textLabel_ = new QLabel(this);
    textLabel_->setObjectName(QStringLiteral("textLabel_"));
    textLabel_->setFixedSize(182, 70);
    textLabel_->setScaledContents(false);
    textLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLabel_->setMargin(10);
    // Links go to the browser through the one opener that checks their scheme.
    connect(textLabel_, &QLabel::linkActivated, this,
            [this](const QString& link) { OpenInBrowserOrTell(this, QUrl(link)); });
    formLayout->setWidget(0, QFormLayout::LabelRole, textLabel_);
    textLabel_->setText(
        tr("<p><span style=\"color:#ffffff;\">Create feed group of topics,<br>talk with members.<br></span>"
           "<a href=\"%0\"><span style=\"color:#ffffff; text-decoration: underline;\">See more</span></a></p>")
            .arg(GetEditionConfig()->GetGuideUrl().toHtmlEscaped()));
    textLabel_->raise();
    closeBtn_->raise();
    closeBtn_->installEventFilter(this);
    connect(closeBtn_, &QSkinButton::clicked, this, &BalloonFeedGroupGuide::OnClickedCloseBtn);
    setMouseTracking(true);
    ScaleWidgetTreeByDpi(this);
}

void BalloonFeedGroupGuide::OnClickedCloseBtn()
{
    if (UserConfig* config = GetUserConfig())
        config->SetBalloonNewGroupFeed(true);
    hide();
}

void BalloonFeedGroupGuide::paintEvent(QPaintEvent* event)
{
    QPainter(this).drawPixmap(rect(), background);
    QWidget::paintEvent(event);
}

bool BalloonFeedGroupGuide::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == closeBtn_ && event->type() == QEvent::Paint) {
        QPainter painter(closeBtn_);
        painter.drawPixmap(closeBtn_->rect().center() - QPoint(closeImage.width() / 2, closeImage.height() / 2) +
                               QPoint(1, 1),
                           closeImage);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BalloonFeedGroupGuide::showEvent(QShowEvent* event)
{
    // The button's own size is scaled once, at the first show.
    if (!closeScaled_) {
        closeScaled_ = true;
        closeBtn_->resize(ScaleByDpi(closeBtn_->width()), ScaleByDpi(closeBtn_->height()));
    }
    closeBtn_->move(width() - closeBtn_->width(), 0);
    QWidget::showEvent(event);
}
