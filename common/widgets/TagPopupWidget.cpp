#include "TagPopupWidget.h"

#include "ContentsEdit.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

constexpr int VisibleRows = 5;
constexpr int FrameExtra = 4;
constexpr int CaretGap = 3;
constexpr int TopInset = 10;

// The keys the open list acts on; every other key belongs to the text being typed.
bool IsListKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

TagPopupWidget::TagPopupWidget(ContentsEdit* editor, QListWidget* list, const QString& name, int rowHeight,
                               bool consumeBareReturn)
    : QWidget(editor)
    , editor_(editor)
    , list_(list)
    , rowHeight_(rowHeight)
    , consumeBareReturn_(consumeBareReturn)
{
    if (objectName().isEmpty())
        setObjectName(name);
    resize(PopupWidth, PopupHeight);
    setWindowTitle(name);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    list_->setParent(this);
    list_->setObjectName(QStringLiteral("tagList_"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(list_);
    setFocusProxy(list_);
    connect(list_, &QListWidget::itemDoubleClicked, this, &TagPopupWidget::OnItemDoubleClicked);
    connect(list_, &QListWidget::itemClicked, this, &TagPopupWidget::OnItemClicked);
    list_->installEventFilter(this);
}

void TagPopupWidget::AdjustHeight()
{
    const int rows = list_->count();
    if (rows == 0)
        return;
    resize(PopupWidth, qMin(rowHeight_ * rows, rowHeight_ * VisibleRows) + FrameExtra);
}

void TagPopupWidget::MoveNearCaret(const QRect& caretRect)
{
    if (caretRect.right() < caretRect.left() || caretRect.bottom() < caretRect.top())
        return;
    QWidget* parent = parentWidget();
    const QRect editorRect =
        parent && parent != editor_ ? QRect(editor_->mapTo(parent, QPoint(0, 0)), editor_->size()) : editor_->rect();
    const int mid = (editorRect.top() + editorRect.bottom()) / 2;
    if (caretRect.bottom() <= mid) {
        // Below the caret when the window has the room (a short reply box sits at its bottom),
        // else above it.
        const int below = caretRect.bottom() + CaretGap;
        if (!parent || parent == editor_ || below + height() <= parent->height())
            move(caretRect.left(), below);
        else
            move(caretRect.left(), qMax(0, caretRect.top() - CaretGap - height() + 1));
        return;
    }
    int top = caretRect.top() - CaretGap - height() + 1;
    if (top < editorRect.top())
        top = editorRect.top() + TopInset;
    move(caretRect.left(), top);
}

void TagPopupWidget::ShowNearGlobalCaret(const QRect& globalCaret)
{
    QWidget* parent = parentWidget() ? parentWidget() : editor_;
    AdjustHeight();
    MoveNearCaret(QRect(parent->mapFromGlobal(globalCaret.topLeft()), globalCaret.size()));
    show();
    raise();
}

bool TagPopupWidget::InClickEcho() const
{
    return clickedAt_.isValid() && clickedAt_.elapsed() < QApplication::doubleClickInterval();
}

void TagPopupWidget::OnItemClicked(QListWidgetItem* item)
{
    clickedAt_.start();
    OnItemDoubleClicked(item);
}

void TagPopupWidget::HandKeyToEditor(QEvent* event)
{
    {
        const QScopedValueRollback<bool> quiet(handingBack_, true);
        editor_->setFocus(Qt::OtherFocusReason);
    }
    QCoreApplication::sendEvent(editor_, event);
}

bool TagPopupWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != list_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            emit sig_FocusOut();
            return false;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QListWidgetItem* item = list_->currentItem()) {
                OnItemDoubleClicked(item);
                return true;
            }
            return consumeBareReturn_;
        }
        if (!IsListKey(key)) {
            HandKeyToEditor(event);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const bool handled = static_cast<QObject*>(list_)->event(event);
        if (!handingBack_)
            emit sig_FocusOut();
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}
