#pragma once

#include "api/ItemRecords.h"

#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>

class QTextDocument;
class FeedInformListItem;

// Paints one notice of the notification panel: avatar, sentence, content line, team, group and
// time, and the close button under the mouse; answers the row heights.
class FeedInformListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FeedInformListItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The hit rects the panel and the list test clicks and the cursor against.
    static QRect DeleteButtonRect(const QRect& rowRect);
    static QRect ProfileRect(const QModelIndex& index);
    static QRect TextRect(const QRect& rowRect);

    // The sentence of a notice: the actor does what the kind says (FeedInformSentences.cpp).
    static QString MakeSentence(const noti_info& info);
    static QString MakeFeedText(const noti_info& info, const user_info& actor);
    static QString MakeReplyText(const noti_info& info, const user_info& actor, const user_info& author);
    static QString MakeLikeText(const noti_info& info, const user_info& actor);
    static QString MakeTagFeedText(const noti_info& info, const user_info& actor);
    static QString MakeTagReplyText(const noti_info& info, const user_info& actor);
    static QString MakeGroupText(const noti_info& info, const user_info& actor);
    static QString MakeWatchText(const noti_info& info, const user_info& actor);
    // "%n others" for a notice merged from two members or more, else empty.
    static QString OthersText(const noti_info& info);
    // The member's record from the team pool, or its stand-in.
    static const user_info& FindUserOrEmpty(quint64 team, quint64 user);
    // Whether the row has a line with the text it is about (likes and group changes have none).
    static bool HasContentLine(int type);

    static void PrepareDocument(QTextDocument* document, const QFont& font, bool push, const QString& sentence);
    static void BoldText(QTextDocument* document, const QString& text);

private:
    const FeedInformListItem* ItemAt(const QModelIndex& index) const;
    void PaintAvatar(QPainter* painter, const QRect& avatar, const noti_info& info) const;
    // Draws the sentence into the text area and answers the rect it took.
    QRect PaintSentence(QPainter* painter, const QRect& textRect, const noti_info& info) const;
    void PaintPushIcon(QPainter* painter, QTextDocument* document, const QPoint& origin) const;
    QRect PaintContentLine(QPainter* painter, const QRect& textRect, const QRect& sentenceRect,
                           const noti_info& info) const;
    void PaintTeamGroupTime(QPainter* painter, const QRect& textRect, const QRect& above, const noti_info& info) const;

    QPixmap defaultProfile_;
    QPixmap alarmIcon_;
    QPixmap closeButton_;
    QPixmap labelFrame_;
    QFont boldFont_;
    QFont normalFont_;
    QFont smallFont_;
};
