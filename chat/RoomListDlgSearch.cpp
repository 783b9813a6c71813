// The search bar: rooms whose title or member names hold the typed text drop down under the edit,
// the edit paints its own placeholder and clear button and hands the arrow keys to the lists.
#include "RoomListDlg.h"

#include "RoomListModel.h"
#include "RoomListView.h"
#include "common/session/ShellServices.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/SkinPainting.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int kRowHeight = 80;
constexpr int kMaxListHeight = 400;

// Shared by all panels: the program has one at a time.
bool clearPressed = false;
QString composition;

} // namespace

bool RoomListDlg::IsSearchTextEmpty() const
{
    return searchEdit_->text().isEmpty();
}

void RoomListDlg::SetSearchFocus(bool clear)
{
    if (clear)
        searchEdit_->setText(QString());
    searchEdit_->setFocus(Qt::OtherFocusReason);
    searchEdit_->selectAll();
}

void RoomListDlg::SearchRooms(const QString& text)
{
    if (text.isEmpty()) {
        searchList_->hide();
        return;
    }
    const RoomListModel* rooms = GetRoomListModel();
    QVector<RoomInfo> matches;
    for (const RoomInfo& room : rooms->GetRooms()) {
        if (room.state == 0 && !roomList_->GetShowExitRoom())
            continue;
        if (rooms->TitleOf(room).contains(text, Qt::CaseInsensitive) ||
            rooms->MemberNamesOf(room).contains(text, Qt::CaseInsensitive))
            matches.append(room);
    }
    if (matches.isEmpty()) {
        searchList_->hide();
        return;
    }
    RoomListModel* results = searchList_->GetModel();
    results->Clear();
    int height = 0;
    for (const RoomInfo& room : qAsConst(matches)) {
        results->AddRoom(room);
        height += ScaleByDpi(kRowHeight);
    }
    results->SortRooms();
    searchList_->show();
    searchList_->raise();
    searchList_->setCurrentIndex(results->index(0));
    PlaceSearchList(height);
    searchList_->RestartScrollTimer();
}

void RoomListDlg::PlaceSearchList(int height)
{
    const QRect edit = searchEdit_->geometry();
    const int limit = ScaleByDpi(kMaxListHeight);
    searchList_->setGeometry(edit.left(), edit.bottom(), edit.width(), height < limit ? height + ScaleByDpi(4) : limit);
}

void RoomListDlg::OnTextChanged(const QString& text)
{
    if (text.isEmpty())
        searchList_->hide();
    else
        SearchRooms(text);
}

void RoomListDlg::OnSearchItemSelected(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    searchList_->hide();
    const RoomInfo* result = searchList_->GetModel()->RoomAt(index);
    if (!result)
        return;
    const QModelIndex listed = GetRoomListModel()->IndexOfRoom(result->room);
    if (!listed.isValid())
        return;
    OnRoomListDoubleClick(listed);
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SendAnalyticsEvent(QStringLiteral("05_Search"), QStringLiteral("0501_Search"),
                                  QStringLiteral("050102_Conversations"), {});
}

bool RoomListDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchWidget_)
        return FilterSearchBar(event);
    if (watched == searchEdit_)
        return FilterSearchEdit(event);
    if (watched == searchList_ && event->type() == QEvent::WindowDeactivate) {
        searchList_->hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool RoomListDlg::FilterSearchBar(QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return false;
    PaintSearchBar(searchWidget_, 0);
    return true;
}

void RoomListDlg::MoveKeyToList(QKeyEvent* event)
{
    QWidget* list = searchList_->isVisible() ? static_cast<QWidget*>(searchList_) : roomList_;
    event->ignore();
    searchEdit_->clearFocus();
    list->setFocus(Qt::OtherFocusReason);
    QApplication::postEvent(list, new QKeyEvent(QEvent::KeyPress, event->key(), Qt::NoModifier));
}

bool RoomListDlg::FilterSearchEdit(QEvent* event)
{
    const bool hasText = !searchEdit_->text().trimmed().isEmpty();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (hasText)
            clearPressed = clearRect_.contains(static_cast<QMouseEvent*>(event)->pos());
        break;
    case QEvent::MouseButtonRelease:
        if (hasText && clearPressed) {
            if (clearRect_.contains(static_cast<QMouseEvent*>(event)->pos()))
                searchEdit_->clear();
            searchEdit_->setCursor(Qt::IBeamCursor);
            clearPressed = false;
        }
        break;
    case QEvent::MouseMove:
        if (hasText)
            searchEdit_->setCursor(clearRect_.contains(static_cast<QMouseEvent*>(event)->pos()) ? Qt::PointingHandCursor
                                                                                                : Qt::IBeamCursor);
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape)
            searchEdit_->clear();
        else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            MoveKeyToList(key);
        break;
    }
    case QEvent::FocusOut:
        searchWidget_->setFocus(Qt::OtherFocusReason);
        searchEdit_->update();
        break;
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        composition = input->preeditString();
        if ((!searchEdit_->text().isEmpty() || !composition.isEmpty()) && !input->attributes().isEmpty())
            SearchRooms(searchEdit_->text() + composition);
        break;
    }
    case QEvent::Paint:
        // Only blanks typed or a syllable being composed: the edit's own painting alone.
        if (!hasText && !(searchEdit_->text().isEmpty() && composition.isEmpty()))
            return false;
        searchEdit_->event(event);
        PaintSearchEdit();
        return true;
    default:
        break;
    }
    return false;
}

void RoomListDlg::PaintSearchEdit()
{
    const QRect edit = searchEdit_->rect();
    const int middle = (edit.top() + edit.bottom()) / 2;
    QPainter painter(searchEdit_);
    if (!searchEdit_->text().trimmed().isEmpty()) {
        clearRect_ = QRect(QPoint(0, middle - (clearPicture_.height() - 1) / 2), clearPicture_.size());
        clearRect_.moveRight(edit.right() - 10);
        painter.drawPixmap(clearRect_.topLeft(), clearPicture_);
    } else if (searchEdit_->text().isEmpty() && composition.isEmpty()) {
        const QPoint icon(edit.left() + 15, middle - (searchIcon_.height() - 1) / 2);
        painter.drawPixmap(icon, searchIcon_);
        const QRect text(QPoint(icon.x() + searchIcon_.width() + 5, edit.top()), QPoint(edit.right(), edit.bottom()));
        painter.setFont(searchEdit_->font());
        painter.setPen(Qt::lightGray);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, tr("Room Name search"));
    }
}

void RoomListDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (searchList_->isVisible()) {
            searchList_->hide();
            searchEdit_->setText(QString());
            searchEdit_->setFocus(Qt::OtherFocusReason);
            searchEdit_->selectAll();
        }
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QModelIndexList results = searchList_->selectionModel()->selectedIndexes();
        const QModelIndexList rows = roomList_->selectionModel()->selectedIndexes();
        if (searchList_->isVisible() && results.size() == 1)
            emit searchList_->doubleClicked(results.first());
        else if (roomList_->hasFocus() && rows.size() == 1)
            emit roomList_->doubleClicked(rows.first());
        else if (!searchEdit_->text().isEmpty())
            SearchRooms(searchEdit_->text());
    }
    QWidget::keyPressEvent(event);
}
