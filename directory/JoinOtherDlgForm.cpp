// The member picker's form.
#include "JoinOtherDlg.h"

#include "DepartmentTree.h"
#include "DirectorySearchBox.h"
#include "JoinList.h"
#include "chat/QuickChatListWidget.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Builds the picker's widgets and layouts in code and hands them to the members that the
// constructor then connects. The window is a grid of two columns: search strip over tree on the
// left, the chosen list beside both, and the button bar across the bottom. Qt's parent links own
// everything made here, so nothing is deleted by hand. Sizes are written unscaled and adjusted in
// one pass at the end.
QWidget* MakeWidget(QWidget* parent, const char* name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSkinButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QString& skin,
                        const QColor& colour)
{
    auto* button = new QSkinButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(120, 40);
    // In a QDialog an auto-default button is pressed by Enter. With this off, Enter typed in the
    // search box does not confirm or cancel the picker through these buttons.
    button->setAutoDefault(false);
    button->setText(text);
    button->textColor = colour;
    button->pointSize = 10;
    button->SetImage(LoadPixmap(skin), false);
    button->leftWidth = 20;
    button->middleWidth = 1;
    button->rightWidth = 20;
    return button;
}

} // namespace

void JoinOtherDlg::BuildForm()
{
    // The style sheet below selects the dialog by this object name, so the two strings must stay
    // equal. The same holds for searchWidget_ and its sheet.
    setObjectName(QStringLiteral("JoinOtherDlg"));
    resize(560, 400);
    setMinimumSize(560, 400);
    setStyleSheet(QStringLiteral("QDialog#JoinOtherDlg{ background-color: rgb(255, 255, 255); }"));
    setSizeGripEnabled(true);
    // Takes the "?" button out of the title bar and leaves the other window flags as they were.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    // The free pixel at the top keeps the child widgets off the upper line of the frame that
    // paintEvent draws.
    grid->setContentsMargins(0, 1, 0, 0);

    searchWidget_ = MakeWidget(this, "searchWidget_");
    searchWidget_->setStyleSheet(QStringLiteral("QWidget#searchWidget_{ background-color: rgb(255, 255, 255); }"));
    auto* searchLayout = new QHBoxLayout(searchWidget_);
    searchLayout->setObjectName(QStringLiteral("horizontalLayout"));
    searchLayout->setSpacing(6);
    searchLayout->setContentsMargins(10, 10, 10, 10);
    searchEdit_ = new QLineEdit(searchWidget_);
    searchEdit_->setObjectName(QStringLiteral("searchEdit_"));
    searchEdit_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // With the layout's margins of 10 on each side, the strip needs at least 280 by 50 before
    // scaling.
    searchEdit_->setMinimumSize(260, 30);
    searchEdit_->setFrame(false);
    SetWidgetFont(searchEdit_, 9, false, true);
    SetLineEditStyle(searchEdit_, QStringLiteral("242,242,242"), 10, 5, 10, 5);
    searchLayout->addWidget(searchEdit_);

    joinListBaseWidget_ = MakeWidget(this, "joinListBaseWidget_");
    auto* listLayout = new QVBoxLayout(joinListBaseWidget_);
    listLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    listLayout->setSpacing(0);
    // One pixel stays free on the left and at the bottom for the lines that PaintEdges draws on
    // the base widget; the list would cover them otherwise.
    listLayout->setContentsMargins(1, 0, 0, 1);
    joinList_ = new JoinList(joinListBaseWidget_);
    joinList_->setObjectName(QStringLiteral("joinList_"));
    joinList_->setFrameShape(QFrame::NoFrame);
    joinList_->setFrameShadow(QFrame::Plain);
    joinList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    joinList_->setViewMode(QListView::ListMode);
    // Without tracking, the list gets mouse moves only while a button is held down.
    joinList_->setMouseTracking(true);
    joinList_->setDragEnabled(false);
    listLayout->addWidget(joinList_);

    departmentTreeBaseWidget_ = MakeWidget(this, "departmentTreeBaseWidget_");
    auto* treeLayout = new QVBoxLayout(departmentTreeBaseWidget_);
    treeLayout->setObjectName(QStringLiteral("verticalLayout"));
    treeLayout->setSpacing(0);
    // Here the free pixels are at the top and the bottom, matching the tree's lines in PaintEdges.
    treeLayout->setContentsMargins(0, 1, 0, 1);
    depTree_ = new DepartmentTree(departmentTreeBaseWidget_);
    depTree_->setObjectName(QStringLiteral("depTree_"));
    depTree_->headerItem()->setText(0, QStringLiteral("1"));
    depTree_->setHeaderHidden(true);
    depTree_->setFrameShape(QFrame::NoFrame);
    depTree_->setFrameShadow(QFrame::Plain);
    depTree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The picker works from the tree's checked and unchecked signals, so the tree has to be in
    // check mode.
    depTree_->SetCheckMode(true);
    treeLayout->addWidget(depTree_);

    QWidget* buttons = MakeWidget(this, "buttonWidget_");
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttonLayout->setSpacing(10);
    // Only the top and bottom margins are set to 10; the side margins stay those of the current
    // style.
    const QMargins margins = buttonLayout->contentsMargins();
    buttonLayout->setContentsMargins(margins.left(), 10, margins.right(), 10);
    okButton_ =
        MakeButton(buttons, "okButton_", tr("Select"), QStringLiteral(":/Norvane/image/btn_round_blue.png"), Qt::white);
    cancelButton_ = MakeButton(buttons, "cancelButton_", tr("Cancel"),
                               QStringLiteral(":/Norvane/image/btn_round_white.png"), Qt::black);
    // Equal expanding spacers before and after the buttons keep the pair centred at any width. At
    // their preferred sizes the row takes 40 + 120 + 120 + 40 plus three gaps of 10, that is 350,
    // which fits the minimum width of 560.
    buttonLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonLayout->addWidget(okButton_);
    buttonLayout->addWidget(cancelButton_);
    buttonLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    grid->addWidget(searchWidget_, 0, 0);
    // The list spans rows 0 and 1, so it is as tall as the search strip and the tree together; the
    // buttons span both columns.
    grid->addWidget(joinListBaseWidget_, 0, 1, 2, 1);
    grid->addWidget(departmentTreeBaseWidget_, 1, 0);
    grid->addWidget(buttons, 2, 0, 1, 2);

    // The hit list belongs to no layout, so it takes no space in the grid and can lie over it. It
    // is the last child created and so starts on top of its siblings.
    hitList_ = new QuickChatListWidget(this);
    hitList_->hide();
    // The lambda reads depTree_ at each call, so the names come from whatever the tree holds at
    // that moment. It captures this, which is valid because the hit list is a child of the dialog.
    hitList_->SetDepartmentNamesSource(
        [this](quint64 team, quint64 department) { return depTree_->GetDepartmentNames(team, department); });
    // Must stay last: a widget created after this call would not be in the tree being scaled.
    ScaleWidgetTreeByDpi(this);
}
