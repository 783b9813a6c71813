/*
 * Builds the window for writing a post: team choice on top, the editor with its formatting bar, a
 * strip of attached images with its toggle, and a bar of attach and send buttons. The constructor
 * lays everything out with BuildForm, which calls BuildToolBar and BuildButtonBar for the two
 * bars, and then wires it up with ConnectForm, which needs all the widgets to exist. The work
 * itself starts in the slots connected there. Many buttons cut their pictures from two sprite
 * sheets by pixel offset, and sizes are given unscaled, since the finished tree is scaled last.
 */
#include "AddNewFeedDlg.h"

#include "ImageAttachList.h"

#include "common/widgets/ContentsEdit.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinColorButton.h"
#include "common/widgets/QSkinComboBox.h"
#include "common/widgets/QSkinToggleButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/TabCountButton.h"
#include "common/widgets/TextMeasure.h"
#include "directory/TeamComboBox.h"

#include <QAction>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString EditorSprite = QStringLiteral(":/Norvane/image/btn_html_editor.png");
const QString AttachSprite = QStringLiteral(":/Norvane/image/btn_file_capture.png");
// Room on either side of the "Clear Style" text, so that it is never elided.
constexpr int ClearTextPadding = 6;

QPixmap Sprite(const QString& path, int x, int y, int width, int height)
{
    return LoadPixmapRect(path, x, y, width, height);
}

// Four 34 x 34 frames side by side at y: normal, hover, pressed, disabled.
void SkinAttachButton(TabCountButton* button, int y, const QString& tip)
{
    // Frames start 35 px apart for a width of 34, leaving a gap of one pixel: 0, 35, 70, 105.
    button->SetImages(Sprite(AttachSprite, 0, y, 34, 34), Sprite(AttachSprite, 35, y, 34, 34),
                      Sprite(AttachSprite, 70, y, 34, 34), Sprite(AttachSprite, 105, y, 34, 34));
    button->setCheckable(false);
    button->setToolTip(tip);
}

QSkinToggleButton* MakeToolToggle(QWidget* parent, const QString& name, int y)
{
    auto* button = new QSkinToggleButton(parent);
    button->setObjectName(name);
    button->setFixedSize(24, 24);
    // A strip of 49 px has room for two pictures of the button's width with a pixel between them:
    // 24 + 1 + 24.
    button->SetImage(Sprite(EditorSprite, 0, y, 49, 24));
    button->setChecked(false);
    return button;
}

} // namespace

AddNewFeedDlg::AddNewFeedDlg(QWidget* parent)
    : QDialog(parent)
    , dividerPixmaps_{LoadPixmap(QStringLiteral(":/Norvane/image/divider_on.png")),
                      LoadPixmap(QStringLiteral(":/Norvane/image/divider_off.png"))}
{
    // The order counts: ConnectForm and the lines below use the widgets made here, and values set
    // while building, such as the font size, reach no slot yet.
    BuildForm();
    ConnectForm();
    UpdatePlaceholder();
    // The dialog sees the events of these areas before they do. The cast gives the list one
    // element type, without which the loop could not deduce it.
    for (QWidget* child :
         {inputWidget_, toolWidget_, static_cast<QWidget*>(imageWidgetToggleBtn_), imageWidget_, buttonWidget_})
        child->installEventFilter(this);
    // The drag and drop mode set in BuildForm turned drops on for the list, so this has to come
    // after it. With them off again, a drop over the images passes up to the dialog, which accepts
    // drops for the whole window.
    imageList_->setAcceptDrops(false);
    setAcceptDrops(true);
    inputEdit_->SetPopupParent(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    ApplyMenuStyle(this);
    // Last, so that it finds the complete tree; a widget added later would keep its unscaled size.
    ScaleWidgetTreeByDpi(this);
}

void AddNewFeedDlg::BuildForm()
{
    setObjectName(QStringLiteral("AddNewFeedDlg"));
    resize(639, 464);
    setMinimumSize(500, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(0);
    layout->setContentsMargins(10, 10, 10, 10);

    teamCombo_ = new TeamComboBox(this);
    teamCombo_->setObjectName(QStringLiteral("teamCombo_"));
    teamCombo_->setMinimumSize(111, 30);
    teamCombo_->setFixedHeight(30);
    layout->addWidget(teamCombo_);
    layout->addSpacerItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));

    inputWidget_ = new QWidget(this);
    inputWidget_->setObjectName(QStringLiteral("inputWidget_"));
    // The editor area is the part that grows in height. The team row, image strip and button bar
    // are fixed, so a taller window gives its new room to the text.
    inputWidget_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    inputWidget_->setAttribute(Qt::WA_StyledBackground);
    // The selector uses the object name set above, which keeps the white to this frame; a plain
    // QWidget rule would reach its children too.
    inputWidget_->setStyleSheet(QStringLiteral("QWidget#inputWidget_{ background-color: rgb(255, 255, 255); }"));
    auto* inputLayout = new QVBoxLayout(inputWidget_);
    inputLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    inputLayout->setSpacing(0);
    inputLayout->setContentsMargins(1, 1, 1, 1);
    // Needs inputWidget_ as the parent, and must run before the next line, which adds the
    // toolWidget_ made there.
    BuildToolBar();
    inputLayout->addWidget(toolWidget_);

    inputEdit_ = new ContentsEdit(inputWidget_);
    inputEdit_->setObjectName(QStringLiteral("inputEdit_"));
    inputEdit_->setMinimumHeight(28);
    inputEdit_->setFocusPolicy(Qt::ClickFocus);
    inputEdit_->setFrameShape(QFrame::NoFrame);
    inputEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    inputEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont editorFont = font();
    // The same 10 that BuildToolBar selects in the size box; change both together, or the box
    // starts with a size the text does not have.
    editorFont.setPointSize(10);
    inputEdit_->setFont(editorFont);
    inputEdit_->document()->setDocumentMargin(6);
    // Pasted text comes in without its formatting. Styles from the tool bar remain possible, as
    // they are set on the text by code.
    inputEdit_->setAcceptRichText(false);
    inputEdit_->setAutoFormatting(QTextEdit::AutoNone);
    inputEdit_->richMode_ = true;
    inputEdit_->ClearUndoStacks();
    inputLayout->addWidget(inputEdit_);
    layout->addWidget(inputWidget_);

    imageWidgetToggleBtn_ = new QSkinToggleButton(this);
    imageWidgetToggleBtn_->setObjectName(QStringLiteral("imageWidgetToggleBtn_"));
    imageWidgetToggleBtn_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    imageWidgetToggleBtn_->setMaximumHeight(10);
    layout->addWidget(imageWidgetToggleBtn_);

    imageWidget_ = new QWidget(this);
    imageWidget_->setObjectName(QStringLiteral("imageWidget_"));
    imageWidget_->setFixedHeight(111);
    auto* imageLayout = new QVBoxLayout(imageWidget_);
    imageLayout->setObjectName(QStringLiteral("verticalLayout"));
    imageLayout->setSpacing(0);
    imageLayout->setContentsMargins(1, 0, 1, 0);
    imageList_ = new ImageAttachList(imageWidget_);
    imageList_->setObjectName(QStringLiteral("imageList_"));
    imageList_->setFrameShape(QFrame::NoFrame);
    imageList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    imageList_->setDropIndicatorShown(false);
    imageList_->setDragDropMode(QAbstractItemView::DragDrop);
    imageList_->setViewMode(QListView::IconMode);
    imageList_->setMovement(QListView::Static);
    imageList_->setResizeMode(QListView::Adjust);
    imageLayout->addWidget(imageList_);
    layout->addWidget(imageWidget_);

    BuildButtonBar();
    layout->addWidget(buttonWidget_);
}

void AddNewFeedDlg::BuildToolBar()
{
    toolWidget_ = new QWidget(inputWidget_);
    toolWidget_->setObjectName(QStringLiteral("toolWidget_"));
    toolWidget_->setFixedHeight(38);
    auto* row = new QHBoxLayout(toolWidget_);
    row->setObjectName(QStringLiteral("horizontalLayout_2"));
    row->setSpacing(6);
    row->setContentsMargins(row->contentsMargins().left(), 0, 20, 0);

    cbSize_ = new QSkinComboBox(toolWidget_);
    cbSize_->setObjectName(QStringLiteral("cbSize_"));
    cbSize_->setFixedSize(55, 24);
    // 6, 8 and 10 are listed by hand, and of Qt's standard sizes those from 14 up follow, so 12 is
    // left out and 14 is in.
    for (const char* size : {"6", "8", "10"})
        cbSize_->addItem(QIcon(), QLatin1String(size), QVariant());
    for (int size : QFontDatabase::standardSizes()) {
        if (size >= 14)
            cbSize_->addItem(QIcon(), QString::number(size), QVariant());
    }
    cbSize_->setCurrentIndex(cbSize_->findText(QStringLiteral("10"), Qt::MatchFixedString));
    row->addWidget(cbSize_);

    btnColor_ = new QSkinColorButton(toolWidget_);
    btnColor_->setObjectName(QStringLiteral("btnColor_"));
    btnColor_->setFixedSize(40, 24);
    // 163 px make four pictures of the button's 40 px with a pixel between neighbours: 4 x 40 + 3.
    // The emoji strip has the same measure.
    btnColor_->SetImage(Sprite(EditorSprite, 0, 0, 163, 24), false);
    btnColor_->SetColor(Qt::black);
    row->addWidget(btnColor_);
    // Rows of the sheet are 24 px high and start 25 apart, so the three toggles lie at 25, 50 and
    // 75, under the colour strip at 0.
    btnBold_ = MakeToolToggle(toolWidget_, QStringLiteral("btnBold_"), 25);
    btnUnderLine_ = MakeToolToggle(toolWidget_, QStringLiteral("btnUnderLine_"), 50);
    btnStrikeOut_ = MakeToolToggle(toolWidget_, QStringLiteral("btnStrikeOut_"), 75);
    row->addWidget(btnBold_);
    row->addWidget(btnUnderLine_);
    row->addWidget(btnStrikeOut_);

    emojiButton_ = new QSkinButton(toolWidget_);
    emojiButton_->setObjectName(QStringLiteral("emojiButton_"));
    emojiButton_->setFixedSize(40, 24);
    emojiButton_->SetImage(Sprite(EditorSprite, 0, 115, 163, 24), false);
    emojiButton_->showText = false;
    row->addWidget(emojiButton_);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    clearButton_ = new QSkinButton(toolWidget_);
    clearButton_->setObjectName(QStringLiteral("clearButton_"));
    const QString clearText = tr("Clear Style");
    // The text is measured in a box wide enough for one line, and the button gets that width plus
    // 12 px, but at least 60: a text of 70 gives 82, one of 40 gives 60.
    const int clearWidth =
        qMax(60, TextRect(9, false, QRect(0, 0, 1000, 100), Qt::AlignLeft | Qt::AlignTop, clearText).width() +
                     2 * ClearTextPadding);
    clearButton_->setFixedSize(clearWidth, 24);
    // A text button: a clear picture carries the skinned text painting.
    QPixmap clear(clearWidth, 24);
    // A new QPixmap holds undefined pixels until it is filled.
    clear.fill(Qt::transparent);
    clearButton_->SetImage(clear, true);
    clearButton_->setText(clearText);
    // Must match the 9 passed to TextRect, or the width worked out above no longer fits the text.
    clearButton_->pointSize = 9;
    clearButton_->textColor = QColor(75, 75, 75);
    clearButton_->activeTextColor = QColor(0, 168, 255);
    clearButton_->normalBackground = Qt::white;
    clearButton_->hoverBackground = Qt::white;
    row->addWidget(clearButton_);
}

void AddNewFeedDlg::BuildButtonBar()
{
    buttonWidget_ = new QWidget(this);
    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget_->setFixedHeight(50);
    auto* row = new QHBoxLayout(buttonWidget_);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(8, 0, 8, 0);

    imageButton_ = new TabCountButton(buttonWidget_);
    imageButton_->setObjectName(QStringLiteral("imageButton_"));
    imageButton_->setFixedSize(34, 34);
    SkinAttachButton(imageButton_, 0, tr("File attach button"));
    cloudButton_ = new TabCountButton(buttonWidget_);
    cloudButton_->setObjectName(QStringLiteral("cloudButton_"));
    cloudButton_->setFixedSize(34, 34);
    SkinAttachButton(cloudButton_, 35, tr("Cloud attach button"));
    captureButton_ = new QSkinButton(buttonWidget_);
    captureButton_->setObjectName(QStringLiteral("captureButton_"));
    captureButton_->setFixedSize(34, 34);
    // The whole strip goes in at once, 4 x 34 + 3 = 139 px, while SkinAttachButton hands over the
    // same layout as four pictures.
    captureButton_->SetImage(Sprite(AttachSprite, 0, 70, 139, 34), false);
    captureButton_->setText(QString());
    captureButton_->setToolTip(tr("Screen Capture button"));
    row->addWidget(imageButton_);
    row->addWidget(cloudButton_);
    row->addWidget(captureButton_);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    forcingPushButton_ = new QSkinToggleButton(buttonWidget_);
    forcingPushButton_->setObjectName(QStringLiteral("forcingPushButton_"));
    forcingPushButton_->setFixedSize(16, 16);
    forcingPushButton_->SetImageFile(QStringLiteral(":/Norvane/image/btn_alarm.png"));
    forcingPushButton_->setChecked(false);
    forcingPushButton_->setToolTip(tr("Compulsory notification"));
    row->addWidget(forcingPushButton_);
    // Room for the label painted after the toggle (5 px before it, 6 px after it).
    row->addSpacerItem(
        new QSpacerItem(GetForcingPushLabelRect().width() + 11, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    writetButton_ = new QSkinButton(buttonWidget_);
    writetButton_->setObjectName(QStringLiteral("writetButton_"));
    writetButton_->setFixedSize(54, 30);
    writetButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    writetButton_->SetSlicedImage(QStringLiteral(":/Norvane/image/btn_round_blue_s.png"), 15);
    writetButton_->setText(tr("Post"));
    writetButton_->bold = true;
    writetButton_->textColor = Qt::white;
    writetButton_->pointSize = 9;
    row->addWidget(writetButton_);
}

void AddNewFeedDlg::ConnectForm()
{
    connect(inputEdit_, &ContentsEdit::sig_EscapeKey, this, &AddNewFeedDlg::OnEditEscape);
    connect(inputEdit_, &ContentsEdit::sig_AttachImage, this, &AddNewFeedDlg::OnAttachImage);
    // The overload is named because currentIndexChanged may exist with other arguments. It also
    // fires when code changes the team, unlike textActivated of the size box, which answers just
    // the user.
    connect(teamCombo_, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AddNewFeedDlg::OnGroupComboChanged);
    connect(inputEdit_, &QTextEdit::currentCharFormatChanged, this, &AddNewFeedDlg::CurrentCharFormatChanged);
    connect(imageWidgetToggleBtn_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnImageWidgetToggled);
    connect(imageList_, &ImageAttachList::sig_NeedToAdjust, this, &AddNewFeedDlg::AdjustControl);
    connect(imageList_, &ImageAttachList::sig_Show, this, &AddNewFeedDlg::OnShowListWidget);
    connect(clearButton_, &QAbstractButton::clicked, inputEdit_, &ContentsEdit::OnClearStyle);
    connect(this, &AddNewFeedDlg::sig_DropFile, this, &AddNewFeedDlg::OnEditDropFile);

    connect(cbSize_, &QComboBox::textActivated, this, &AddNewFeedDlg::OnToolSize);
    connect(btnColor_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnToolColor);
    // clicked is not sent when code calls setChecked, so a button can be brought in line with the
    // text at the cursor without formatting that text again.
    connect(btnBold_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnToolBold);
    connect(btnUnderLine_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnToolUnderline);
    connect(btnStrikeOut_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnToolStrikeOut);
    connect(emojiButton_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnEmojiPeek);
    connect(imageButton_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnImageButtonClicked);
    connect(cloudButton_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnCloudButtonClicked);
    connect(captureButton_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnCaptureButtonClicked);
    connect(forcingPushButton_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnForcingPushButtonClicked);
    connect(writetButton_, &QAbstractButton::clicked, this, &AddNewFeedDlg::OnWriteFeedButtonClicked);

    const auto addShortcut = [this](const QKeySequence& keys, void (AddNewFeedDlg::*slot)(), bool withChildren) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        // With this context the keys work while the dialog or one of its children has the focus;
        // without it Qt's default applies, the active window.
        if (withChildren)
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, slot);
        // An action's shortcut does nothing until the action is added to a widget.
        addAction(action);
    };
    // A click flips a toggle button before its slot runs and a shortcut does not, so the keys lead
    // to slots of their own.
    addShortcut(QKeySequence(Qt::CTRL + Qt::Key_B), &AddNewFeedDlg::OnToolShortcutBold, true);
    addShortcut(QKeySequence(Qt::CTRL + Qt::Key_U), &AddNewFeedDlg::OnToolShortcutUnderline, true);
    addShortcut(QKeySequence(Qt::CTRL + Qt::Key_T), &AddNewFeedDlg::OnToolShortcutStrikeOut, true);
    addShortcut(QKeySequence(Qt::ALT + Qt::Key_S), &AddNewFeedDlg::OnStartWrite, true);
    // Made by hand, as close() returns a bool and does not fit the slot type of addShortcut.
    // Escape thereby sends a close event like the title bar's button, where QDialog's own answer
    // to the key is reject().
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &QWidget::close);
    addAction(escape);
}
