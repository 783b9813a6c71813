#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class QListWidgetItem;

// What the two search-hit row painters share: the searched word they highlight, the row's size,
// the frame of a row (validity, bottom line) and the photo, selection and team-label pieces.
class SearchRetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    void SetSearchWord(const QString& word) { word_ = word; }
    QString GetSearchWord() const { return word_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The text with every occurrence of the word, whatever its case, bold on yellow.
    void DrawHighlightedText(QPainter* painter, const QRect& rect, const QString& text) const;

protected:
    // fillRow: the row gets a white background before it is painted.
    SearchRetItemDelegate(QObject* parent, bool fillRow);

    virtual void DrawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const = 0;

    // Both painters set their texts at the top left, the secondary ones in this grey.
    static constexpr int TextAlign = Qt::AlignLeft | Qt::AlignTop;
    static QColor GreyText() { return QColor(150, 150, 150); }

    // The list item of the index, or null.
    static QListWidgetItem* ItemAt(const QStyleOptionViewItem& option, const QModelIndex& index);
    template<class Item>
    static const Item* HitAt(const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        return static_cast<const Item*>(ItemAt(option, index));
    }
    // The selection, the member's cached photo (the default one until it is fetched) round into photo,
    // and the member's name beside it; returns the name's bounds.
    QRect DrawMember(QPainter* painter, const QStyleOptionViewItem& option, const QRect& photo, quint64 team,
                     quint64 user, bool smoothPhoto, bool elideName) const;
    // The lower half of a hit: the content elided at 9 pt bold into text with the word highlighted,
    // the time in timeArea, then the team's label under it.
    void DrawTextTimeAndTeam(QPainter* painter, const QRect& text, const QString& content, const QRect& timeArea,
                             quint64 created, int timePoints, bool timeBold, int right, quint64 team) const;
    // The team's name in its grey outline, one line of the text's height under the time.
    void DrawTeamLabel(QPainter* painter, const QRect& text, const QRect& time, int right, quint64 team) const;

private:
    static void DrawSelection(QPainter* painter, const QStyleOptionViewItem& option);
    void DrawPhoto(QPainter* painter, const QRect& rect, quint64 team, quint64 user, bool smooth) const;

    QString word_;
    QPixmap defaultPhoto_;
    QPixmap teamLabel_;
    bool fillRow_;
};
