// The own-profile editor's form: a white scroll area with the picture and status row, the default
// profile's fields and the team list, and the Save button below it.
#include "ProfileEditWidget.h"

#include "ProfileEditParts.h"
#include "ProfileEditTeamList.h"
#include "common/foundation/EditionConfig.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinComboBox.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/WidgetLook.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const QColor Blue(0, 168, 255);

QLabel* MakeSectionLabel(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    SetWidgetFont(label, 9, true, true);
    SetWidgetColors(label, Blue, Qt::white);
    return label;
}

QSkinComboBox* MakeCombo(const QString& objectName, int width, QWidget* parent)
{
    auto* combo = new QSkinComboBox(parent);
    combo->setObjectName(objectName);
    combo->setFixedWidth(width);
    combo->setMinimumHeight(30);
    SetWidgetFont(combo, 9, false, true);
    return combo;
}

} // namespace

void ProfileEditWidget::BuildForm()
{
    setObjectName(QStringLiteral("ProfileEditWidget"));
    resize(540, 450);
    setMinimumSize(540, 450);
    setMaximumSize(540, 450);
    setWindowTitle(tr("Profile edit"));
    setMouseTracking(true);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 1, 0, 0);

    editScrollArea_ = new QScrollArea(this);
    editScrollArea_->setObjectName(QStringLiteral("editScrollArea_"));
    editScrollArea_->setFrameShape(QFrame::NoFrame);
    editScrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editScrollArea_->setWidgetResizable(true);
    scrollAreaContents_ = new QWidget;
    scrollAreaContents_->setObjectName(QStringLiteral("scrollAreaContents_"));
    scrollAreaContents_->setGeometry(0, 0, 539, 408);
    auto* verticalLayout_2 = new QVBoxLayout(scrollAreaContents_);
    verticalLayout_2->setSpacing(20);
    verticalLayout_2->setContentsMargins(0, 20, 0, 20);

    const ProfileHeadRow head = BuildProfileHeadRow(scrollAreaContents_);
    imageWidget_ = head.imageWidget;
    nameLabel_ = head.nameLabel;
    statusEdit_ = head.statusEdit;
    emojiButton_ = head.emojiButton;
    verticalLayout_2->addWidget(head.widget1);
    verticalLayout_2->addWidget(BuildDefaultRow(scrollAreaContents_));
    verticalLayout_2->addWidget(BuildTeamRow(scrollAreaContents_));
    editScrollArea_->setWidget(scrollAreaContents_);
    ApplyScrollBarStyle(editScrollArea_->verticalScrollBar());
    verticalLayout->addWidget(editScrollArea_);

    saveButton_ = MakeProfileFlatButton(tr("Save"), Qt::white, Blue, this);
    saveButton_->setObjectName(QStringLiteral("saveButton_"));
    saveButton_->setMinimumHeight(40);
    verticalLayout->addWidget(saveButton_);

    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &ProfileEditWidget::close);
    addAction(escape);

    picture_ = std::make_unique<ProfilePictureControl>(imageWidget_, [this] { return saving_; });
    for (QWidget* watched : {scrollAreaContents_, imageWidget_, static_cast<QWidget*>(saveButton_)})
        watched->installEventFilter(this);
    connect(saveButton_, &QSkinButton::clicked, this, &ProfileEditWidget::OnSaveButtonClicked);
    connect(emojiButton_, &QSkinButton::clicked, this, &ProfileEditWidget::OnEmojiPeek);
    connect(teamList_, &ProfileEditTeamList::sig_teamMoreButtonClicked, this,
            [this](qulonglong team, const QString&) { OnViewTeamButtonClicked(team); });
    ScaleWidgetTreeByDpi(this);
}

QWidget* ProfileEditWidget::BuildDefaultRow(QWidget* parent)
{
    auto* widget2 = new QWidget(parent);
    widget2->setObjectName(QStringLiteral("widget2_"));
    widget2->setFixedHeight(150);
    auto* horizontalLayout_4 = new QHBoxLayout(widget2);
    horizontalLayout_4->setSpacing(20);
    horizontalLayout_4->setContentsMargins(20, 0, 20, 0);
    auto* defaultWidget = new QWidget(widget2);
    defaultWidget->setObjectName(QStringLiteral("defaultWidget_"));
    defaultWidget->setMinimumWidth(80);
    auto* verticalLayout_3 = new QVBoxLayout(defaultWidget);
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setContentsMargins(0, 7, 0, 0);
    verticalLayout_3->addWidget(
        MakeSectionLabel(tr("Default profile"), QStringLiteral("defaultLabel_"), defaultWidget));
    verticalLayout_3->addStretch();
    horizontalLayout_4->addWidget(defaultWidget);

    auto* infoWidget = new QWidget(widget2);
    infoWidget->setObjectName(QStringLiteral("infoWidget_"));
    auto* form = new QFormLayout(infoWidget);
    form->setSpacing(6);
    form->setHorizontalSpacing(0);
    form->setVerticalSpacing(0);
    form->setContentsMargins(0, 0, 0, 0);
    label1_phone_edit_ = MakeProfilePhoneEdit(infoWidget);
    label1_phone_edit_->setObjectName(QStringLiteral("label1_phone_edit_"));
    label2_mobile_edit_ = MakeProfilePhoneEdit(infoWidget);
    label2_mobile_edit_->setObjectName(QStringLiteral("label2_mobile_edit_"));
    label3_email_ = new QLabel(infoWidget);
    label3_email_->setObjectName(QStringLiteral("label3_email_"));
    SetWidgetFont(label3_email_, 9, false, false);
    SetWidgetColors(label3_email_, Qt::black, Qt::white);
    auto* label4_widget = new QWidget(infoWidget);
    label4_widget->setObjectName(QStringLiteral("label4_widget_"));
    auto* horizontalLayout_7 = new QHBoxLayout(label4_widget);
    horizontalLayout_7->setSpacing(10);
    horizontalLayout_7->setContentsMargins(0, 0, 0, 0);
    combo_year_ = MakeCombo(QStringLiteral("combo_year_"), 90, label4_widget);
    combo_month_ = MakeCombo(QStringLiteral("combo_month_"), 70, label4_widget);
    combo_day_ = MakeCombo(QStringLiteral("combo_day_"), 70, label4_widget);
    for (QSkinComboBox* combo : {combo_year_, combo_month_, combo_day_})
        horizontalLayout_7->addWidget(combo);
    horizontalLayout_7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    const EditionConfig* edition = GetEditionConfig();
    combo_year_->setVisible(!edition || edition->ShowBirthYear());
    label4_ = MakeProfileCaption(tr("Birthday"), infoWidget);
    label4_->setObjectName(QStringLiteral("label4_"));
    const std::pair<QString, QWidget*> rows[] = {{tr("Work phone"), label1_phone_edit_},
                                                 {tr("Mobile phone"), label2_mobile_edit_},
                                                 {tr("Email"), label3_email_}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        form->setWidget(row, QFormLayout::LabelRole, MakeProfileCaption(caption, infoWidget));
        form->setWidget(row, QFormLayout::FieldRole, field);
        form->setItem(row + 1, QFormLayout::FieldRole,
                      new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed));
        row += 2;
    }
    form->setWidget(row, QFormLayout::LabelRole, label4_);
    form->setWidget(row, QFormLayout::FieldRole, label4_widget);
    horizontalLayout_4->addWidget(infoWidget);
    return widget2;
}

QWidget* ProfileEditWidget::BuildTeamRow(QWidget* parent)
{
    auto* widget3 = new QWidget(parent);
    widget3->setObjectName(QStringLiteral("widget3_"));
    auto* horizontalLayout_2 = new QHBoxLayout(widget3);
    horizontalLayout_2->setSpacing(20);
    horizontalLayout_2->setContentsMargins(20, 0, 20, 0);
    auto* teamWidget = new QWidget(widget3);
    teamWidget->setObjectName(QStringLiteral("teamWidget_"));
    teamWidget->setFixedWidth(80);
    auto* verticalLayout_5 = new QVBoxLayout(teamWidget);
    verticalLayout_5->setSpacing(6);
    verticalLayout_5->setContentsMargins(0, 20, 0, 0);
    teamLabel_ = MakeSectionLabel(tr("Team profile"), QStringLiteral("teamLabel_"), teamWidget);
    verticalLayout_5->addWidget(teamLabel_);
    verticalLayout_5->addStretch();
    horizontalLayout_2->addWidget(teamWidget, 0, Qt::AlignTop);
    teamList_ = new ProfileEditTeamList(widget3);
    teamList_->setObjectName(QStringLiteral("teamList_"));
    teamList_->setMinimumHeight(60);
    teamList_->setFrameShape(QFrame::NoFrame);
    horizontalLayout_2->addWidget(teamList_);
    return widget3;
}
