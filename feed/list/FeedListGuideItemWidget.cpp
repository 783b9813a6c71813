/*
 * Shows a card that looks like a post, with an icon, a title, a guide text, one working button and
 * a row of dead counters. The constructor builds the form and an empty document; the text and the
 * button's label are filled in at the first show, so mode and team have to be set before that. The
 * icon and the title are plain widgets drawn from the event filter. On a resize the card adjusts
 * its own height to the document, and a click acts on the mode and team held at that moment.
 */
#include "FeedListGuideItemWidget.h"
#include "feed/FeedNavigator.h"

#include "common/foundation/EditionConfig.h"
#include "common/session/ShellServices.h"
#include "common/session/TeamPool.h"
#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The y offset selects a 16 by 16 cell of the shared button image, for example 33 for the reply
// symbol. The button is disabled because it is decoration: the sample post has nothing to like or
// answer.
QSkinButton* SmallButton(QWidget* parent, const char* name, int y)
{
    auto* button = new QSkinButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(16, 16);
    button->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_feed.png"), 0, y, 16, 16), true);
    button->setEnabled(false);
    return button;
}

QLabel* GreyLabel(QWidget* parent, const char* name, int minimumWidth, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(minimumWidth);
    label->setStyleSheet(QStringLiteral("QLabel { color: gray; }"));
    return label;
}

// Trailing slashes are cut because the icon path adds its own after the folder: "abc//" becomes
// "abc". An empty name ends the loop at once, as it does not end with a slash.
QString ResourceFolder()
{
    QString folder = GetEditionConfig()->GetResourceFolder();
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// Height difference in pixels that resizeEvent tolerates. With a wanted height of 230, heights
// from 225 to 235 stay and 236 is corrected.
constexpr int kResizeSlack = 5;

} // namespace

// BuildForm has to run first, as the lines after it use the widgets it creates. The DPI scaling
// comes last so that it meets the finished widget tree.
FeedListGuideItemWidget::FeedListGuideItemWidget(QWidget* parent)
    : QWidget(parent)
    , icon(QStringLiteral(":/Norvane/image/%0/icon_main.ico").arg(ResourceFolder()))
{
    BuildForm();
    // These two are bare QWidgets without a paint handler of their own; eventFilter draws their
    // contents when their paint events pass through.
    iconWidget_->installEventFilter(this);
    titleWiget_->installEventFilter(this);
    contents_->setFont(parent ? parent->font() : font());
    createBtn_->setStyleSheet(
        QStringLiteral("QPushButton {\tfont-weight: bold; color: #00A8FF;\tbackground-color: white; padding: 0px; "
                       "border-style: none; border-width: 0px; } QPushButton:hover { background-color: lightGray; }"));
    QFont buttonFont = createBtn_->font();
    buttonFont.setPointSize(10);
    createBtn_->setFont(buttonFont);
    createBtn_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    connect(createBtn_, &QPushButton::clicked, this, &FeedListGuideItemWidget::OnCreatedBtnClicked);
    // Owned by this widget, not by the browser: setDocument leaves ownership with the document's
    // parent. Keeping the pointer lets showEvent fill the text and resizeEvent measure it.
    document = new QTextDocument(this);
    document->setDocumentMargin(0);
    QFont textFont = document->defaultFont();
    textFont.setPointSize(10);
    document->setDefaultFont(textFont);
    contents_->setDocument(document);
    ScaleWidgetTreeByDpi(this);
}

void FeedListGuideItemWidget::BuildForm()
{
    setObjectName(QStringLiteral("FeedListGuideItemWidget"));
    // The widget is still hidden here, so Qt holds back the resize event until it is shown. By
    // then the document exists, which resizeEvent uses without a check.
    resize(578, 213);
    auto* top = new QHBoxLayout(this);
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(0);
    top->setContentsMargins(5, 5, 10, 5);
    iconWidget_ = new QWidget(this);
    iconWidget_->setObjectName(QStringLiteral("iconWidget_"));
    iconWidget_->setFixedWidth(60);
    top->addWidget(iconWidget_);

    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("widget_2"));
    auto* vertical = new QVBoxLayout(column);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(15);
    vertical->setContentsMargins(0, 15, 1, 15);
    titleWiget_ = new QWidget(column);
    titleWiget_->setObjectName(QStringLiteral("titleWiget_"));
    titleWiget_->setMinimumHeight(20);
    titleWiget_->setMaximumHeight(50);
    vertical->addWidget(titleWiget_);
    contents_ = new QTextBrowser(column);
    contents_->setObjectName(QStringLiteral("contents_"));
    contents_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    contents_->setFrameShape(QFrame::NoFrame);
    contents_->setLineWidth(0);
    // Scroll bars are not needed because resizeEvent makes the card tall enough for the text.
    contents_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contents_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contents_->setReadOnly(true);
    // Has to follow setReadOnly, which sets interaction flags of its own, including text
    // selection. These flags leave links usable but the text not selectable.
    contents_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Links go to the browser through the one opener that checks their scheme.
    contents_->setOpenLinks(false);
    connect(contents_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { OpenInBrowserOrTell(this, url); });
    vertical->addWidget(contents_);

    auto* buttonRow = new QWidget(column);
    buttonRow->setObjectName(QStringLiteral("widget"));
    auto* buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttonLayout->setSpacing(0);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    createBtn_ = new QPushButton(buttonRow);
    createBtn_->setObjectName(QStringLiteral("createBtn_"));
    createBtn_->setFlat(true);
    createBtn_->setIconSize(QSize(10, 10));
    buttonLayout->addWidget(createBtn_);
    buttonLayout->addSpacerItem(new QSpacerItem(464, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addWidget(buttonRow);

    auto* counters = new QWidget(column);
    counters->setObjectName(QStringLiteral("buttonsWiget_"));
    counters->setFixedHeight(16);
    auto* counterLayout = new QHBoxLayout(counters);
    counterLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    counterLayout->setSpacing(8);
    counterLayout->setContentsMargins(0, 0, 0, 0);
    likeBtn_ = SmallButton(counters, "likeBtn_", 0);
    likeLabel_ = GreyLabel(counters, "likeLabel_", 73, tr("Like 0"));
    replyBtn_ = SmallButton(counters, "replyBtn_", 33);
    replyLabel_ = GreyLabel(counters, "replyLabel_", 53, tr("Reply 0"));
    numberBtn_ = SmallButton(counters, "numberBtn_", 50);
    numberLabel_ = GreyLabel(counters, "numberLabel_", 60, tr("#000000"));
    for (QWidget* w :
         {static_cast<QWidget*>(likeBtn_), static_cast<QWidget*>(likeLabel_), static_cast<QWidget*>(replyBtn_),
          static_cast<QWidget*>(replyLabel_), static_cast<QWidget*>(numberBtn_), static_cast<QWidget*>(numberLabel_)})
        counterLayout->addWidget(w);
    counterLayout->addSpacerItem(new QSpacerItem(40, 16, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addWidget(counters);
    top->addWidget(column);
}

// Lines are joined with line feeds, which showEvent turns into HTML breaks. Mode 0 gives three
// lines when the team has a name and two when team is 0 or its name is empty.
QString FeedListGuideItemWidget::BuildGuideText() const
{
    QStringList lines;
    if (mode == 1) {
        lines << tr("Now you can create an feed.")
              << tr("Share a video, image and file containing the job description,")
              << tr("Please share your thoughts with like and comment.");
    } else if (mode == 0) {
        const QString teamName = team != 0 ? TeamPool::GetInstance()->GetTeamName(quint64(team)) : QString();
        // The result is set as HTML, so a team name such as "A<B" must be escaped to appear as
        // written.
        if (!teamName.isEmpty())
            lines << tr("You have created a %0 team.").arg(teamName.toHtmlEscaped());
        // Escaping also covers quotes, so the address cannot end the href attribute early. Passing
        // both values in one arg call keeps a percent sequence inside the address from being taken
        // for the second placeholder.
        lines << tr("Create a feed group,")
              << tr("Take advantage of the variety the job.") + QStringLiteral(" ") +
                     QStringLiteral("<a href=\"%0\" style=\"color:black;\">%1</a>")
                         .arg(GetEditionConfig()->GetGuideUrl().toHtmlEscaped(), tr("Show more"));
    }
    return lines.join(QLatin1Char('\n'));
}

// Without a session navigator or a shell the click does nothing, and so does a click in a mode
// other than 0 or 1.
void FeedListGuideItemWidget::OnCreatedBtnClicked()
{
    if (mode == 0) {
        if (FeedNavigator* navigator = FeedNavigator::OfSession())
            navigator->CreateFeedGroup(qulonglong(team));
    } else if (mode == 1) {
        if (ShellServices* shell = ShellServices::GetInstance())
            shell->ShowAddNewFeedDlg();
    }
}

void FeedListGuideItemWidget::showEvent(QShowEvent* event)
{
    // The flag makes this a one-time step. A later change of mode or team still affects the
    // button's action, but not the text shown.
    if (!textBuilt) {
        QString text = BuildGuideText();
        // HTML treats a line feed as a space, so without the breaks the lines would run together.
        text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        document->setHtml(text);
        createBtn_->setText(mode == 0 ? tr("Create a feed group") : tr("Create the first feed"));
        textBuilt = true;
    }
    QWidget::showEvent(event);
}

void FeedListGuideItemWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(215, 215, 215));
    // Leaves 5 pixels free on each side. At width 578 the rectangle is 567 wide from x = 5, and as
    // drawRect's outline reaches one pixel further, the right edge falls on x = 572 of 0 to 577.
    painter.drawRect(rect().adjusted(5, 5, -6, -6));
    QWidget::paintEvent(event);
}

bool FeedListGuideItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    if (watched == iconWidget_) {
        QPainter painter(iconWidget_);
        // The icon is a square with a 10 pixel margin: a width of 60 gives a side of 40.
        const int side = iconWidget_->width() - 20;
        icon.paint(&painter, QRect(10, 10, side, side), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    } else if (watched == titleWiget_) {
        QPainter painter(titleWiget_);
        QFont font = painter.font();
        font.setPointSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(38, 38, 38));
        painter.drawText(titleWiget_->rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         tr("%0 Support").arg(GetEditionConfig()->GetProductName()));
    }
    // Returning false lets the widget handle its paint event too; a bare QWidget draws nothing
    // there that would cover the icon or title.
    return false;
}

// Tall enough for the guide's text: re-sized only when that differs by more than a few pixels.
void FeedListGuideItemWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With a text height of 54 and a scaled base of 150, 204 is wanted, so a card 213 high is 9
    // off and gets resized. That resize leads back into this handler, and the slack ends the
    // repetition once the height is close enough.
    const int wanted = ScaleByDpi(150) + int(document->documentLayout()->documentSize().height());
    if (qAbs(height() - wanted) > kResizeSlack)
        resize(width(), wanted);
}
