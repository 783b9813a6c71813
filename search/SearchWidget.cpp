/*
 * Runs the search window: an input bar with two tab buttons and an edit, above one result pane for
 * posts and one for messages. Enter, a tab click and the clear icon all end in
 * SearchInCurrentView, which hands the word to the pane of that tab. currentView_ remembers the
 * tab and also selects the edit's placeholder. An event filter draws the bar, the tabs and the
 * edit's icons, and handles the mouse on the clear icon, whose rectangle is stored by the last
 * painting.
 */
#include "SearchWidget.h"

#include "SearchRetFeedWidget.h"
#include "SearchRetMsgWidget.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/DrawingHelpers.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"
#include "directory/TeamComboBox.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

// Carries the press over to the release; like preeditText_ it is static and so shared by all
// search windows.
bool SearchWidget::pressedOnClearIcon_ = false;
QString SearchWidget::preeditText_;

namespace {
// The top of a pixmap of that height centred on the rectangle, as the icons of the edit are placed.
int CentredTop(const QRect& r, int height)
{
    // For rows 0 to 29 and a height of 16 this gives 14 - 7 = 7, so the icon takes rows 7 to 22
    // with 7 free on either side.
    return (r.top() + r.bottom()) / 2 - (height - 1) / 2;
}
} // namespace

SearchWidget::SearchWidget(QWidget* parent)
    : QWidget(parent)
{
    BuildForm();

    clearIcon_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_close_circle.png"), 0, 0, 0, 0);
    searchIcon_ = LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_search.png"), 0, 0, 0, 0);
    SetWidgetFont(searchEdit_, 9, false, true);
    SetLineEditStyle(searchEdit_, QStringLiteral("242,242,242"), 10, 5, 30, 5);

    for (QWidget* w : {static_cast<QWidget*>(searchEdit_), inputWidget_, static_cast<QWidget*>(feedButton_),
                       static_cast<QWidget*>(msgButton_)})
        w->installEventFilter(this);
    connect(searchEdit_, &QLineEdit::returnPressed, this, &SearchWidget::OnSearchButtonClicked);

    viewButtonGroup_ = new QButtonGroup(this);
    viewButtonGroup_->setObjectName(QStringLiteral("viewButtonGroup_"));
    // The ids are the tab numbers used throughout: 0 for posts, 1 for messages.
    viewButtonGroup_->addButton(feedButton_, 0);
    viewButtonGroup_->addButton(msgButton_, 1);
    connect(viewButtonGroup_, &QButtonGroup::idClicked, this, &SearchWidget::OnSelectView);

    // Both stay hidden until OnSelectView shows one of them.
    retFeedWidget_->hide();
    retMsgWidget_->hide();
    for (SearchRetPane* pane :
         {static_cast<SearchRetPane*>(retFeedWidget_), static_cast<SearchRetPane*>(retMsgWidget_)}) {
        TeamComboBox* combo = pane->GetTeamCombo();
        // activated is sent when the member picks an entry, not when code sets the index, so
        // filling the combos in SetTeamList does not announce a chosen team.
        connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo](int index) {
            emit sig_TeamChosen(TeamComboBox::ItemRecord(combo->itemData(index)).team);
        });
    }

    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    addAction(escape);
    connect(escape, &QAction::triggered, this, &QWidget::close);

    // Called after the form is complete, so that the whole tree is there to be processed.
    ScaleWidgetTreeByDpi(this);
    setWindowTitle(tr("Search"));
}

SearchWidget::~SearchWidget() = default;

void SearchWidget::BuildForm()
{
    setObjectName(QStringLiteral("SearchWidget"));
    resize(800, 600);
    setMinimumSize(800, 600);
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(1, 1, 1, 1);

    inputWidget_ = new QWidget(this);
    inputWidget_->setObjectName(QStringLiteral("inputWidget_"));
    inputWidget_->setFixedHeight(50);
    inputWidget_->setStyleSheet(QStringLiteral("QWidget#inputWidget_{ background-color: rgb(255, 255, 255); }"));
    auto* row = new QHBoxLayout(inputWidget_);
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setSpacing(0);
    row->setContentsMargins(10, 10, 10, 10);
    feedButton_ = new QSkinButton(inputWidget_);
    feedButton_->setObjectName(QStringLiteral("feedButton_"));
    feedButton_->setFixedSize(80, 30);
    feedButton_->setText(tr("Groups"));
    msgButton_ = new QSkinButton(inputWidget_);
    msgButton_->setObjectName(QStringLiteral("msgButton_"));
    msgButton_->setFixedSize(80, 30);
    msgButton_->setText(tr("Messages"));
    searchEdit_ = new QLineEdit(inputWidget_);
    searchEdit_->setObjectName(QStringLiteral("searchEdit_"));
    searchEdit_->setFixedHeight(30);
    searchEdit_->setFrame(false);
    row->addWidget(feedButton_);
    row->addWidget(msgButton_);
    row->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    row->addWidget(searchEdit_);
    column->addWidget(inputWidget_);

    retFeedWidget_ = new SearchRetFeedWidget(this);
    retFeedWidget_->setObjectName(QStringLiteral("retFeedWidget_"));
    retMsgWidget_ = new SearchRetMsgWidget(this);
    retMsgWidget_->setObjectName(QStringLiteral("retMsgWidget_"));
    column->addWidget(retFeedWidget_);
    column->addWidget(retMsgWidget_);
    setTabOrder(feedButton_, msgButton_);
}

// Only fills the edit. No search starts, because setText does not send returnPressed.
void SearchWidget::SetSearchText(const QString& text)
{
    searchEdit_->setText(text);
}

void SearchWidget::SetTeamList(const QVector<feedgroups_info>& groups, quint64 team)
{
    retFeedWidget_->SetTeamList(groups, team);
    retMsgWidget_->SetTeamList(groups, team);
}

// Goes through click() so that OnSelectView runs as for the member. A disabled button ignores
// click(), so choosing the tab already selected does not search again; other numbers do nothing.
void SearchWidget::SelectTab(int tab)
{
    if (tab == 0)
        feedButton_->click();
    else if (tab == 1)
        msgButton_->click();
}

QString SearchWidget::GetSearchText() const
{
    // Text made of spaces counts as empty, and an empty word makes the pane clear itself.
    return searchEdit_->text().trimmed();
}

void SearchWidget::SearchInCurrentView(int view, const QString& word)
{
    if (view == 0)
        retFeedWidget_->Search(word);
    else if (view == 1)
        retMsgWidget_->Search(word);
}

void SearchWidget::OnSearchButtonClicked()
{
    SearchInCurrentView(currentView_, GetSearchText());
}

// Switches to a tab and searches it at once with the text in the edit, so both tabs answer the
// same word. currentView_ is set before the search and the repaints, which depend on it.
void SearchWidget::OnSelectView(int tabID)
{
    QAbstractButton* clicked = viewButtonGroup_->button(tabID);
    if (!clicked)
        return;
    // The selected tab is the disabled one: painted as selected, not clickable again.
    for (QAbstractButton* button : viewButtonGroup_->buttons())
        button->setEnabled(button != clicked);
    const bool posts = tabID == 0;
    retFeedWidget_->setVisible(posts);
    retMsgWidget_->setVisible(!posts);
    currentView_ = tabID;
    SearchInCurrentView(tabID, GetSearchText());
    // The clicked button has just been disabled and cannot keep the focus; the edit takes it,
    // ready for typing.
    searchEdit_->setFocus(Qt::OtherFocusReason);
    searchEdit_->update();
    feedButton_->update();
    msgButton_->update();
}

bool SearchWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchEdit_)
        return FilterEditEvent(event);
    if (event->type() == QEvent::Paint) {
        if (watched == inputWidget_) {
            PaintBar();
            return true;
        }
        if (watched == feedButton_ || watched == msgButton_) {
            PaintTab(static_cast<QSkinButton*>(watched));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true only for a paint that PaintEdit has already carried out; all else goes on to the
// edit. "ab" is painted with the clear icon, an empty edit with the search icon and placeholder.
// Text of spaces alone, or a first character still being composed, is painted by the edit without
// additions.
bool SearchWidget::FilterEditEvent(QEvent* event)
{
    const QString text = searchEdit_->text();
    const bool blank = text.trimmed().isEmpty();
    switch (event->type()) {
    case QEvent::Paint:
        if (!blank) {
            PaintEdit(event, true);
            return true;
        }
        if (text.isEmpty() && preeditText_.isEmpty()) {
            PaintEdit(event, false);
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
        // The press is only noted. Clearing needs the release on the icon too, so dragging off it
        // cancels.
        if (!blank)
            pressedOnClearIcon_ = clearIconRect_.contains(static_cast<QMouseEvent*>(event)->pos());
        return false;
    case QEvent::MouseButtonRelease:
        if (!blank && pressedOnClearIcon_) {
            if (clearIconRect_.contains(static_cast<QMouseEvent*>(event)->pos())) {
                searchEdit_->clear();
                // Clearing the text starts no search by itself; the empty word removes the hits
                // that belonged to it.
                SearchInCurrentView(currentView_, QString());
            }
            searchEdit_->setCursor(Qt::IBeamCursor);
            pressedOnClearIcon_ = false;
        }
        return false;
    case QEvent::MouseMove:
        if (!blank)
            searchEdit_->setCursor(clearIconRect_.contains(static_cast<QMouseEvent*>(event)->pos())
                                       ? Qt::PointingHandCursor
                                       : Qt::IBeamCursor);
        return false;
    case QEvent::FocusOut:
        searchEdit_->update();
        return false;
    case QEvent::InputMethod:
        // Text being composed is not yet part of text(). It is kept here so that the placeholder
        // is not drawn over it.
        preeditText_ = static_cast<QInputMethodEvent*>(event)->preeditString();
        return false;
    default:
        return false;
    }
}

// Calls the edit's event() directly, which skips event filters; sending the event through the
// application would lead back here without end.
void SearchWidget::PaintEdit(QEvent* event, bool withText)
{
    // The edit paints itself first; the icon and the placeholder go over it.
    static_cast<QObject*>(searchEdit_)->event(event);

    QPainter painter(searchEdit_);
    const QRect r = searchEdit_->rect();
    if (withText) {
        // Stored for the mouse handling in FilterEditEvent. In an edit 200 wide, a 16-pixel icon
        // starts at 199 - 10 - 16 + 1 = 174 and ends at 189, which leaves 10 pixels to the right.
        clearIconRect_ = QRect(QPoint(r.right() - 10 - clearIcon_.width() + 1, CentredTop(r, clearIcon_.height())),
                               clearIcon_.size());
        painter.drawPixmap(clearIconRect_.topLeft(), clearIcon_);
        return;
    }
    const QRect icon(QPoint(r.left() + 15, CentredTop(r, searchIcon_.height())), searchIcon_.size());
    painter.drawPixmap(icon.topLeft(), searchIcon_);
    const QString placeholder = currentView_ == 1 ? tr("Msgs search") : tr("Feeds post, #feed number search");
    painter.setFont(searchEdit_->font());
    painter.setPen(QColor(180, 180, 180));
    painter.drawText(QRect(QPoint(icon.right() + 5, r.top()), QPoint(r.right(), r.bottom())),
                     Qt::AlignLeft | Qt::AlignVCenter, placeholder);
}

void SearchWidget::PaintBar()
{
    QPainter painter(inputWidget_);
    const QRect r = inputWidget_->rect();
    painter.setPen(QColor(219, 219, 219));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void SearchWidget::PaintTab(QSkinButton* button)
{
    QPainter painter(button);
    const QRect r = button->rect();
    // OnSelectView disables the button of the current tab, so the enabled state doubles as the
    // selection mark.
    const bool selected = !button->isEnabled();
    painter.fillRect(r, selected ? QColor(0, 168, 255) : QColor(Qt::white));
    painter.setPen(selected ? QColor(0, 150, 255) : QColor(219, 219, 219));
    // A one-pixel outline reaches one pixel past the rectangle's width and height; without the - 1
    // the right and bottom edges would be cut off.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    DrawTextInRect(&painter, r, Qt::AlignCenter, button->text(), 9, true, selected ? Qt::white : Qt::black, false,
                   false, 0);
}
