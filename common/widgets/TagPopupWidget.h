#pragma once

#include <QElapsedTimer>
#include <QListWidgetItem>
#include <QWidget>

class ContentsEdit;
class QListWidget;
class QListWidgetItem;

// The common part of the mention and post-tag pickers: a list inside the editor's window that
// opens next to the caret, grows with its rows up to a bound, and reports the chosen row.
class TagPopupWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PopupWidth = 260;
    static constexpr int PopupHeight = 268;
    static constexpr int MaxSearchLength = 100;

    // The list becomes the focus proxy; Return without a current row is consumed when consumeBareReturn.
    TagPopupWidget(ContentsEdit* editor, QListWidget* list, const QString& name, int rowHeight, bool consumeBareReturn);

    QListWidget* GetList() const { return list_; }
    // min(rowHeight x rows, 5 rows) + 4; nothing with no rows.
    void AdjustHeight();
    // Opens below a caret in the editor's upper half, above one in its lower half.
    void MoveNearCaret(const QRect& caretRect);
    // The popup placed by a caret rectangle in global coordinates, shown and raised.
    void ShowNearGlobalCaret(const QRect& globalCaret);
    // Whether a row was chosen by a click within the double-click interval: the second click of a
    // double click then lands on the editor under the closed popup.
    bool InClickEcho() const;

signals:
    void sig_SelectTagItem(QListWidgetItem* item);
    void sig_FocusOut();

public slots:
    virtual void OnItemDoubleClicked(QListWidgetItem* item) = 0;
    void OnItemClicked(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    ContentsEdit* editor_;

private:
    // Gives the focus back to the editor and delivers the key there; the popup stays open.
    void HandKeyToEditor(QEvent* event);

    QListWidget* list_;
    int rowHeight_;
    bool consumeBareReturn_;
    bool handingBack_ = false; // the list loses the focus to the editor on purpose
    QElapsedTimer clickedAt_;
};
