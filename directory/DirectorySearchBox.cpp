#include "DirectorySearchBox.h"

#include "DepartmentTree.h"
#include "DirectorySearch.h"
#include "chat/QuickChatListItem.h"
#include "chat/QuickChatListWidget.h"
#include "common/foundation/ReentryGuard.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/TextMeasure.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kRowHeight = 80;
constexpr int kMaxListHeight = 400;

} // namespace

DirectorySearchBox::DirectorySearchBox(QLineEdit* edit, QWidget* focusHolder, DepartmentTree* tree,
                                       QuickChatListWidget* hitList, Norvaneapi* api)
    : QObject(nullptr)
    , edit_(edit)
    , focusHolder_(focusHolder)
    , tree_(tree)
    , hitList_(hitList)
    , api_(api)
    , clearPixmap_(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_close_circle.png"), 0, 0, 0, 0))
    , searchPixmap_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_search.png"), 0, 0, 0, 0))
{
    connect(edit_, &QLineEdit::textChanged, this, &DirectorySearchBox::OnTextChanged);
    connect(edit_, &QLineEdit::returnPressed, this, &DirectorySearchBox::OnReturnPressed);
    connect(hitList_, &QuickChatListWidget::sig_scrollStop, this, &DirectorySearchBox::OnListScrollStop);
    connect(hitList_, &QuickChatListWidget::sig_ReturnPressed, this, &DirectorySearchBox::OnListItemPressed);
    connect(hitList_, &QListWidget::itemDoubleClicked, this, &DirectorySearchBox::OnListItemDoubleClicked);
    edit_->installEventFilter(this);
    hitList_->installEventFilter(this);
}

void DirectorySearchBox::HideHitList()
{
    hitList_->clear();
    hitList_->hide();
}

void DirectorySearchBox::Search(const QString& text)
{
    QVector<TreeItemData*> users;
    QVector<TreeItemData*> departments;
    if (!text.isEmpty())
        SearchDepartmentTree(tree_, text, users, departments);
    if (users.isEmpty() && departments.isEmpty()) {
        HideHitList();
        return;
    }
    hitList_->clear();
    for (TreeItemData* hit : qAsConst(departments))
        hitList_->AddDepartmentItem(hit->team, hit->name, hit->index, QString(), hit->parent, hit);
    for (TreeItemData* hit : qAsConst(users))
        hitList_->AddUserItem(hit->team, hit->name, hit->index, hit->departmentName, hit->parent, hit);

    hitList_->show();
    hitList_->raise();
    hitList_->setCurrentRow(0);
    hitList_->move(edit_->geometry().left(), edit_->geometry().bottom());
    const int rows = hitList_->count() * ScaleByDpi(kRowHeight);
    const int height = rows >= ScaleByDpi(kMaxListHeight) ? ScaleByDpi(kMaxListHeight) : rows + ScaleByDpi(4);
    hitList_->resize(edit_->width(), height);
    hitList_->RestartScrollTimer();
}

void DirectorySearchBox::Reveal(int type, quint64 team, quint64 index)
{
    QTreeWidgetItem* row = nullptr;
    if (type == QuickChatListItem::UserItem)
        row = tree_->FindUserItem(team, index);
    else if (type == QuickChatListItem::DepartmentItem)
        row = tree_->FindDepartmentItem(team, index);
    if (!row)
        return;
    HideHitList();
    tree_->StopProfileUpdateTimer();
    tree_->StartProfileUpdateTimer();
    tree_->setCurrentItem(row);
    FocusTree();
    emit sig_Revealed();
}

void DirectorySearchBox::FocusTree()
{
    edit_->clearFocus();
    tree_->setFocus(Qt::OtherFocusReason);
}

// An emptied box only hides the hits; they stay in the list until the next search.
void DirectorySearchBox::OnTextChanged(const QString& text)
{
    if (text.isEmpty())
        hitList_->hide();
    else
        Search(text);
}

void DirectorySearchBox::OnReturnPressed()
{
    if (!TryEnter(returnBusy_))
        return;
    ReentryGuard guard(&returnBusy_);
    tree_->SetSearchInProgress(true);
    if (!edit_->text().isEmpty()) {
        if (hitList_->isVisible()) {
            const QList<QListWidgetItem*> selected = hitList_->selectedItems();
            if (selected.size() == 1)
                emit hitList_->sig_ReturnPressed(static_cast<QuickChatListItem*>(selected.first())->treeItemData);
        } else {
            Search(edit_->text());
        }
    }
    tree_->SetSearchInProgress(false);
}

// The record only names the row: its kind, team and index are read from the hit row itself, so a
// record that outlived its tree row is never read.
void DirectorySearchBox::OnListItemPressed(void* treeItemData)
{
    if (const QuickChatListItem* row = hitList_->FindRowOf(treeItemData))
        Reveal(row->type, row->teamIndex, row->itemIndex);
}

void DirectorySearchBox::OnListItemDoubleClicked(QListWidgetItem* item)
{
    if (!TryEnter(doubleClickBusy_))
        return;
    ReentryGuard guard(&doubleClickBusy_);
    if (const auto* row = dynamic_cast<QuickChatListItem*>(item))
        Reveal(row->type, row->teamIndex, row->itemIndex);
}

void DirectorySearchBox::OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex)
{
    thumbnailQueue_.enqueue({firstIndex, lastIndex});
    if (!TryEnter(thumbnailBusy_))
        return;
    ReentryGuard guard(&thumbnailBusy_);
    RequestHitThumbnails();
}

void DirectorySearchBox::RequestHitThumbnails()
{
    while (!thumbnailQueue_.isEmpty()) {
        const QPair<QModelIndex, QModelIndex> pair = thumbnailQueue_.head();
        const QModelIndex& first = pair.first;
        if (!first.isValid() || !first.model())
            return;
        const int last = pair.second.isValid() ? pair.second.row() : first.model()->rowCount() - 1;
        for (int i = first.row(); i <= last; ++i) {
            const QuickChatListItem* row = hitList_->Row(i);
            if (!row)
                return; // the pair stays for the next run
            if (row->type == QuickChatListItem::UserItem)
                PixPool::GetInstance()->RequestProfileThumb(api_, row->teamIndex, row->itemIndex, 150,
                                                            hitList_->viewport());
        }
        thumbnailQueue_.dequeue();
    }
}

bool DirectorySearchBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_)
        return FilterSearchEdit(event);
    if (watched == hitList_ && event->type() == QEvent::WindowDeactivate) {
        hitList_->hide();
        return true;
    }
    return false;
}

void DirectorySearchBox::PaintSearchEdit(QEvent* event)
{
    edit_->removeEventFilter(this);
    QCoreApplication::sendEvent(edit_, event);
    edit_->installEventFilter(this);
}

bool DirectorySearchBox::FilterSearchEdit(QEvent* event)
{
    const bool hasText = !edit_->text().trimmed().isEmpty();
    switch (event->type()) {
    case QEvent::Paint: {
        if (!hasText && (!edit_->text().isEmpty() || !preeditText_.isEmpty()))
            return false;
        PaintSearchEdit(event);
        QPainter painter(edit_);
        const QRect rect = edit_->rect();
        if (hasText) {
            const QPixmap& pix = clearPixmap_;
            clearRect_ = QRect(rect.right() - 10 - pix.width() + 1,
                               (rect.top() + rect.bottom()) / 2 - (pix.height() - 1) / 2, pix.width(), pix.height());
            painter.drawPixmap(clearRect_.topLeft(), pix);
            return true;
        }
        const QPixmap& icon = searchPixmap_;
        const int iconTop = (rect.top() + rect.bottom()) / 2 - (icon.height() - 1) / 2;
        painter.drawPixmap(rect.left() + 15, iconTop, icon);
        searchHint_ = MakeFellowSearchHint(searchHint_);
        const QRect hintRect(QPoint(rect.left() + 15 + icon.width() + 5, rect.top()), rect.bottomRight());
        QFont font = painter.font();
        font.setPointSize(9);
        font.setBold(false);
        painter.setFont(font);
        painter.setPen(QColor(Qt::lightGray));
        painter.drawText(hintRect, Qt::AlignLeft | Qt::AlignVCenter,
                         ElideText(9, false, searchHint_, Qt::ElideRight, hintRect.width()));
        return true;
    }
    case QEvent::MouseButtonPress:
        if (hasText)
            clearPressed_ = clearRect_.contains(static_cast<QMouseEvent*>(event)->pos());
        return false;
    case QEvent::MouseButtonRelease:
        if (hasText && clearPressed_) {
            if (clearRect_.contains(static_cast<QMouseEvent*>(event)->pos()))
                edit_->clear();
            edit_->setCursor(Qt::IBeamCursor);
            clearPressed_ = false;
        }
        return false;
    case QEvent::MouseMove:
        if (hasText)
            edit_->setCursor(clearRect_.contains(static_cast<QMouseEvent*>(event)->pos()) ? Qt::PointingHandCursor
                                                                                          : Qt::IBeamCursor);
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape clears a filled box first; only an empty box lets it reach the window.
        if (key->key() == Qt::Key_Escape) {
            if (edit_->text().isEmpty())
                return false;
            edit_->clear();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            ForwardArrowKey(key);
        return false;
    }
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        preeditText_ = input->preeditString();
        if ((!edit_->text().isEmpty() || !preeditText_.isEmpty()) && !input->attributes().isEmpty())
            Search(edit_->text() + preeditText_);
        return false;
    }
    case QEvent::FocusOut:
        focusHolder_->setFocus(Qt::OtherFocusReason);
        edit_->update();
        return false;
    default:
        return false;
    }
}

void DirectorySearchBox::ForwardArrowKey(QKeyEvent* event)
{
    event->ignore();
    QWidget* target = tree_;
    if (hitList_->isVisible()) {
        edit_->clearFocus();
        hitList_->setFocus(Qt::OtherFocusReason);
        target = hitList_;
    } else {
        FocusTree();
    }
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, event->key(), Qt::NoModifier, QString(), false, 1));
}
