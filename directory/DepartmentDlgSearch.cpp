#include "DepartmentDlg.h"

#include "DepartmentTree.h"
#include "DirectorySearch.h"
#include "api/Norvaneapi.h"
#include "app/HeadWidget.h"
#include "chat/QuickChatListItem.h"
#include "chat/QuickChatListWidget.h"
#include "common/DpiScale.h"
#include "common/PixPool.h"
#include "common/ReentryGuard.h"
#include "common/TextMeasure.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kRowHeight = 80;
constexpr int kMaxListHeight = 400;

} // namespace

void DepartmentDlg::SearchUsers(const QString& text, QVector<TreeItemData*>& users)
{
    SearchDepartmentTreeUsers(depTree_, text, HeadWidget::GetInstance()->GetMyUserIndex(), users);
}

void DepartmentDlg::HideHitList()
{
    hitList_->clear();
    hitList_->hide();
}

void DepartmentDlg::ShowSearchResults(const QString& text)
{
    QVector<TreeItemData*> users;
    QVector<TreeItemData*> departments;
    if (!text.isEmpty())
        SearchDepartmentTree(depTree_, text, users, departments);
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
    hitList_->move(searchEdit_->geometry().left(), searchEdit_->geometry().bottom());
    const int rows = hitList_->count() * ScaleByDpi(kRowHeight);
    const int height = rows >= ScaleByDpi(kMaxListHeight) ? ScaleByDpi(kMaxListHeight) : rows + ScaleByDpi(4);
    hitList_->resize(searchEdit_->width(), height);
    hitList_->RestartScrollTimer();
}

void DepartmentDlg::ActivateSearchResult(int type, quint64 team, quint64 index)
{
    QTreeWidgetItem* row = nullptr;
    if (type == QuickChatListItem::UserItem)
        row = depTree_->FindUserItem(team, index);
    else if (type == QuickChatListItem::DepartmentItem)
        row = depTree_->FindDepartmentItem(team, index);
    if (!row)
        return;
    HideHitList();
    depTree_->StopProfileUpdateTimer();
    depTree_->StartProfileUpdateTimer();
    depTree_->setCurrentItem(row);
    FocusTree();
    emit sig_AnalyticsEvent(QStringLiteral("05_Search"), QStringLiteral("0501_Search"),
                            QStringLiteral("050101_Colleagues"));
}

void DepartmentDlg::FocusTree()
{
    searchEdit_->clearFocus();
    depTree_->setFocus(Qt::OtherFocusReason);
}

void DepartmentDlg::OnTextChanged(QString text)
{
    if (text.isEmpty())
        HideHitList();
    else
        ShowSearchResults(text);
}

void DepartmentDlg::OnReturnPressed()
{
    if (!TryEnter(returnBusy_))
        return;
    ReentryGuard guard(&returnBusy_);
    depTree_->SetSearchInProgress(true);
    if (!searchEdit_->text().isEmpty()) {
        if (hitList_->isVisible()) {
            const QList<QListWidgetItem*> selected = hitList_->selectedItems();
            if (selected.size() == 1)
                emit hitList_->sig_ReturnPressed(static_cast<QuickChatListItem*>(selected.first())->treeItemData);
        } else {
            ShowSearchResults(searchEdit_->text());
        }
    }
    depTree_->SetSearchInProgress(false);
}

// The record only names the row: its kind, team and index are read from the hit row itself, so a
// record that outlived its tree row is never read.
void DepartmentDlg::OnListItemPressed(void* treeItemData)
{
    if (const QuickChatListItem* row = hitList_->FindRowOf(treeItemData))
        ActivateSearchResult(row->type, row->teamIndex, row->itemIndex);
}

void DepartmentDlg::OnListItemDoubleClicked(QListWidgetItem* item)
{
    if (!TryEnter(doubleClickBusy_))
        return;
    ReentryGuard guard(&doubleClickBusy_);
    if (const auto* row = dynamic_cast<QuickChatListItem*>(item))
        ActivateSearchResult(row->type, row->teamIndex, row->itemIndex);
}

void DepartmentDlg::OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex)
{
    thumbnailQueue_.enqueue({firstIndex, lastIndex});
    if (!TryEnter(thumbnailBusy_))
        return;
    ReentryGuard guard(&thumbnailBusy_);
    RequestHitThumbnails();
}

void DepartmentDlg::RequestHitThumbnails()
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
                PixPool::GetInstance()->RequestProfileThumb(api_.get(), row->teamIndex, row->itemIndex, 150,
                                                            hitList_->viewport());
        }
        thumbnailQueue_.dequeue();
    }
}

bool DepartmentDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchEdit_)
        return FilterSearchEdit(event);
    if (watched == searchWidget_)
        return FilterSearchWidget(event);
    if (watched == hitList_ && event->type() == QEvent::WindowDeactivate) {
        hitList_->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool DepartmentDlg::FilterSearchWidget(QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return false;
    QPainter painter(searchWidget_);
    const QRect rect = searchWidget_->rect();
    painter.fillRect(rect, Qt::white);
    painter.setPen(QColor(219, 219, 219));
    painter.drawLine(rect.left(), rect.bottom() - 5, rect.right(), rect.bottom() - 5);
    return true;
}

void DepartmentDlg::PaintSearchEdit(QEvent* event)
{
    searchEdit_->removeEventFilter(this);
    QCoreApplication::sendEvent(searchEdit_, event);
    searchEdit_->installEventFilter(this);
}

bool DepartmentDlg::FilterSearchEdit(QEvent* event)
{
    const bool hasText = !searchEdit_->text().trimmed().isEmpty();
    switch (event->type()) {
    case QEvent::Paint: {
        if (!hasText && (!searchEdit_->text().isEmpty() || !preeditText_.isEmpty()))
            return false;
        PaintSearchEdit(event);
        QPainter painter(searchEdit_);
        const QRect rect = searchEdit_->rect();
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
                searchEdit_->clear();
            searchEdit_->setCursor(Qt::IBeamCursor);
            clearPressed_ = false;
        }
        return false;
    case QEvent::MouseMove:
        if (hasText)
            searchEdit_->setCursor(clearRect_.contains(static_cast<QMouseEvent*>(event)->pos()) ? Qt::PointingHandCursor
                                                                                                : Qt::IBeamCursor);
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape)
            searchEdit_->clear();
        else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            ForwardArrowKey(key);
        return false;
    }
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        preeditText_ = input->preeditString();
        if ((!searchEdit_->text().isEmpty() || !preeditText_.isEmpty()) && !input->attributes().isEmpty())
            ShowSearchResults(searchEdit_->text() + preeditText_);
        return false;
    }
    case QEvent::FocusOut:
        searchWidget_->setFocus(Qt::OtherFocusReason);
        searchEdit_->update();
        return false;
    default:
        return false;
    }
}

void DepartmentDlg::ForwardArrowKey(QKeyEvent* event)
{
    event->ignore();
    QWidget* target = depTree_;
    if (hitList_->isVisible()) {
        searchEdit_->clearFocus();
        hitList_->setFocus(Qt::OtherFocusReason);
        target = hitList_;
    } else {
        FocusTree();
    }
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, event->key(), Qt::NoModifier, QString(), false, 1));
}
