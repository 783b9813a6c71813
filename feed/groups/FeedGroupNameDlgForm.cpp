// The form of the create-group dialog.
#include "FeedGroupNameDlg.h"

#include "GroupCoverArea.h"

#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinComboBox.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"
#include "directory/JoinList.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kLineColour = QStringLiteral("color: #DBDBDB");

QFrame* MakeLine(QWidget* parent, const char* name, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(kLineColour);
    if (shape == QFrame::VLine)
        line->setMaximumWidth(1);
    else
        line->setMaximumHeight(1);
    return line;
}

QWidget* MakeWidget(QWidget* parent, const char* name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A skinned round button: slices, point size, text colour and the image.
void SkinButton(QSkinButton* button, const QString& image, int cap, int pointSize, const QColor& text)
{
    button->SetImage(LoadPixmap(image), false);
    button->leftWidth = cap;
    button->middleWidth = 1;
    button->rightWidth = cap;
    button->pointSize = pointSize;
    if (text.isValid())
        button->textColor = text;
}

} // namespace

void FeedGroupNameDlg::BuildForm()
{
    setObjectName(QStringLiteral("FeedGroupNameDlg"));
    resize(622, 401);
    setStyleSheet(QStringLiteral("background-color: white"));
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Create a group"));

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* upper = MakeWidget(this, "widget");
    QWidget* buttons = MakeWidget(this, "widget_2");
    outer->addWidget(upper, 400);
    outer->addWidget(MakeLine(this, "line_2", QFrame::HLine), 1);
    outer->addWidget(buttons, 30);

    auto* columns = new QHBoxLayout(upper);
    columns->setObjectName(QStringLiteral("horizontalLayout_2"));
    columns->setSpacing(0);
    columns->setContentsMargins(0, 0, 0, 0);
    QWidget* input = MakeWidget(upper, "inputWidget_");
    input->setMinimumSize(280, 340);
    QWidget* members = MakeWidget(upper, "memberWidget_");
    members->setMinimumHeight(200);
    columns->addWidget(input, 280);
    columns->addWidget(MakeLine(upper, "line", QFrame::VLine), 1);
    columns->addWidget(members, 280);

    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    inputLayout->setSpacing(10);
    inputLayout->setContentsMargins(20, 20, 20, 20);
    imageWidget_ = MakeWidget(input, "imageWidget_");
    imageWidget_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    imageWidget_->setMinimumSize(240, 90);
    teamComboBox_ = new QSkinComboBox(input);
    teamComboBox_->setObjectName(QStringLiteral("teamComboBox_"));
    teamComboBox_->setMinimumSize(240, 30);
    teamComboBox_->setMaximumHeight(30);
    inputEdit_ = new QLineEdit(input);
    inputEdit_->setObjectName(QStringLiteral("inputEdit_"));
    inputEdit_->setFrame(false);
    inputEdit_->setMinimumSize(240, 30);
    inputEdit_->setMaximumHeight(30);
    inputLayout->addStretch();
    inputLayout->addWidget(imageWidget_);
    inputLayout->addWidget(teamComboBox_);
    inputLayout->addWidget(inputEdit_);
    inputLayout->addStretch();

    auto* memberLayout = new QVBoxLayout(members);
    memberLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    memberLayout->setSpacing(0);
    memberLayout->setContentsMargins(0, 0, 0, 0);
    QWidget* join = MakeWidget(members, "joinWidget_");
    join->setMinimumHeight(50);
    auto* joinLayout = new QHBoxLayout(join);
    joinLayout->setObjectName(QStringLiteral("horizontalLayout"));
    joinLayout->setSpacing(6);
    joinLayout->setContentsMargins(20, 0, 20, 0);
    joinLabel_ = new QLabel(join);
    joinLabel_->setObjectName(QStringLiteral("joinLabel_"));
    joinButton_ = new QSkinButton(join);
    joinButton_->setObjectName(QStringLiteral("joinButton_"));
    joinButton_->setFixedSize(90, 30);
    joinButton_->setText(tr("Invite"));
    joinLayout->addWidget(joinLabel_);
    joinLayout->addWidget(joinButton_);
    auto* hint = new QLabel(members);
    hint->setObjectName(QStringLiteral("label"));
    hint->setMargin(5);
    hint->setText(QStringLiteral("<span style=\"color:#a5a5a5;\">%1</span>")
                      .arg(tr("Only group members can see the feed.").toHtmlEscaped()));
    joinList_ = new JoinList(members);
    joinList_->setObjectName(QStringLiteral("joinList_"));
    memberLayout->addWidget(join);
    memberLayout->addWidget(MakeLine(members, "line_3", QFrame::HLine));
    memberLayout->addWidget(hint);
    memberLayout->addWidget(joinList_);

    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttonLayout->setSpacing(6);
    makeButton_ = new QSkinButton(buttons);
    makeButton_->setObjectName(QStringLiteral("makeButton_"));
    makeButton_->setMinimumSize(150, 40);
    makeButton_->setText(tr("Complete"));
    cancelButton_ = new QSkinButton(buttons);
    cancelButton_->setObjectName(QStringLiteral("cancelButton_"));
    cancelButton_->setMinimumSize(150, 40);
    cancelButton_->setText(tr("Cancel"));
    buttonLayout->addStretch();
    buttonLayout->addWidget(makeButton_);
    buttonLayout->addWidget(cancelButton_);
    buttonLayout->addStretch();

    SetWidgetFont(joinLabel_, 10, true, false);
    joinLabel_->installEventFilter(this);
    SetWidgetColors(makeButton_, Qt::white, QColor(0, 168, 255));
    SetWidgetFont(makeButton_, 10, true, false);
    SkinButton(makeButton_, QStringLiteral(":/Norvane/image/btn_round_blue.png"), 20, 10, Qt::white);
    SkinButton(cancelButton_, QStringLiteral(":/Norvane/image/btn_round_white.png"), 20, 10, Qt::black);
    SkinButton(joinButton_, QStringLiteral(":/Norvane/image/btn_round_white_s.png"), 15, 10, QColor());
    inputEdit_->setPlaceholderText(tr("Input GroupFeed Name."));
    SetLineEditStyle(inputEdit_, QStringLiteral("242,242,242"), 10, 5, 10, 5);
    cover_ = new GroupCoverArea(imageWidget_, QStringLiteral(":/Norvane/image/btn_close.png"));
    connect(cover_, &GroupCoverArea::sig_RemoveClicked, this, [this] {
        coverPath_.clear();
        cover_->SetPicture(QPixmap());
    });
    connect(cover_, &GroupCoverArea::sig_PictureChosen, this, [this](const QString& path) { coverPath_ = path; });
    joinList_->setMouseTracking(true);
    joinList_->setDragEnabled(false);

    connect(makeButton_, &QPushButton::clicked, this, &FeedGroupNameDlg::OnMakeButtonClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(joinButton_, &QPushButton::clicked, this, &FeedGroupNameDlg::OnJoinButtonClicked);
    connect(joinList_, &JoinList::sig_XRectClicked, this, &FeedGroupNameDlg::OnJoinItemRemoveClicked);
    connect(teamComboBox_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FeedGroupNameDlg::OnTeamComboChanged);
}
