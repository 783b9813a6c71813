/*
 * Shows one feed event as a popup and passes a click on it to whoever listens. The constructor
 * fixes what may be shown by overwriting its own copy of the notice, and painting reads only that
 * copy. Each paint lays the sentence out, derives all other positions from its height and draws
 * the parts in turn. The layout asks for the lock state anew each time, while the replaced texts
 * stay as they are.
 */
#include "FeedNotifyDlg.h"

#include "common/foundation/UserConfig.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/EmojiText.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

FeedNotifyDlg::FeedNotifyDlg(const FeedNotifyInfo& info)
    : NotifyDlg(nullptr)
    , info_(info)
    , pushedMark_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_alarm.png"), 17, 0, 16, 16))
    , watchedMark_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_watch.png"), 13, 0, 12, 16))
{
    const UserConfig* account = GetUserConfig();
    // With the preference off only the body line is replaced; the sentence, names and marks stay.
    // Without an account config the content is kept.
    if (account && !account->GetPushFeedContents())
        info_.content = tr("There is new feed.");
    // Replaced for good, so that nothing of the post shows even when the lock ends while the popup is up.
    if (IsLocked()) {
        info_.content = tr("There is new feed.");
        info_.text = QCoreApplication::applicationName();
        info_.names.clear();
        info_.watch = false;
        info_.push = false;
    }
    // Team and user are left alone by the replacements above, so the form is set up with the real
    // ones even under the lock.
    SetUpForm(QStringLiteral("FeedNotifyDlg"), QStringLiteral(":/Norvane/image/bg_alarm_popup_feed.png"), info_.team,
              info_.user);
}

// The base class sees the press first, and TakeClick then decides whether it counts. The timer is
// tied to this object, so it does nothing if the popup is destroyed before the delay is over.
void FeedNotifyDlg::mousePressEvent(QMouseEvent* event)
{
    NotifyDlg::mousePressEvent(event);
    if (!TakeClick(event))
        return;
    emit sig_ViewFeedForNotify(info_);
    QTimer::singleShot(closeDelayMs_, this, &FeedNotifyDlg::close);
}

// Shared by GetLayout and paintEvent, so the measured height is that of the sentence as drawn. The
// width is set last, after the names are bold, and size() is meaningful only from then on.
void FeedNotifyDlg::FillTitle(QTextDocument& document, const QString& text, const std::vector<QString>& names,
                              int width)
{
    document.setDocumentMargin(-1);
    document.setIndentWidth(0);
    QFont font = document.defaultFont();
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    // Lines break at spaces; a name too long for a line is cut short with "…" instead, measured
    // in bold, as the names are drawn.
    QFont widest = font;
    widest.setWeight(QFont::Bold);
    document.setPlainText(ElideLongWordsWithFont(widest, text, width));
    QTextCharFormat black;
    black.setForeground(Qt::black);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(black);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        // The name is shortened with the same font and width as the whole text; otherwise a name
        // that was cut there would not be found.
        QTextCursor found =
            document.find(ElideLongWordsWithFont(widest, name, width), 0, QTextDocument::FindCaseSensitively);
        if (!found.isNull())
            found.mergeCharFormat(bold);
    }
    document.setTextWidth(width);
}

// Under the lock the rectangle moves down by 10 scaled units and keeps its size.
QRect FeedNotifyDlg::TextRect()
{
    QRect text(ScaleByDpi(100), ScaleByDpi(10), ScaleByDpi(247), ScaleByDpi(80));
    if (IsLocked())
        text.moveTop(ScaleByDpi(20));
    return text;
}

FeedNotifyDlg::Layout FeedNotifyDlg::GetLayout() const
{
    QTextDocument title;
    FillTitle(title, info_.text, info_.names, TextRect().width());
    return LayoutFor(qRound(title.size().height()));
}

// At a scale of 1, a title 14 high ends at 10 - 1 + 14 = 23, the body line covers 35 to 54 and the
// label row starts at 66. A title 28 high counts as two lines: it ends at 37, the body line covers
// 42 to 61 and the label row starts at 68.
FeedNotifyDlg::Layout FeedNotifyDlg::LayoutFor(int titleHeight) const
{
    Layout layout;
    layout.text = TextRect();
    layout.titleHeight = titleHeight;
    const int titleBottom = layout.text.top() - 1 + titleHeight;
    // A one-line sentence leaves more room around the body line than a two-line one.
    const bool oneLine = titleHeight < ScaleByDpi(28);
    const int lineGap = ScaleByDpi(oneLine ? 12 : 5);
    const int chipGap = ScaleByDpi(oneLine ? 12 : 7);
    layout.line = QRect(layout.text.left(), titleBottom + lineGap, layout.text.width(), ScaleByDpi(20));
    // Each mark takes the line's current left end and pushes it right, while the right end stays.
    // With marks 16 and 12 wide at a scale of 1, the left end goes from 100 to 118 and then to
    // 134.
    if (info_.push) {
        layout.pushedMark = layout.line.topLeft();
        layout.line.setLeft(layout.line.left() + pushedMark_.width() + ScaleByDpi(2));
    }
    if (info_.watch) {
        layout.watchedMark = layout.line.topLeft();
        layout.line.setLeft(layout.line.left() + watchedMark_.width() + ScaleByDpi(4));
    }
    if (!IsLocked())
        layout.labelRow = QRect(QPoint(layout.text.left(), layout.line.bottom() + chipGap), layout.text.bottomRight())
                              .translated(ScaleByDpi(5), 0);
    return layout;
}

void FeedNotifyDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintFrame(painter);
    PaintPhoto(painter);

    QTextDocument title;
    FillTitle(title, info_.text, info_.names, TextRect().width());
    // Calls LayoutFor with the title already built, as GetLayout would lay out a second document.
    const Layout layout = LayoutFor(qRound(title.size().height()));
    painter.save();
    painter.translate(layout.text.topLeft());
    title.drawContents(&painter);
    painter.restore();

    if (!layout.pushedMark.isNull())
        painter.drawPixmap(layout.pushedMark, pushedMark_);
    if (!layout.watchedMark.isNull())
        painter.drawPixmap(layout.watchedMark, watchedMark_);
    if (!info_.content.isEmpty()) {
        QFont font = this->font();
        font.setPointSize(9);
        // Only the text before the first line break is shown, then shortened to the room the marks
        // have left.
        const QString first = info_.content.section(QLatin1Char('\n'), 0, 0);
        DrawEmojiTextWrapped(&painter, layout.line, font, QColor(75, 75, 75),
                             ElideTextWithFont(font, first, Qt::ElideRight, layout.line.width()), 16, 16);
    }
    // The label row is null under the lock, so neither team nor group is painted.
    if (layout.labelRow.isNull())
        return;
    const QRect chip = PaintTeamChip(painter, layout.labelRow, info_.team);
    const QRect labelRect(QPoint(chip.right() + ScaleByDpi(12), chip.top()), layout.text.bottomRight());
    const QString label = info_.groupName.isEmpty() ? tr("News") : info_.groupName;
    DrawTextInRect(&painter, labelRect, Qt::AlignLeft | Qt::AlignTop, label, 8, false, QColor(150, 150, 150), true,
                   false, 0);
}
