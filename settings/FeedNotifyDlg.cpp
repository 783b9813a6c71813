#include "FeedNotifyDlg.h"

#include "common/DpiScale.h"
#include "common/DrawingHelpers.h"
#include "common/EmojiText.h"
#include "common/PixmapHelpers.h"
#include "common/QSkinButton.h"
#include "common/TextMeasure.h"
#include "common/UserConfig.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

int closeDelayMs = FeedNotifyDlg::DefaultCloseDelayMs;

} // namespace

void FeedNotifyDlg::SetCloseDelay(int ms)
{
    closeDelayMs = ms;
}

FeedNotifyDlg::FeedNotifyDlg(const FeedNotifyInfo& info)
    : NotifyDlg(nullptr)
    , info_(info)
    , background_(LoadPixmapRect(QStringLiteral(":/Norvane/image/bg_alarm_popup_feed.png"), 0, 0, 0, 0))
    , pushedMark_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_alarm.png"), 17, 0, 16, 16))
    , watchedMark_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_watch.png"), 13, 0, 12, 16))
{
    const UserConfig* account = GetUserConfig();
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
    SetPhotoOwner(info_.team, info_.user);
    QSkinButton* close = SetUpForm(QStringLiteral("FeedNotifyDlg"), background_);
    connect(close, &QSkinButton::clicked, this, &FeedNotifyDlg::OnXButtonClicked);
}

void FeedNotifyDlg::OnXButtonClicked()
{
    close();
}

void FeedNotifyDlg::mousePressEvent(QMouseEvent* event)
{
    NotifyDlg::mousePressEvent(event);
    if (!TakeClick(event))
        return;
    emit sig_ViewFeedForNotify(info_);
    QTimer::singleShot(closeDelayMs, this, &FeedNotifyDlg::close);
}

int FeedNotifyDlg::PaintTitle(QPainter& painter, const QRect& textRect) const
{
    QTextDocument title;
    title.setDocumentMargin(-1);
    title.setIndentWidth(0);
    QFont font = title.defaultFont();
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    title.setDefaultFont(font);
    QTextOption option = title.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAnywhere);
    title.setDefaultTextOption(option);
    title.setPlainText(info_.text);
    QTextCharFormat black;
    black.setForeground(Qt::black);
    QTextCursor all(&title);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(black);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const QString& name : info_.names) {
        if (name.isEmpty())
            continue;
        QTextCursor found = title.find(name, 0, QTextDocument::FindCaseSensitively);
        if (!found.isNull())
            found.mergeCharFormat(bold);
    }
    title.setTextWidth(textRect.width());
    painter.save();
    painter.translate(textRect.topLeft());
    title.drawContents(&painter);
    painter.restore();
    return qRound(title.size().height());
}

void FeedNotifyDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintFrame(painter, background_);
    PaintPhoto(painter);

    const bool locked = IsLocked();
    QRect textRect(ScaleByDpi(100), ScaleByDpi(10), ScaleByDpi(247), ScaleByDpi(80));
    if (locked)
        textRect.moveTop(ScaleByDpi(20));
    const int titleHeight = PaintTitle(painter, textRect);
    const int titleBottom = textRect.top() - 1 + titleHeight;
    // A one-line sentence leaves more room around the body line than a two-line one.
    const bool oneLine = titleHeight < ScaleByDpi(28);
    const int lineGap = ScaleByDpi(oneLine ? 12 : 5);
    const int chipGap = ScaleByDpi(oneLine ? 12 : 7);

    QRect line(textRect.left(), titleBottom + lineGap, textRect.width(), ScaleByDpi(20));
    if (info_.push) {
        painter.drawPixmap(line.topLeft(), pushedMark_);
        line.setLeft(line.left() + pushedMark_.width() + ScaleByDpi(2));
    }
    if (info_.watch) {
        painter.drawPixmap(line.topLeft(), watchedMark_);
        line.setLeft(line.left() + watchedMark_.width() + ScaleByDpi(4));
    }
    if (!info_.content.isEmpty()) {
        QFont font = this->font();
        font.setPointSize(9);
        const QString first = info_.content.section(QLatin1Char('\n'), 0, 0);
        DrawEmojiTextWrapped(&painter, line, font, QColor(75, 75, 75),
                             ElideTextWithFont(font, first, Qt::ElideRight, line.width()), 16, 16);
    }

    if (locked)
        return;
    const QRect row =
        QRect(QPoint(textRect.left(), line.bottom() + chipGap), textRect.bottomRight()).translated(ScaleByDpi(5), 0);
    const QRect chip = PaintTeamChip(painter, row, info_.team);
    const QRect labelRect(QPoint(chip.right() + ScaleByDpi(12), chip.top()), textRect.bottomRight());
    const QString label = info_.groupName.isEmpty() ? tr("News") : info_.groupName;
    DrawTextInRect(&painter, labelRect, Qt::AlignLeft | Qt::AlignTop, label, 8, false, QColor(150, 150, 150), true,
                   false, 0);
}
