/*
 * Runs a small search window that stays on top, looks up directory members while the user types
 * and opens a chat with the one chosen. Typing goes from OnTextChanged to Search, which fills the
 * list and switches the window between its compact and tall size; Enter or a double click leads to
 * OpenChat, which hides and resets everything. The line edit's events pass through eventFilter
 * first, for moving into the list, for text still being composed and for a clear button painted by
 * hand. An ordinary close only hides the window, which lives until DestroyInstance.
 */
#include "QuickChatWidget.h"

#include "QuickChatListItem.h"
#include "QuickChatListWidget.h"
#include "RoomListDlg.h"
#include "common/foundation/ReentryGuard.h"
#include "common/session/DirectoryMatch.h"
#include "common/session/ShellServices.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"
#include "common/widgets/WindowPlacement.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QQueue>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 400;
constexpr int kCompactHeight = 90;
constexpr int kListHeight = 400;
// Has to equal QuickChatListItemDelegate::ThumbnailSize, from which the painter builds its key
// into the pixmap pool; with another size the requested photos would not be the ones it looks for.
constexpr int kThumbnailSize = 150;

// Touched only on the GUI thread; one quick-chat window at a time.
bool clearPressed = false;
// Keeps a second double click from starting OpenChat while the first is still inside it.
bool opening = false;
// Persistent indexes follow their rows while they wait in the queue, and turn invalid when the
// list is cleared.
QQueue<QPair<QPersistentModelIndex, QPersistentModelIndex>> scrollStops;
bool drainingScrollStops = false;

void FixSize(QWidget* window, int height)
{
    window->setFixedSize(ScaleByDpi(kWidth), ScaleByDpi(height));
}

} // namespace

QuickChatWidget* QuickChatWidget::instance_ = nullptr;

QuickChatWidget* QuickChatWidget::GetInstance()
{
    if (!instance_)
        instance_ = new QuickChatWidget;
    return instance_;
}

void QuickChatWidget::DestroyInstance()
{
    if (!instance_)
        return;
    // Has to be set before close(), or closeEvent would refuse the close and merely hide the
    // window.
    instance_->closing_ = true;
    instance_->close();
    delete instance_;
    instance_ = nullptr;
}

QuickChatWidget::QuickChatWidget()
    : QWidget(nullptr)
{
    SetUpForm();
    clearPicture_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_close_circle.png"), 0, 0, 0, 0);
    SetWidgetFont(inputEdit_, 9, false, true);
    SetLineEditStyle(inputEdit_, QStringLiteral("242,242,242"), 10, 5, 30, 5);
    inputEdit_->installEventFilter(this);
    connect(inputEdit_, &QLineEdit::textChanged, this, &QuickChatWidget::OnTextChanged);
    connect(searchListWidget_, &ScrollListWidget::sig_scrollStop, this, &QuickChatWidget::OnListScrollStop);
    connect(searchListWidget_, &QListWidget::itemDoubleClicked, this, &QuickChatWidget::OnListItemDoubleClicked);
    searchListWidget_->hide();
    FixSize(this, kCompactHeight);
    setWindowTitle(QStringLiteral("%0 - %1").arg(QApplication::applicationName(), tr("QuickChatWidget")));
    // The exclusive or flips the two button hints, so it removes them because a plain top-level
    // window starts with both set.
    setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint) ^
                   (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    ScaleWidgetTreeByDpi(this);
}

QuickChatWidget::~QuickChatWidget() = default;

void QuickChatWidget::SetUpForm()
{
    setObjectName(QStringLiteral("QuickChatWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);
    infoLabel_ = new QLabel(tr("Enter"), this);
    infoLabel_->setObjectName(QStringLiteral("infoLabel_"));
    infoLabel_->setFixedHeight(20);
    inputEdit_ = new QLineEdit(this);
    inputEdit_->setObjectName(QStringLiteral("inputEdit_"));
    inputEdit_->setFixedHeight(30);
    inputEdit_->setFrame(false);
    searchListWidget_ = new QuickChatListWidget(this);
    searchListWidget_->setObjectName(QStringLiteral("searchListWidget_"));
    // Tied to kListHeight: margins 20, label 20, edit 30, two gaps of 10 and this 300 make 390 of
    // the 400 unscaled pixels.
    searchListWidget_->setFixedHeight(300);
    // The shell is looked up at each call rather than captured, so the list can be built before
    // there is one; until then the path is empty.
    searchListWidget_->SetDepartmentNamesSource([](quint64 team, quint64 department) {
        const ShellServices* shell = ShellServices::GetInstance();
        return shell ? shell->GetDepartmentNames(team, department) : QStringList();
    });
    layout->addWidget(infoLabel_);
    layout->addWidget(inputEdit_);
    layout->addWidget(searchListWidget_);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void QuickChatWidget::SetCompact()
{
    FixSize(this, kCompactHeight);
}

void QuickChatWidget::ClearList()
{
    searchListWidget_->clear();
    searchListWidget_->hide();
}

void QuickChatWidget::ResetAndShow()
{
    infoLabel_->setText(tr("please enter a search term."));
    ClearList();
    inputEdit_->clear();
    inputEdit_->setFocus(Qt::OtherFocusReason);
    SetCompact();
    ActivateWindowToFront(this, true);
}

void QuickChatWidget::HideAndReset()
{
    // Hidden first, so the user does not see the window empty and shrink. Clearing the edit
    // reaches ClearList and SetCompact through OnTextChanged, but only if it held text, so both
    // are called here as well.
    hide();
    inputEdit_->clear();
    ClearList();
    SetCompact();
}

void QuickChatWidget::OnTextChanged(const QString& text)
{
    if (!text.isEmpty())
        Search(text);
    else {
        ClearList();
        SetCompact();
    }
}

void QuickChatWidget::Search(const QString& text)
{
    const ShellServices* shell = ShellServices::GetInstance();
    const QVector<DirectoryMatch> matches =
        text.isEmpty() || !shell ? QVector<DirectoryMatch>() : shell->SearchDirectoryMembers(text);
    // No shell, no text and no match all end here, with the list hidden and the window compact.
    if (matches.isEmpty()) {
        ClearList();
        SetCompact();
        return;
    }
    searchListWidget_->clear();
    for (const DirectoryMatch& match : matches)
        searchListWidget_->AddUserItem(match.team, match.name, match.user, match.departmentName, match.department,
                                       match.treeItemData);
    searchListWidget_->show();
    // Selecting the first match lets Enter open it straight from the edit, since keyPressEvent
    // wants exactly one selected row.
    if (QListWidgetItem* first = searchListWidget_->item(0))
        first->setSelected(true);
    FixSize(this, kListHeight);
    searchListWidget_->RestartScrollTimer();
}

void QuickChatWidget::OpenChat(QListWidgetItem* item)
{
    // The indexes are copied out because HideAndReset clears the list and so deletes the item;
    // callers must not use it afterwards. An item of another class gives 0 for both, which opens
    // no chat but still resets the window.
    auto* row = dynamic_cast<QuickChatListItem*>(item);
    const quint64 team = row ? row->teamIndex : 0;
    const quint64 user = row ? row->itemIndex : 0;
    hide();
    ShellServices* shell = ShellServices::GetInstance();
    RoomListDlg* rooms = RoomListDlg::OfSession();
    if (rooms && team && user)
        rooms->OpenChatRoom(team, 0, QString(), {}, QVector<quint64>{user});
    if (shell)
        shell->SendAnalyticsEvent(QStringLiteral("05_Search"), QStringLiteral("0501_Search"),
                                  QStringLiteral("050105_Quick_Search"), {});
    HideAndReset();
}

void QuickChatWidget::OnListItemDoubleClicked(QListWidgetItem* item)
{
    if (!item || !TryEnter(opening))
        return;
    ReentryGuard guard(&opening);
    OpenChat(item);
}

void QuickChatWidget::OnListScrollStop(QModelIndex firstIndex, QModelIndex lastIndex)
{
    // Queued before the guard is tried, so a call that arrives while another is draining leaves
    // its range for the running loop.
    scrollStops.enqueue({firstIndex, lastIndex});
    if (!TryEnter(drainingScrollStops))
        return;
    ReentryGuard guard(&drainingScrollStops);
    while (!scrollStops.isEmpty()) {
        const auto pair = scrollStops.dequeue();
        if (!pair.first.isValid())
            return;
        // An invalid last index means up to the end of the list: with 12 rows, last is 11.
        const int last = pair.second.isValid() ? pair.second.row() : searchListWidget_->count() - 1;
        for (int row = pair.first.row(); row <= last; ++row) {
            const QuickChatListItem* item = searchListWidget_->Row(row);
            if (!item)
                return;
            PixPool::GetInstance()->RequestProfileThumb(&api_, item->teamIndex, item->itemIndex, kThumbnailSize,
                                                        searchListWidget_->viewport());
        }
    }
}

bool QuickChatWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != inputEdit_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && searchListWidget_->isVisible()) {
            key->ignore();
            inputEdit_->clearFocus();
            searchListWidget_->setFocus(Qt::OtherFocusReason);
            // The press went to the edit, so a copy is posted to the list and the key that moves
            // the focus also moves the selection. Posting delays it until this handler has
            // returned.
            QApplication::postEvent(searchListWidget_, new QKeyEvent(QEvent::KeyPress, key->key(), Qt::NoModifier));
        }
    } else if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        // Text being composed is not yet part of text() and emits no textChanged, so it is added
        // here: "ab" with "c" in composition searches for "abc".
        const QString text = inputEdit_->text() + input->preeditString();
        if (!input->attributes().isEmpty() && !text.isEmpty())
            Search(text);
    } else if (event->type() == QEvent::Paint && !inputEdit_->text().trimmed().isEmpty()) {
        // Calling event() directly bypasses this filter, so there is no recursion. The edit has to
        // paint first and the button on top; returning true stops a second paint that would cover
        // the button.
        inputEdit_->event(event);
        PaintClearButton();
        return true;
    }
    return FilterEditMouse(event);
}

bool QuickChatWidget::FilterEditMouse(QEvent* event)
{
    // With blank text no button is painted and clearRect_ may be left from an earlier paint, so
    // the mouse is ignored here.
    if (inputEdit_->text().trimmed().isEmpty())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        clearPressed = clearRect_.contains(static_cast<QMouseEvent*>(event)->pos());
        break;
    case QEvent::MouseButtonRelease:
        if (clearPressed) {
            // Clears only when press and release both fall on the button; dragging off it before
            // letting go cancels.
            if (clearRect_.contains(static_cast<QMouseEvent*>(event)->pos()))
                inputEdit_->clear();
            inputEdit_->setCursor(Qt::IBeamCursor);
            clearPressed = false;
        }
        break;
    case QEvent::MouseMove:
        inputEdit_->setCursor(clearRect_.contains(static_cast<QMouseEvent*>(event)->pos()) ? Qt::PointingHandCursor
                                                                                           : Qt::IBeamCursor);
        break;
    default:
        break;
    }
    // The edit still gets the event, so placing the cursor and selecting text go on as usual.
    return false;
}

void QuickChatWidget::PaintClearButton()
{
    const QRect edit = inputEdit_->rect();
    clearRect_ = QRect(QPoint(0, edit.center().y() - clearPicture_.height() / 2), clearPicture_.size());
    // An edit 380 wide has right() at 379, so the picture's last column lands on 369.
    clearRect_.moveRight(edit.right() - 10);
    QPainter painter(inputEdit_);
    painter.drawPixmap(clearRect_.topLeft(), clearPicture_);
}

void QuickChatWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        HideAndReset();
    if (event->key() == Qt::Key_F && (event->modifiers() & Qt::ControlModifier)) {
        inputEdit_->setFocus(Qt::OtherFocusReason);
        inputEdit_->selectAll();
    }
    // QLineEdit leaves Return unaccepted, so a press in the edit reaches this handler through the
    // parent chain.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        searchListWidget_->selectedItems().size() == 1)
        OpenChat(searchListWidget_->selectedItems().first());
    QWidget::keyPressEvent(event);
}

void QuickChatWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void QuickChatWidget::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        QWidget::closeEvent(event);
        return;
    }
    // Refusing the close keeps the instance and its widgets for the next ResetAndShow.
    event->ignore();
    HideAndReset();
}
