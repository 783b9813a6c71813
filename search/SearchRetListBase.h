#pragma once

#include "common/widgets/ScrollListWidget.h"

class SearchRetItemDelegate;

// What the two search-hit lists share: the searched word (kept in the list and in its row
// painter), the last-page flag that the owner keeps, mouse handling that never deselects the
// current row, and a new row layout on every resize since a row is as wide as the viewport.
class SearchRetListBase : public ScrollListWidget
{
    Q_OBJECT
public:
    void SetSearchWord(const QString& word);
    QString GetSearchWord() const { return word_; }
    // The owner clears it when a new search starts, sets it when a page came back short, and asks
    // for no further page while it is set; the list itself never reads it.
    bool IsSearchEnd() const { return searchEnd_; }
    void SetSearchEnd(bool end) { searchEnd_ = end; }

    SearchRetItemDelegate* GetRowDelegate() const { return delegate_; }

protected:
    explicit SearchRetListBase(QWidget* parent);
    // Installs the row painter; the list owns it.
    void SetRowDelegate(SearchRetItemDelegate* delegate);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Control on the current row: the event is dropped, so the row is neither deselected nor dragged.
    bool IsControlOnCurrent(QMouseEvent* event) const;

    QString word_;
    bool searchEnd_ = false;
    SearchRetItemDelegate* delegate_ = nullptr;
};
