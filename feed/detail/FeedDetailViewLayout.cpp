/*
 * Sets up the post page's buttons and places its parts from top to bottom. Relayout carries a
 * running y through header, text, images, files, like row and replies; each part returns or adds
 * its height, and the final y becomes the height of the content widget. The rectangles computed on
 * the way, imageRects and likerRects, are what painting, mouse handling and picture loading go by
 * later. ConfigureButtons has to come before the first layout, because the counter buttons are
 * measured with the point size and alignment it sets.
 */
#include "FeedDetailView.h"

#include "DetailReplyList.h"
#include "FeedContentsBrowser.h"
#include "FeedDetailScrollArea.h"
#include "FeedFileList.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/TextMeasure.h"

#include <QFontMetrics>
#include <QLayout>
#include <QTextDocument>

namespace {

// Margins, image sizes and image gaps are used as plain pixels; kHeaderTop likewise. The liker
// sizes below go through ScaleByDpi where they are used, so keep the two kinds apart when changing
// them.
constexpr int kSideMargin = 20;
constexpr int kHeaderTop = 10;
constexpr int kImageSide = 300;
constexpr int kImageGap = 5;
constexpr int kLikerSide = 30;
constexpr int kLikerGap = 5;
const QColor kCounterHighlight(0, 168, 255);

void SetupTextButton(QSkinButton* button, const QString& text)
{
    button->setText(text);
    button->showText = true;
    button->textColor = QColor(165, 165, 165);
    button->pointSize = 9;
    button->normalBackground = Qt::white;
    button->hoverBackground = QColor(160, 160, 160, 100);
    // As wide as its text, in the size it is painted at, so that it reads whole in any language.
    QFont font = button->font();
    font.setPointSize(button->pointSize);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    // At least 35 wide before scaling. Unscaled, a text of 20 stays at 35, while one of 60 gives
    // 68.
    button->setFixedSize(qMax(ScaleByDpi(35), textWidth + ScaleByDpi(8)), ScaleByDpi(16));
}

void SetupCounterButton(QSkinButton* button, const QPixmap& picture, bool hover)
{
    button->SetImage(picture, true);
    button->textColor = Qt::black;
    button->pointSize = 9;
    button->alignment = Qt::AlignRight | Qt::AlignVCenter;
    button->normalBackground = Qt::white;
    if (hover)
        button->hoverBackground = QColor(180, 180, 180, 100);
    button->imageWidth = ScaleByDpi(16);
    button->imageHeight = ScaleByDpi(16);
    button->imageX = ScaleByDpi(2);
    button->imageY = 0;
    // Goes with highlightText, the part of the caption that the Update methods name on each
    // layout.
    button->highlightColor = kCounterHighlight;
}

} // namespace

void FeedDetailView::ConfigureButtons()
{
    SetupTextButton(deleteButton_, tr("Delete Post"));
    SetupTextButton(modificationButton_, tr("Modification Post"));
    watchButton_->SetImage(watchOffPixmap, true);
    watchButton_->toolTipText = tr("Watch This Feed");
    watchButton_->setToolTip(watchButton_->toolTipText);
    watchButton_->setFixedSize(watchOnPixmap.size());
    pushButton_->SetImage(alarmPixmap, true);
    pushButton_->setEnabled(false);
    pushButton_->setFixedSize(alarmPixmap.size());
    const QString feedButtons = QStringLiteral(":/Norvane/image/btn_feed.png");
    SetupCounterButton(likeButton_, likePixmap, true);
    // Set again with the second argument false, as ShowLikeState does when it swaps the picture.
    likeButton_->SetImage(likePixmap, false);
    SetupCounterButton(replyButton_, LoadPixmapRect(feedButtons, 0, 33, 16, 16), false);
    replyButton_->hoverCursor = QCursor(Qt::ArrowCursor);
    SetupCounterButton(numberButton_, LoadPixmapRect(feedButtons, 0, 50, 16, 16), true);
    numberButton_->toolTipText = tr("Copy Feed number to clipboard");
    numberButton_->setToolTip(numberButton_->toolTipText);
    likeDetailButton_->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_like_more.png"), 0, 0, 0, 0), true);
}

// A hidden view isn't laid out at once; the need is noted in relayoutPending instead. AddLike and
// RemoveLike go through here, since they can run while the view is hidden.
void FeedDetailView::RelayoutOrLater()
{
    if (isVisible())
        Relayout();
    else
        relayoutPending = true;
}

void FeedDetailView::OnScrollShowHide()
{
    Relayout();
}

void FeedDetailView::Relayout()
{
    // Post number 0 means there is no post to lay out.
    if (feed.feed == 0)
        return;
    const QRect r = baseWidget_->rect();
    const int width = r.width();
    PlaceHeaderButtons(r);

    contentsBrowser_->move(kSideMargin, ScaleByDpi(65));
    QTextDocument* document = contentsBrowser_->document();
    // The width is fixed first because the document's height follows from where its lines wrap.
    document->setTextWidth(width - 2 * kSideMargin);
    // toSize rounds to the nearest pixel and could cut a fraction off the last line. With the
    // added 1.0, a height of 120.4 becomes 121 instead of 120.
    contentsBrowser_->resize((document->size() + QSizeF(0, 1.0)).toSize());
    contentsBrowser_->show();
    int y = ScaleByDpi(65) + contentsBrowser_->height();

    y = PlaceImages(r, y);
    if (feed.filecount > 0) {
        y += 20;
        fileList_->move(kSideMargin, y);
        fileList_->resize(width - 2 * kSideMargin, fileList_->ContentHeight());
        fileList_->show();
        fileList_->doItemsLayout();
        y += fileList_->height();
    } else {
        fileList_->hide();
    }
    y = PlaceLikeRow(width, y);
    if (feed.replycount > 0) {
        y += 20;
        replyList_->move(0, y);
        // The list first gets its new width with its old height and is laid out. Only then is
        // ContentHeight read, because the height of the rows can depend on the width. The second
        // layout fits the rows to the final size.
        replyList_->resize(width, replyList_->height());
        replyList_->show();
        replyList_->doItemsLayout();
        replyList_->resize(width, replyList_->ContentHeight());
        replyList_->doItemsLayout();
        replyList_->MakeRowsNearView();
        y += replyList_->height();
    } else {
        replyList_->hide();
        y += 10;
    }
    likeButtonWidget_->update();
    likeUserWidget_->update();
    // The minimum goes first: a widget can't be resized below it, so a page that became shorter
    // would otherwise keep its old height.
    baseWidget_->setMinimumHeight(y);
    baseWidget_->resize(baseWidget_->width(), y);
    UpdateLikeButton();
    UpdateReplyButton();
    UpdateNumberButton();
    scrollArea->RestartScrollTimer();
    likeButtonWidget_->update();
    likeUserWidget_->update();
}

void FeedDetailView::OnReplyListHeightChanged()
{
    if (replyList_->isHidden())
        return;
    // The replies are the last part of the page, so their lower edge is the page height. QRect's
    // bottom is the last pixel inside: top 900 and height 400 give 1299, hence the + 1. This
    // spares a full Relayout.
    const int bottom = replyList_->geometry().bottom() + 1;
    baseWidget_->setMinimumHeight(bottom);
    baseWidget_->resize(baseWidget_->width(), bottom);
}

// From the right: watch, push mark, delete, modify; only the buttons shown take part.
void FeedDetailView::PlaceHeaderButtons(const QRect& r)
{
    // x holds the left edge of the last button placed. With r.right() at 699, a watch picture 20
    // wide and a push mark 16 wide, watch goes to 669 and the mark to 643.
    int x = r.right() - watchOffPixmap.width() - 10;
    const int top = r.top() + kHeaderTop;
    watchButton_->move(x, top);
    if (feed.push) {
        x -= alarmPixmap.width() + 10;
        pushButton_->move(x, top);
    }
    // isHidden asks for the button's own state and not its parents', so the places come out the
    // same while the window isn't shown yet.
    if (!deleteButton_->isHidden()) {
        x -= deleteButton_->width() + 8;
        deleteButton_->move(x, top);
    }
    if (!modificationButton_->isHidden())
        modificationButton_->move(x - modificationButton_->width() - 5, top);
}

// Stacks one square for each file of type 2 or 3 and returns the y below them. From y 100, two
// images lie at 120 to 419 and 424 to 723, and 728 is returned. Without images y comes back
// unchanged, so the 20 above the first square isn't spent.
int FeedDetailView::PlaceImages(const QRect& r, int y)
{
    imageRects.clear();
    int top = y + 20;
    for (const file_info& file : qAsConst(feed.files)) {
        if (file.type != 2 && file.type != 3)
            continue;
        ImgRect img;
        img.file = file;
        img.thumbSize = QSize(file.thumbnail.width, file.thumbnail.height);
        // Centres the square: in a width of 700 the middle is 349, so it covers 200 to 499 and
        // leaves 200 on each side.
        img.rect = QRect((r.left() + r.right()) / 2 - 149, top, kImageSide, kImageSide);
        imageRects.append(img);
        top = img.rect.bottom() + kImageGap;
    }
    return imageRects.isEmpty() ? y : imageRects.constLast().rect.bottom() + kImageGap;
}

int FeedDetailView::PlaceLikeRow(int width, int y)
{
    y += 10;
    likeButtonWidget_->show();
    likeButtonWidget_->move(kSideMargin, y);
    likeButtonWidget_->resize(width - 2 * kSideMargin, likeButtonWidget_->height());
    likeUserWidget_->resize(width - 2 * kSideMargin, likeUserWidget_->height());
    y += likeButtonWidget_->height();
    // Without likes the row of pictures takes no space, and the page goes on right below the
    // buttons.
    if (feed.likecount <= 0) {
        likeUserWidget_->hide();
        return y;
    }
    y += 10;
    likeUserWidget_->move(kSideMargin, y);
    likeUserWidget_->show();
    // The widget was just resized, so its layout is made to run now; the position of
    // likeDetailButton_ read below would otherwise be the old one.
    likeUserWidget_->layout()->activate();
    y += likeUserWidget_->height();
    likerRects.clear();
    const QPoint p = likeDetailButton_->mapToParent(QPoint(0, 0));
    // Pictures stop one button width short of the detail button.
    const int limit = p.x() - likeDetailButton_->width();
    QRect next(0, p.y(), ScaleByDpi(kLikerSide), ScaleByDpi(kLikerSide));
    // The first picture is placed without a check, later ones only if they end within the limit.
    // Unscaled with a limit of 100, the left edges are 0, 34 and 68; the next would end at 131 and
    // stops the loop. So likerRects can be shorter than feed.likes.
    for (int i = 0; i < feed.likes.size(); ++i) {
        likerRects.append(next);
        next.moveLeft(next.right() + ScaleByDpi(kLikerGap));
        if (next.right() > limit)
            break;
    }
    return y;
}

void FeedDetailView::UpdateLikeButton()
{
    // With 5 likes the text is "like 5" in the member's language, and only the "5" is named for
    // highlighting.
    likeButton_->setText(QStringLiteral("%0 %1").arg(tr("like")).arg(feed.likecount));
    likeButton_->highlightText = QString::number(feed.likecount);
    SizeCounterButton(likeButton_);
}

void FeedDetailView::UpdateReplyButton()
{
    replyButton_->setText(QStringLiteral("%0 %1").arg(tr("reply")).arg(feed.replycount));
    replyButton_->highlightText = QString::number(feed.replycount);
    SizeCounterButton(replyButton_);
}

void FeedDetailView::UpdateNumberButton()
{
    numberButton_->setText(QStringLiteral("#%0").arg(feed.feed));
    numberButton_->highlightText.clear();
    SizeCounterButton(numberButton_);
}

// Fixes the width to the text plus room for the picture and spacing: unscaled, a text of 40 gives
// 66. Minimum and maximum are set alike so that a layout can't stretch the button, and it runs on
// each layout because a changed count changes the width.
void FeedDetailView::SizeCounterButton(QSkinButton* button)
{
    QFont font = button->font();
    font.setPointSize(button->pointSize);
    const QRect text = TextRectWithFont(font, button->rect(), button->alignment, button->text());
    const int width = text.width() + ScaleByDpi(16) + ScaleByDpi(10);
    button->setMinimumWidth(width);
    button->setMaximumWidth(width);
    button->resize(width, text.height());
    button->update();
}
