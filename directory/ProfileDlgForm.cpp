// The card's form: a white left column with the picture and the buttons, a grey right column with
// the name, the status message and the grid of profile values.
#include "ProfileDlg.h"

#include "common/foundation/EditionConfig.h"
#include "common/session/TeamPool.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const QColor Grey242(242, 242, 242);
const QColor CaptionGrey(165, 165, 165);
const QColor StatusGrey(75, 75, 75);
constexpr int FirstCustomRow = 9;

} // namespace

ProfileDlg::ProfileDlg(quint64 team, quint64 user, QWidget* parent)
    : QDialog(parent)
    , MainEventFilter(parent, this)
    , defaultPicture_(QStringLiteral(":/Norvane/image/img_profile.png"))
{
    profile_.team = team;
    profile_.index = user;
    if (const team_info* known = TeamPool::GetInstance()->FindTeam(team))
        profile_.team_name = known->name;
    BuildForm();
}

ProfileDlg::~ProfileDlg()
{
    CloseViewer();
}

void ProfileDlg::BuildForm()
{
    setObjectName(QStringLiteral("ProfileDlg"));
    resize(646, 430);
    setMinimumSize(600, 430);
    setMaximumHeight(430);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("ProfileCaption"));

    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    leftWidget_ = new QWidget(this);
    leftWidget_->setObjectName(QStringLiteral("leftWidget_"));
    leftWidget_->setFixedWidth(240);
    auto* verticalLayout_2 = new QVBoxLayout(leftWidget_);
    verticalLayout_2->setSpacing(20);
    verticalLayout_2->setContentsMargins(20, 20, 20, 20);
    verticalLayout_2->addItem(new QSpacerItem(20, 70, QSizePolicy::Minimum, QSizePolicy::Expanding));
    imageWidget_ = new QWidget(leftWidget_);
    imageWidget_->setObjectName(QStringLiteral("imageWidget_"));
    imageWidget_->setFixedHeight(80);
    imageWidget_->setMouseTracking(true);
    verticalLayout_2->addWidget(imageWidget_);
    buttonWidget_ = new QWidget(leftWidget_);
    buttonWidget_->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget_->setFixedHeight(70);
    auto* horizontalLayout_2 = new QHBoxLayout(buttonWidget_);
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    editButton_ = new QSkinButton(buttonWidget_);
    chattingButton_ = new QSkinButton(buttonWidget_);
    personalButton_ = new QSkinButton(buttonWidget_);
    editButton_->setObjectName(QStringLiteral("editButton_"));
    chattingButton_->setObjectName(QStringLiteral("chattingButton_"));
    personalButton_->setObjectName(QStringLiteral("personalButton_"));
    for (QSkinButton* button : {editButton_, chattingButton_, personalButton_})
        horizontalLayout_2->addWidget(button);
    verticalLayout_2->addWidget(buttonWidget_);
    verticalLayout_2->addItem(new QSpacerItem(20, 70, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addWidget(leftWidget_);

    rightWidget_ = new QWidget(this);
    rightWidget_->setObjectName(QStringLiteral("rightWidget_"));
    auto* verticalLayout = new QVBoxLayout(rightWidget_);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(20, 20, 10, 20);
    label_name_ = new QLabel(rightWidget_);
    label_name_->setObjectName(QStringLiteral("label_name_"));
    label_name_->setFixedHeight(30);
    label_name_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetWidgetFont(label_name_, 12, true, true);
    SetWidgetColors(label_name_, Qt::black, Grey242);
    verticalLayout->addWidget(label_name_);
    label_status_ = new QLabel(rightWidget_);
    label_status_->setObjectName(QStringLiteral("label_status_"));
    label_status_->setFixedHeight(20);
    label_status_->setMouseTracking(true);
    SetWidgetFont(label_status_, 9, false, true);
    SetWidgetColors(label_status_, StatusGrey, Grey242);
    verticalLayout->addWidget(label_status_);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    infoWidget_ = new QWidget(rightWidget_);
    infoWidget_->setObjectName(QStringLiteral("infoWidget_"));
    infoWidget_->setMinimumHeight(210);
    infoWidget_->setMaximumHeight(380);
    gridLayout_ = new QGridLayout(infoWidget_);
    gridLayout_->setSpacing(6);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(infoWidget_);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addWidget(rightWidget_);

    label2_position_ = AddInfoRow(2, QStringLiteral("label2_position_"), tr("Position"));
    label1_rank_ = AddInfoRow(3, QStringLiteral("label1_rank_"), tr("Rank"));
    AddInfoRow(4, QString(), tr("Department"));
    label3_department_edit_ = new QLineEdit(infoWidget_);
    label3_department_edit_->setObjectName(QStringLiteral("label3_department_edit_"));
    label3_department_edit_->setReadOnly(true);
    label3_department_edit_->setFrame(false);
    label3_department_edit_->setFixedHeight(20);
    SetWidgetFont(label3_department_edit_, 9, false, true);
    SetLineEditStyle(label3_department_edit_, QStringLiteral("242,242,242"), 0, 0, 0, 0);
    gridLayout_->addWidget(label3_department_edit_, 4, 1);
    label4_phone_ = AddInfoRow(5, QStringLiteral("label4_phone_"), tr("DirectPhone"));
    label5_mobile_ = AddInfoRow(6, QStringLiteral("label5_mobile_"), tr("CellPhone"));
    label6_email_ = AddInfoRow(7, QStringLiteral("label6_email_"), tr("Email"));
    label7_birthday_ = AddInfoRow(8, QStringLiteral("label7_birthday_"), tr("Birthdate"));
    const QString customCaptions[5] = {tr("Absence"), tr("Supporter"), tr("Supporter rank"), tr("Supporter Hotline"),
                                       tr("Work Type")};
    const EditionConfig* edition = GetEditionConfig();
    const bool withCustomer = edition && edition->customProfileEnabled;
    for (int i = 0; i < 5; ++i) {
        customLabels_[i] = AddInfoRow(FirstCustomRow + i, QStringLiteral("label%1_text_").arg(8 + i),
                                      withCustomer ? customCaptions[i] : QString());
        customCaptions_[i] = qobject_cast<QLabel*>(gridLayout_->itemAtPosition(FirstCustomRow + i, 0)->widget());
        customCaptions_[i]->setMinimumWidth(0);
        customCaptions_[i]->setMaximumWidth(QWIDGETSIZE_MAX);
        customLabels_[i]->setText(tr("Loading..."));
    }

    for (QObject* watched : {static_cast<QObject*>(imageWidget_), static_cast<QObject*>(rightWidget_),
                             static_cast<QObject*>(label_status_)})
        watched->installEventFilter(this);
    for (QLabel* value :
         {label2_position_, label1_rank_, label4_phone_, label5_mobile_, label6_email_, label7_birthday_})
        value->installEventFilter(this);

    SetUpButton(editButton_, 0, tr("Edit Profile"));
    SetUpButton(chattingButton_, 31, tr("OneByOne Talk"));
    SetUpButton(personalButton_, 62, tr("PersonalPage"));
    connect(editButton_, &QSkinButton::clicked, this, &ProfileDlg::OnEditButtonClicked);
    connect(chattingButton_, &QSkinButton::clicked, this, &ProfileDlg::OnChattingButtonClicked);
    connect(personalButton_, &QSkinButton::clicked, this, &ProfileDlg::OnPersonalButtonClicked);

    if (!withCustomer) {
        for (int i = 0; i < 5; ++i) {
            customLabels_[i]->hide();
            customCaptions_[i]->hide();
        }
        infoWidget_->setFixedHeight(ScaleByDpi(210));
        infoWidget_->resize(infoWidget_->width(), ScaleByDpi(210));
        setFixedHeight(ScaleByDpi(360));
        resize(width(), ScaleByDpi(360));
    }

    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &ProfileDlg::close);
    addAction(escape);
    ScaleWidgetTreeByDpi(this);
}

// A caption in column 0 and a value label in column 1 of the grid; returns the value label.
QLabel* ProfileDlg::AddInfoRow(int row, const QString& objectName, const QString& caption)
{
    auto* captionLabel = new QLabel(caption, infoWidget_);
    // Captions are numbered after their row, except that position and rank trade places.
    captionLabel->setObjectName(QStringLiteral("label%1_").arg(row == 2 ? 2 : row == 3 ? 1 : row - 1));
    captionLabel->setFixedSize(80, 20);
    SetWidgetFont(captionLabel, 8, false, true);
    SetWidgetColors(captionLabel, CaptionGrey, Grey242);
    gridLayout_->addWidget(captionLabel, row, 0);
    if (objectName.isEmpty())
        return nullptr;
    auto* value = new QLabel(infoWidget_);
    value->setObjectName(objectName);
    value->setFixedHeight(20);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setMouseTracking(true);
    SetWidgetFont(value, 9, false, true);
    SetWidgetColors(value, Qt::black, Grey242);
    gridLayout_->addWidget(value, row, 1);
    return value;
}

void ProfileDlg::SetUpButton(QSkinButton* button, int skinY, const QString& text)
{
    button->setText(text);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setAutoDefault(false);
    button->SetImage(LoadPixmapRect(QStringLiteral(":/Norvane/image/btn_profile.png"), 0, skinY, 123, 30), false);
    button->imageWidth = ScaleByDpi(30);
    button->imageHeight = ScaleByDpi(30);
    button->imageX = ScaleByDpi(35);
    button->imageY = ScaleByDpi(2);
    button->bold = true;
    button->pointSize = 8;
    button->textColor = Qt::black;
    button->disabledTextColor = Qt::gray;
    button->textY = ScaleByDpi(13);
    button->hide();
}
