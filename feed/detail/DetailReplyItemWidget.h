#pragma once

#include "api/ItemRecords.h"

#include <QFont>
#include <QPixmap>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QWidget>

class ContentsBrowser;

// One reply under a post: the author's round picture, name and time painted by
// the row, the text in a read-only browser with its mentions, post tags and
// links, and the waste-bin and pencil buttons where the member may delete or
// change the reply.
class DetailReplyItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DetailReplyItemWidget(QWidget* parent = nullptr);

    void SetReply(qulonglong team, reply_info* reply, bool drawBottomLine, bool readOnly);
    const reply_info& GetReply() const { return reply_; }
    reply_info& GetReply() { return reply_; }
    ContentsBrowser* Browser() const { return contentsBrowser_; }
    // Whether the member wrote the reply (the pencil) and may delete it (the
    // waste bin).
    bool IsOwnReply() const;
    bool IsRemovable() const { return reply_.removable; }
    // The row's height at the given width: its text laid out at that width under
    // the name band.
    int HeightForWidth(int width) const;
    // The text's height laid out at a text width (laid out again only when the width changes).
    int DocumentHeight(int textWidth) const;
    // The text width of a row of the given width, and a row's height for its text's height.
    static int TextWidthFor(int rowWidth);
    static int HeightForDocument(int documentHeight);

    // The parts of a row whose rectangle is r (row or viewport coordinates
    // alike).
    static QRect AvatarRect(const QRect& r);
    QRect NameRect(const QRect& r) const;
    static QRect TimeRect(const QRect& r);
    QRect DeleteButtonRect(const QRect& r) const;
    QRect ModifyButtonRect(const QRect& r) const;

    // The next match of text in the reply after the last one, highlighted; its
    // rectangle on the screen, or a null rectangle when there is none more (the
    // next search starts at the top).
    QRect FindText(const QString& text);
    void RestoreFindFormat();
    void ClearFindHighlight();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildForm();
    void UpdateHeight();
    QString AuthorName() const;

    reply_info reply_;
    qulonglong teamIndex_ = 0;
    QWidget* textWidget_ = nullptr;
    ContentsBrowser* contentsBrowser_ = nullptr;
    QPixmap defaultPicture_;
    QPixmap deleteIcon_;
    QPixmap modifyIcon_;
    QFont nameFont_;
    bool drawBottomLine_ = false;
    bool readOnly_ = false;
    QTextCursor findCursor_;
    QTextCharFormat findSavedFormat_;
};
