/*
 * Shows a picture, or a card drawn for a file, in a black dialog with a row of tool buttons.
 * ShowImage picks the pixmap and SetViewMode lays out imageArea_, whose geometry holds the zoom
 * and scroll state: zooming resizes it and dragging moves it. The event filter paints that area
 * and derives zoom_ from the size drawn, so the zoom limits rest on the last paint. overflow_
 * tells that the area is larger than the view and permits dragging, while viewMode_ (0 actual
 * size, 1 fit) decides what a resize of the dialog does.
 */
#include "ImageViewer.h"

#include "DpiScale.h"
#include "DrawingHelpers.h"
#include "MenuPlacement.h"
#include "PixmapHelpers.h"
#include "QSkinButton.h"
#include "QSkinCheckButton.h"
#include "StyleSheets.h"
#include "common/foundation/Log.h"
#include "common/foundation/TimeFormat.h"
#include "common/foundation/UserConfig.h"
#include "common/session/ShellServices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Added on each of the four sides, so one step changes the width and the height by 140.
constexpr int kZoomStep = 70;
// Bounds for zoom_, the drawn width divided by the picture's own. They are tested before a step,
// so the step that follows may end beyond them.
constexpr double kMaxZoom = 2.0;
constexpr double kMinZoom = 0.1;
constexpr int kMinZoomArea = 10;
constexpr int kCopyBalloonMs = 10000;
constexpr int kCardTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
const char* const kSkin = ":/Norvane/image/btn_img_view.png";

// The drag in progress; one pointer drags one viewer at a time.
QPoint dragOffset;
bool dragging = false;

// One longer side is enough; equal sizes count as fitting.
bool Larger(const QSize& a, const QSize& b)
{
    return a.width() > b.width() || a.height() > b.height();
}

// The first part is the side of the picture that MakeNoticeCard cuts, the second leaves room for
// text.
int CardSide()
{
    return ScaleByDpi(300) + ScaleByDpi(150);
}

} // namespace

ImageViewer::ImageViewer(QWidget* parent)
    : QDialog(parent)
{
    zoomInAction_ = AddAction(tr("Zoom In"), QKeySequence(Qt::Key_Plus), &ImageViewer::OnImageZoomIn);
    zoomOutAction_ = AddAction(tr("Zoom Out"), QKeySequence(Qt::Key_Minus), &ImageViewer::OnImageZoomOut);
    // Actions without a text serve their shortcuts alone; AddContextActions puts just the three
    // named ones into the menu.
    zoomInAction2_ = AddAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Equal), &ImageViewer::OnImageZoomIn);
    zoomOutAction2_ = AddAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_Minus), &ImageViewer::OnImageZoomOut);
    actualSizeAction_ = AddAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_1), &ImageViewer::OnButtonViewOriginal);
    fitAction_ = AddAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_0), &ImageViewer::OnButtonViewFit);
    copyAction_ = AddAction(tr("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &ImageViewer::OnImageCopy);

    // Must precede the event filters and connections below, which use the widgets it creates.
    BuildForm();
    loadingPixmap_ =
        ScalePixmapByDpi(ShrinkPixmapToFit(LoadPixmap(QStringLiteral(":/Norvane/image/loading.png")), QSize(100, 100)));
    // Kept out of the layout, which would otherwise reset the geometry that zooming and dragging
    // give it.
    imageArea_ = new QWidget(this);
    imageArea_->setMouseTracking(true);
    imageArea_->installEventFilter(this);
    buttonWidget_->installEventFilter(this);

    connect(showCheckBox_, &QAbstractButton::clicked, this, &ImageViewer::OnButtonCheckShowAlways);
    connect(originalButton_, &QAbstractButton::clicked, this, &ImageViewer::OnButtonViewOriginal);
    connect(fitButton_, &QAbstractButton::clicked, this, &ImageViewer::OnButtonViewFit);

    ApplyMenuStyle(this);
    ApplyMenuStyle(&contextMenu_);
    ScaleWidgetTreeByDpi(this);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowTitle(tr("ImageViewerCaption"));
}

ImageViewer::~ImageViewer()
{
    // This cache belongs to the whole application, so pixmaps that other windows keep in it go too
    // and are loaded again when needed.
    QPixmapCache::clear();
}

QAction* ImageViewer::AddAction(const QString& text, const QKeySequence& key, void (ImageViewer::*slot)())
{
    auto* action = new QAction(text, this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
    // Adding the action to the dialog is what makes its shortcut work, even when no menu shows it.
    addAction(action);
    return action;
}

// Takes the button's faces from a row of the shared skin picture: y is the top of a row 30 high,
// and the rows used start 31 apart. Buttons join the layout in the order of the calls, which is
// their order on screen.
QSkinButton* ImageViewer::AddSkinButton(int y, int stripWidth, QSize size, const QString& text)
{
    auto* button = new QSkinButton(buttonWidget_);
    button->setFixedSize(size);
    button->SetImage(LoadPixmapRect(QString::fromLatin1(kSkin), 0, y, stripWidth, 30), false);
    if (!text.isEmpty()) {
        button->setText(text);
        button->textColor = Qt::white;
        button->activeTextColor = Qt::white;
        button->textX = ScaleByDpi(13);
    }
    horizontalLayout_2_->addWidget(button);
    return button;
}

void ImageViewer::BuildForm()
{
    setObjectName(QStringLiteral("ImageViewer"));
    resize(750, 500);
    setMinimumSize(750, 500);
    verticalLayout_ = new QVBoxLayout(this);
    verticalLayout_->setSpacing(6);
    verticalLayout_->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer pushes the button row to the bottom of the dialog.
    verticalLayout_->addItem(new QSpacerItem(20, 291, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonWidget_ = new QWidget(this);
    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget_->setFixedHeight(70);
    verticalLayout_->addWidget(buttonWidget_);

    horizontalLayout_2_ = new QHBoxLayout(buttonWidget_);
    horizontalLayout_2_->setSpacing(5);
    horizontalLayout_2_->setContentsMargins(0, 20, 0, 20);
    const auto fixedGap = [this] { horizontalLayout_2_->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed)); };
    // Together with the equal spacer at the end this centres the row; PaintToolBox relies on that
    // symmetry.
    horizontalLayout_2_->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding));
    showCheckBox_ = new QSkinCheckButton(buttonWidget_);
    showCheckBox_->setFixedHeight(30);
    showCheckBox_->setText(tr("Show Always"));
    showCheckBox_->textColor = Qt::white;
    showCheckBox_->opacity = 0.5;
    showCheckBox_->setWindowOpacity(0.5);
    horizontalLayout_2_->addWidget(showCheckBox_);
    fixedGap();
    prevButton_ = AddSkinButton(0, 123, QSize(30, 30), QString());
    nextButton_ = AddSkinButton(31, 123, QSize(30, 30), QString());
    fixedGap();
    originalButton_ = AddSkinButton(62, 403, QSize(100, 30), tr("original"));
    fitButton_ = AddSkinButton(93, 403, QSize(100, 30), tr("fit"));
    downButton_ = AddSkinButton(124, 491, QSize(122, 30), tr("Save to pc"));
    cloudButton_ = AddSkinButton(155, 559, QSize(139, 30), tr("Save to cloud"));
    fixedGap();
    fileViewButton_ = AddSkinButton(186, 123, QSize(30, 30), QString());
    horizontalLayout_2_->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding));
}

// The order of the tests matters: a null pixmap means still loading, whatever info says, and an
// owner of kAllOnesId gives the "deleted" notice before the type is looked at. Type 2 is shown as
// it is and is the one type that can be zoomed; the others are drawn onto a card.
void ImageViewer::ShowImage(const file_info& info, QPixmap pixmap)
{
    fileInfo_ = info;
    if (pixmap.isNull()) {
        pixmap_ = QPixmap();
    } else if (info.owner == kAllOnesId) {
        const QString notice = tr("The original file is deleted or unavailable.");
        pixmap_ = info.type == 1 ? MakeFileCard(pixmap, info, notice) : MakeNoticeCard(pixmap, notice);
    } else if (info.type == 2) {
        pixmap_ = pixmap;
    } else if (info.type == 3) {
        pixmap_ = MakeNoticeCard(pixmap, tr("Please play in a separate player after you save the file."));
    } else {
        pixmap_ = MakeFileCard(pixmap, info, QString());
    }
    // Passing the current mode again lays out the new pixmap without changing the mode.
    SetViewMode(viewMode_);
}

// Draws the icon above the middle of the card and the text lines below it. Without DPI scaling the
// card is 450 wide and its middle is 224, so an icon of 64 x 64 goes to (192, 160) and the text
// starts at 244.
QPixmap ImageViewer::MakeFileCard(const QPixmap& icon, const file_info& info, const QString& notice) const
{
    const int side = CardSide();
    QPixmap card(side, side);
    card.fill(Qt::transparent);
    QPainter p(&card);
    p.drawPixmap((side - 1) / 2 - icon.width() / 2, (side - 1) / 2 - icon.height(), icon);
    const int top = (side - 1) / 2 + ScaleByDpi(20);
    const auto line = [&](int y, const QString& text) {
        return DrawTextInRect(&p, QRect(QPoint(0, y), QPoint(side - 1, y + side - 1)), kCardTextFlags, text, 11, true,
                              Qt::white, false, true, 0);
    };
    if (info.owner == kAllOnesId) {
        line(top, notice);
        return card;
    }
    const QRect name = line(top, info.name);
    // Each line starts 5 below the rectangle returned for the one before, so a wrapped name pushes
    // the rest down. A null rectangle adds no height, and the next line starts 5 below the same
    // top.
    const int ownerTop = (name.isNull() ? top : name.bottom()) + 5;
    const QRect owner = DrawTextInRect(&p, QRect(QPoint(0, ownerTop), QPoint(side - 1, side - 1)), kCardTextFlags,
                                       ownerName_, 11, true, Qt::white, false, true, 0);
    // created counts seconds since the epoch; the date is the one in local time.
    const QDate date = QDateTime::fromSecsSinceEpoch(qint64(info.created)).date();
    line((owner.isNull() ? ownerTop : owner.bottom()) + 5,
         FormatDateYMD(date, QDateTime()) + QStringLiteral(" | ") + FormatFileSize(qint64(info.size)));
    return card;
}

QPixmap ImageViewer::MakeNoticeCard(const QPixmap& picture, const QString& notice) const
{
    const int s = ScaleByDpi(300);
    const QPixmap cut = CropPixmapToFill(picture, s, s);
    const int side = CardSide();
    QPixmap card(side, side);
    card.fill(Qt::transparent);
    QPainter p(&card);
    p.drawPixmap((side - 1) / 2 - cut.width() / 2, ScaleByDpi(30), cut);
    // Without DPI scaling a cut 300 high reaches from 30 to 330 and the text starts at 350,
    // leaving a gap of 20.
    const int top = cut.height() + ScaleByDpi(50);
    DrawTextInRect(&p, QRect(QPoint(0, top), QPoint(side - 1, side - 1 + top)), kCardTextFlags, notice, 11, true,
                   Qt::white, false, false, 0);
    return card;
}

void ImageViewer::SetViewMode(int mode)
{
    // Set before the layout runs, because LayoutFit may itself set the mode to 1. Any mode other
    // than 0 is laid out as fit.
    viewMode_ = mode;
    if (mode == 0)
        LayoutActualSize();
    else
        LayoutFit();
    UpdateCaption();
    ShowToolBox(ShowAlwaysTicked());
    repaint();
}

bool ImageViewer::ShowAlwaysTicked() const
{
    return showCheckBox_->isChecked();
}

// Download callback without an object of its own: context carries the viewer. An unknown total (0
// or less) is skipped, which also avoids a division by zero. The clamp keeps the percentage within
// 0 to 100; 50 of 200 bytes give 25.
void ImageViewer::OnDownloadProgress(void* context, QString, qint64 done, qint64 total, bool*)
{
    auto* viewer = static_cast<ImageViewer*>(context);
    if (!viewer || total <= 0)
        return;
    viewer->progress_ = int(qBound<qint64>(0, done, total) * 100 / total);
    // repaint draws at once, so the figure changes even if the caller does not return to the event
    // loop between two calls.
    viewer->imageArea_->repaint();
}

bool ImageViewer::CanZoomIn() const
{
    return zoom_ <= kMaxZoom;
}

// Besides the zoom limit, an area under 10 pixels in either direction stops further shrinking.
bool ImageViewer::CanZoomOut() const
{
    return imageArea_ && imageArea_->width() >= kMinZoomArea && imageArea_->height() >= kMinZoomArea &&
           zoom_ >= kMinZoom;
}

void ImageViewer::AddContextActions()
{
    contextMenu_.addAction(zoomInAction_);
    contextMenu_.addAction(zoomOutAction_);
    contextMenu_.addAction(copyAction_);
}

// Hides the buttons but leaves buttonWidget_ itself visible: it has to go on receiving Enter
// events, which bring the buttons back.
void ImageViewer::ShowToolBox(bool show)
{
    for (QWidget* w : std::initializer_list<QWidget*>{showCheckBox_, prevButton_, nextButton_, originalButton_,
                                                      fitButton_, downButton_, cloudButton_, fileViewButton_})
        w->setVisible(show);
}

void ImageViewer::UpdateCaption()
{
    setWindowTitle(tr("ImageViewerCaption"));
}

void ImageViewer::SetScaledCaption(const QString& caption, const QString& source, const QString& fit,
                                   const QString& original)
{
    if (fileInfo_.name.isEmpty())
        return;
    // The last arg call gets both texts at once, so a "%1" inside a file name is not replaced in
    // turn. The title reads like "Viewer ( source ) [ fit ] - a.png".
    setWindowTitle(caption + QStringLiteral(" ( %0 )").arg(source) +
                   QStringLiteral(" [ %0 ] - %1").arg(viewMode_ ? fit : original, fileInfo_.name));
}

// Works with the inclusive edges of QRect: in a dialog 750 wide the middle is 374, and an area 100
// wide goes to 374 - 49 = 325.
void ImageViewer::CentreArea()
{
    const QRect view = rect();
    const QRect area = imageArea_->geometry();
    imageArea_->move((view.left() + view.right()) / 2 - (area.right() - area.left()) / 2,
                     (view.top() + view.bottom()) / 2 - (area.bottom() - area.top()) / 2);
}

void ImageViewer::LayoutLoading()
{
    imageArea_->resize(loadingPixmap_.size());
    CentreArea();
    // Puts the area beneath the button row, which it would cover otherwise.
    imageArea_->lower();
}

// Scales down but never up: a picture larger than the dialog gets an area filling it up to a 2
// pixel border, in which PaintImageArea keeps the proportions; a smaller one keeps its own size in
// the centre.
void ImageViewer::LayoutFit()
{
    if (pixmap_.isNull())
        return LayoutLoading();
    // Sized to the picture first, so that the comparison below is between picture and dialog.
    imageArea_->resize(pixmap_.size());
    imageArea_->lower();
    overflow_ = false;
    if (Larger(imageArea_->size(), size())) {
        imageArea_->setGeometry(2, 2, width() - 4, height() - 4);
    } else {
        CentreArea();
        viewMode_ = 1;
    }
}

// The area takes the picture's full size even where that reaches beyond the dialog; overflow_ then
// lets the member drag it into view.
void ImageViewer::LayoutActualSize()
{
    if (pixmap_.isNull())
        return LayoutLoading();
    imageArea_->resize(pixmap_.size());
    CentreArea();
    imageArea_->lower();
    overflow_ = Larger(pixmap_.size(), size());
}

QRect ImageViewer::InsetView() const
{
    return rect().adjusted(2, 2, -2, -2);
}

// Treats each axis on its own. An area longer than the inset view may not leave a gap at either
// end: in a dialog 750 wide the inset runs from 2 to 747, so an area 1000 wide with its left at 50
// goes back to 2, and one with its left at -400 ends at 599 and is moved until it ends at 747. An
// axis that fits is centred and so cannot be dragged.
QRect ImageViewer::ClampToInsetView(QRect r) const
{
    const QRect inset = InsetView();
    const QRect view = rect();
    if (r.width() > inset.width()) {
        if (r.left() > inset.left())
            r.moveLeft(inset.left());
        else if (r.right() < inset.right())
            r.moveRight(inset.right());
    } else {
        r.moveLeft((view.left() + view.right()) / 2 - (r.width() - 1) / 2);
    }
    if (r.height() > inset.height()) {
        if (r.top() > inset.top())
            r.moveTop(inset.top());
        else if (r.bottom() < inset.bottom())
            r.moveBottom(inset.bottom());
    } else {
        r.moveTop((view.top() + view.bottom()) / 2 - (r.height() - 1) / 2);
    }
    return r;
}

void ImageViewer::PaintImageArea()
{
    QPainter p(imageArea_);
    const QRect area = imageArea_->rect();
    p.fillRect(area, Qt::black);
    const QPixmap& source = pixmap_.isNull() ? loadingPixmap_ : pixmap_;
    if (source.isNull())
        return;
    // The area need not have the picture's proportions, as a zoom step adds the same amount to
    // both sides; the picture is fitted inside and the rest stays black.
    const QPixmap scaled = source.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawPixmap((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2, scaled);
    if (scaled.width() > 0) {
        // A picture 1000 wide drawn 500 wide gives 0.5. The zoom actions are switched right here
        // because each change of size ends in a paint.
        zoom_ = double(scaled.width()) / source.width();
        if (fileInfo_.type == 2 && fileInfo_.owner != kAllOnesId) {
            zoomInAction_->setEnabled(zoom_ <= kMaxZoom);
            zoomInAction2_->setEnabled(zoom_ <= kMaxZoom);
            zoomOutAction_->setEnabled(CanZoomOut());
            zoomOutAction2_->setEnabled(CanZoomOut());
        }
    }
    // While nothing is loaded yet, the percentage goes over the loading picture.
    if (pixmap_.isNull())
        DrawTextInRect(&p, area, Qt::AlignCenter, QStringLiteral("%0%").arg(progress_), 11, true, Qt::gray, false,
                       false, 0);
}

void ImageViewer::PaintToolBox()
{
    // ShowToolBox switches all the buttons together, so the check box stands for the whole row.
    if (!showCheckBox_->isVisible())
        return;
    QPainter p(buttonWidget_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(10, 10, 10, 100));
    p.setBrush(QColor(10, 10, 10, 130));
    const QRect r = buttonWidget_->rect();
    // The plate starts 20 left of the first item and is mirrored on the right, as the row is
    // centred. With the check box at 120 in a row 750 wide, x is 100 and the plate runs from 100
    // to 649.
    const int x = showCheckBox_->geometry().left() - 20;
    p.drawRoundedRect(QRect(QPoint(r.left() + x, r.top() + 10), QPoint(r.right() - x, r.bottom() - 10)), 2, 2);
}

// Returns true for Paint alone, which replaces the area's own painting. Mouse events go on to the
// plain widget, which ignores them, and so reach the dialog, where mouseReleaseEvent opens the
// menu.
bool ImageViewer::FilterImageArea(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        PaintImageArea();
        return true;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && overflow_) {
            setCursor(Qt::ClosedHandCursor);
            // Taken in dialog coordinates, since the area's own shift while it moves. With a press
            // at 300 and the area at -100 the offset is 400; the pointer at 320 then puts the area
            // at -80, and the same spot stays under it.
            dragOffset = mapFromGlobal(e->globalPos()) - imageArea_->pos();
            dragging = true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Moves also arrive with no button down, because the area tracks the mouse; they show by
        // the open hand that it can be dragged.
        setCursor(dragging ? Qt::ClosedHandCursor : overflow_ ? Qt::OpenHandCursor : Qt::ArrowCursor);
        if ((e->buttons() & Qt::LeftButton) && overflow_ && dragging)
            imageArea_->move(
                ClampToInsetView(QRect(mapFromGlobal(e->globalPos()) - dragOffset, imageArea_->size())).topLeft());
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && overflow_) {
            setCursor(Qt::OpenHandCursor);
            dragging = false;
        }
        break;
    case QEvent::Leave:
        setCursor(Qt::ArrowCursor);
        break;
    case QEvent::Close:
        dragOffset = QPoint();
        dragging = false;
        break;
    default:
        break;
    }
    return false;
}

bool ImageViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imageArea_)
        return FilterImageArea(event);
    if (watched == buttonWidget_) {
        if (event->type() == QEvent::Enter) {
            setCursor(Qt::ArrowCursor);
            // Raised so that the buttons lie above a picture that reaches down into the row.
            buttonWidget_->raise();
            ShowToolBox(true);
            update();
        } else if (event->type() == QEvent::Leave && !ShowAlwaysTicked()) {
            ShowToolBox(false);
            update();
        } else if (event->type() == QEvent::Paint) {
            // The filter runs before the row's own painting and its children paint later, so the
            // plate ends up behind the buttons.
            PaintToolBox();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ImageViewer::OnButtonCheckShowAlways()
{
    if (UserConfig* config = GetUserConfig())
        config->SetImageViewShowToolBox(ShowAlwaysTicked());
}

// Takes the same steps as SetViewMode(0); a change to one belongs in the other as well.
void ImageViewer::OnButtonViewOriginal()
{
    viewMode_ = 0;
    LayoutActualSize();
    UpdateCaption();
    ShowToolBox(ShowAlwaysTicked());
    repaint();
}

// The counterpart for fit, with the steps of SetViewMode(1).
void ImageViewer::OnButtonViewFit()
{
    viewMode_ = 1;
    LayoutFit();
    UpdateCaption();
    ShowToolBox(ShowAlwaysTicked());
    repaint();
}

void ImageViewer::OnImageZoomIn()
{
    if (!imageArea_ || fileInfo_.type != 2 || zoom_ > kMaxZoom)
        return;
    // Grows around the area's centre: 300 x 200 becomes 440 x 340. zoom_ follows with the next
    // paint.
    imageArea_->setGeometry(imageArea_->geometry().adjusted(-kZoomStep, -kZoomStep, kZoomStep, kZoomStep));
    overflow_ = Larger(imageArea_->size(), InsetView().size());
}

void ImageViewer::OnImageZoomOut()
{
    if (!imageArea_ || fileInfo_.type != 2 || !CanZoomOut())
        return;
    QRect area = imageArea_->geometry().adjusted(kZoomStep, kZoomStep, -kZoomStep, -kZoomStep);
    // A step larger than the area leaves a sliver, never an inverted rectangle.
    if (area.width() < 1 || area.height() < 1)
        area = QRect(imageArea_->geometry().center(), QSize(std::max(1, area.width()), std::max(1, area.height())));
    overflow_ = Larger(area.size(), InsetView().size());
    // While the area still overflows, clamping closes any gap that shrinking opened at an edge;
    // once it fits, it is centred and there is nothing left to drag.
    if (overflow_) {
        imageArea_->setGeometry(ClampToInsetView(area));
        setCursor(Qt::OpenHandCursor);
    } else {
        imageArea_->setGeometry(area);
        CentreArea();
        setCursor(Qt::ArrowCursor);
    }
}

void ImageViewer::OnImageCopy()
{
    // Nothing is copied while loading. Otherwise the clipboard gets pixmap_ at its full size,
    // whatever the zoom, and for a card the drawn card.
    if (pixmap_.isNull())
        return;
    QApplication::clipboard()->setPixmap(pixmap_, QClipboard::Clipboard);
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->ShowTrayBalloon(tr("Notice"), tr("Image was copied."), 1, kCopyBalloonMs);
}

void ImageViewer::wheelEvent(QWheelEvent* event)
{
    // Zooms with Ctrl held and a vertical turn; horizontal scrolling has a y of 0 and is left
    // alone.
    if ((event->modifiers() & Qt::ControlModifier) && event->angleDelta().y() != 0) {
        if (event->angleDelta().y() > 0)
            OnImageZoomIn();
        else
            OnImageZoomOut();
    }
    QDialog::wheelEvent(event);
}

void ImageViewer::mouseReleaseEvent(QMouseEvent* event)
{
    QDialog::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        PopupMenuAt(&contextMenu_, event->globalPos());
}

void ImageViewer::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void ImageViewer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const QSize inset = InsetView().size();
    if (viewMode_ == 1) {
        LayoutFit();
        // LayoutFit compares with the whole dialog, this with the inset, which is 4 smaller: a
        // picture 748 wide in a dialog 750 wide passes there and is reduced to 746 here.
        overflow_ = Larger(imageArea_->size(), inset);
        if (overflow_) {
            imageArea_->resize(inset);
            CentreArea();
        }
    } else if (viewMode_ == 0) {
        // The area is not laid out anew, so a zoomed size survives resizing the dialog in this
        // mode; only its position is corrected.
        overflow_ = Larger(imageArea_->size(), inset);
        if (overflow_)
            imageArea_->setGeometry(ClampToInsetView(imageArea_->geometry()));
        else
            CentreArea();
    }
}

void ImageViewer::showEvent(QShowEvent* event)
{
    // Runs on the first show alone, so that hiding and showing again keeps the place the window
    // has by then.
    if (firstShow_) {
        AddContextActions();
        RestoreLayout();
        firstShow_ = false;
    }
    QDialog::showEvent(event);
}

void ImageViewer::RestoreLayout()
{
    UserConfig* config = GetUserConfig();
    if (config && config->GetMaintainLayout()) {
        const QByteArray geometry = config->GetImageViewGeometry();
        // With nothing saved yet, the size set in BuildForm stays.
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Half the primary screen, centred: 1920 x 1080 gives 960 x 540. The minimum size still
        // holds, so a screen 1366 wide gives 750 and not 683.
        QRect target(QPoint(0, 0), area.size() / 2);
        target.moveCenter(area.center());
        setGeometry(target);
    }
    const bool ticked = config ? config->GetImageViewShowToolBox() : true;
    // setChecked does not emit clicked, so restoring the tick does not write it back to the
    // settings. Without settings the tool box shows.
    showCheckBox_->setChecked(ticked);
    ShowToolBox(ticked);
}

void ImageViewer::SaveGeometry()
{
    UserConfig* config = GetUserConfig();
    if (config && config->GetMaintainLayout())
        config->SetImageViewGeometry(saveGeometry());
}

void ImageViewer::closeEvent(QCloseEvent* event)
{
    // When Defer returns true the window stays open and its geometry is not saved yet.
    if (boxes_.Defer(WindowBoxes::End::Close)) {
        event->ignore();
        return;
    }
    SaveGeometry();
    QDialog::closeEvent(event);
}

// Escape comes here without a close event, so the check and the saving are needed in both places.
// A close event on a visible dialog passes through here as well, since QDialog::closeEvent calls
// reject.
void ImageViewer::reject()
{
    if (boxes_.Defer(WindowBoxes::End::Close))
        return;
    SaveGeometry();
    QDialog::reject();
}
