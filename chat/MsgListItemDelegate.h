#pragma once

#include "ChatUploadState.h"
#include "MsgTextLayoutCache.h"

#include "api/ItemRecords.h"
#include "common/foundation/TagRange.h"

#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QVector>

class MsgListModel;
class MsgRowText;
class QAbstractItemView;
class QTextDocument;

// Paints the rows of the chat message list and tells each row's size: the member's own messages as
// blue bubbles on the right, others' as white bubbles on the left under avatar and name, with time
// and read count beside them; system, date, notice and loading lines across the row; picture rows as
// rounded thumbnails, from the rows of its MsgListModel. Also answers the rectangles the list
// hit-tests and keeps the list's text selection, which it paints. Text layouts are kept per
// (message, width) and shared with the list's hit tests.
class MsgListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit MsgListItemDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Rectangles in viewport coordinates; the null rectangle where one does not apply.
    QRect ContentRect(const QModelIndex& index) const;
    QRect TextRect(const QModelIndex& index) const;
    QRect AvatarRect(const QModelIndex& index) const;
    QRect NameRect(const QModelIndex& index) const;
    QRect FooterRect(const QModelIndex& index, const QRect& bubble) const;
    QRect FailMarkRect(const QModelIndex& index) const;
    // The cancel mark of the row whose file is being uploaded; null for every other row.
    QRect CancelMarkRect(const QModelIndex& index) const;
    // The footer of a file row split in its two buttons.
    QRect SaveToPcRect(const QModelIndex& index) const;
    QRect SaveToCloudRect(const QModelIndex& index) const;

    // The row's text laid out as it is painted, for hit tests; false when the row holds no text.
    bool LayOutRowText(const QModelIndex& index, MsgRowText& text) const;

    // The row whose text is partly selected and the two character positions; false when none.
    bool TextSelection(const QModelIndex& index, int* first, int* second) const;
    void SetTextSelection(const QModelIndex& index, int first, int second);
    void ClearTextSelection();
    bool HasTextSelection() const { return selectionIndex_.isValid(); }
    QModelIndex TextSelectionIndex() const { return selectionIndex_; }

    // Lays a message's text out at the width: emoji as pictures, post tags collected into tags and,
    // unless plainOnly, links and tag formats applied; the search keyword is highlighted.
    void BuildMessageDocument(QTextDocument* document, const msg_info& message, int width, QVector<TagRange>& tags,
                              bool plainOnly) const;

    void SetReadCounts(const QVector<msg_count_info>& counts) { readCounts_ = counts; }
    // The count of the first range holding the message; empty when none does.
    QString ReadCountText(quint64 msgIndex) const;
    void SetKeyword(const QString& keyword);
    QString Keyword() const { return keyword_; }

    // Off, every paint, size and hit test lays its text out afresh: the yardstick of the cache.
    void SetLayoutCaching(bool on) { cache_.SetEnabled(on); }

    // The rows whose text sizeHint measures at once; any other text row is measured only if its
    // measure at the width is kept, else its height is estimated, so that a layout of many rows
    // lays out only those in view. All rows when every row should be measured.
    void SetMeasuredRows(int first, int last);
    bool AreMeasured(int first, int last) const { return first >= measuredFirst_ && last <= measuredLast_; }

    // A picture brought within 300 x 300 (never enlarged); one left 14 pixels or less on a side
    // becomes 40 x 40.
    static QPixmap MakeThumbnail(const QPixmap& picture);
    // The box a thumbnail fits into.
    static QSize ThumbnailBounds();

    // The progress the upload rows show: the owning chat window's upload.
    void SetUploadState(const ChatUploadState* state) { uploadState_ = state; }
    // The progress callback of an upload, with the window's ChatUploadState as context: keeps the
    // counts, repaints the list and turns the state's cancel into the upload's abort.
    static void OnUploadProgress(void* context, QString fileName, qint64 done, qint64 total, bool* cancel);

private:
    struct Margins
    {
        int left, top, right, bottom;
    };
    struct RowGeometry
    {
        QModelIndex index;
        msg_info message;
        QRect row;
        bool own = false;
        Margins margins{};
        QRect avatar;
        QRect name;
        QRect bubble;
    };

    bool IsOwn(const msg_info& m) const;
    Margins MarginsOf(const msg_info& m) const;
    int MaxBubbleWidth() const;
    QRect RowRect(const QModelIndex& index) const;
    bool Geometry(const QModelIndex& index, RowGeometry& g) const;
    void Place(RowGeometry& g, QSize size) const;
    QSize TextBubbleSize(const msg_info& m) const;
    QSize FileBubbleSize(const msg_info& m, QString* shownName) const;
    QSize PictureSize(const QModelIndex& index, const msg_info& m) const;
    // Upload rows (MsgListItemDelegateUpload.cpp): null while the local file is missing.
    QSize UploadBubbleSize(const msg_info& m) const;
    QSize UploadSizeHint(const msg_info& m, int width) const;
    static QSize FitPicture(const QSize& size);
    bool IsCurrentUpload(const msg_info& m) const;
    void PaintUploadRow(QPainter* p, const RowGeometry& g) const;
    void PaintFileBody(QPainter* p, const RowGeometry& g, const QPixmap& icon, const QString& name,
                       const QString& size) const;
    // The text measured at width in its measuring form.
    MsgTextMeasure MeasureText(const msg_info& m, int width) const;
    // The text's height at width for sizeHint: measured, or estimated outside the measured rows.
    int TextHeight(int row, const msg_info& m, int width) const;
    // The row's text built at the bubble's inner width and laid out at the width it is painted at;
    // returns where it is painted.
    QRect LayOutText(const RowGeometry& g, QSharedPointer<const MsgTextLayout>* layout) const;
    void HighlightKeyword(QTextDocument* document) const;

    void PaintTextRow(QPainter* p, const QStyleOptionViewItem& option, const RowGeometry& g) const;
    void PaintFileRow(QPainter* p, const QStyleOptionViewItem& option, const RowGeometry& g) const;
    void PaintPictureRow(QPainter* p, const QStyleOptionViewItem& option, const RowGeometry& g) const;
    void PaintLine(QPainter* p, const QStyleOptionViewItem& option, const RowGeometry& g) const;
    void PaintSender(QPainter* p, const RowGeometry& g) const;
    void PaintBubble(QPainter* p, const RowGeometry& g) const;
    void PaintFooterLine(QPainter* p, const RowGeometry& g, const QRect& footer) const;
    void PaintTimeAndCount(QPainter* p, const RowGeometry& g) const;
    int LineTextHeight(const msg_info& m, int width) const;
    // The height of the sender's name line above another member's bubble.
    int NameLineHeight() const;
    QRect LineTextRect(const msg_info& m, const QRect& row) const;
    QString LineText(const msg_info& m) const;

    QAbstractItemView* view_;
    QPixmap loading_;
    QPixmap ownBubble_;
    QPixmap otherBubble_;
    QPixmap defaultAvatar_;
    QPixmap fileIcon_;
    QPixmap fileErrorIcon_;
    QPixmap sendingMark_;
    QPixmap errorMark_;
    QPixmap cancelMark_;
    const ChatUploadState* uploadState_ = nullptr;
    QVector<msg_count_info> readCounts_;
    QString keyword_;
    mutable MsgTextLayoutCache cache_;
    mutable QFont nameLineFont_; // the application font nameLineHeight_ was measured with
    mutable int nameLineHeight_ = -1;
    int measuredFirst_ = 0;
    int measuredLast_ = -1;
    QPersistentModelIndex selectionIndex_;
    int selectionFirst_ = -1;
    int selectionSecond_ = -1;
};
