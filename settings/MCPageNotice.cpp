/*
 * Builds the notification settings form, fills it from the user's configuration and writes each
 * change back as soon as a control is used. The constructor creates the controls, sets their
 * states and only then connects them, so that loading saves nothing. Check boxes go through
 * SaveFlag; the idle time and the popup animation are written first and then passed to Kept with a
 * function that restores the old value and the control showing it. A new idle time is also handed
 * to the running shell, so it counts without a restart.
 */
#include "MCPageNotice.h"

#include "MCPageForm.h"

#include "common/foundation/UserConfig.h"
#include "common/session/ShellServices.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinCheckButton.h"
#include "common/widgets/QSkinComboItemDelegate.h"
#include "common/widgets/QSkinRadioButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// The main window counts the PC as idle once more seconds than this pass without input.
qint64 IdleThresholdSeconds(int minutes)
{
    // The comparison is "more than", so one second is taken off: 5 minutes give 299, and the PC
    // counts as idle from the 300th second. The widening to qint64 comes before the
    // multiplication, which therefore cannot overflow an int.
    return qint64(minutes) * 60 - 1;
}

} // namespace

// The order matters: the controls exist only after BuildForm, and each takes its stored value
// before its signal is connected. For the buttons this is mere habit, as setChecked does not emit
// clicked, but the combo box emits currentIndexChanged for changes made by code too.
MCPageNotice::MCPageNotice(QWidget* parent, SettingsPrompts* prompts)
    : MCPage(parent, prompts)
    , arrow_(LoadPixmapRect(QStringLiteral(":/Norvane/image/icon_dropbox.png"), 0, 0, 0, 0))
{
    BuildForm();
    const UserConfig* user = GetUserConfig();
    soundMsgCheck_->setChecked(user->GetMessageSoundOn());
    connect(soundMsgCheck_, &QAbstractButton::clicked, this, &MCPageNotice::OnMsgSoundOnCheckClicked);
    notiPCStatusCheck_->setChecked(user->GetNotifyPCStatus());
    connect(notiPCStatusCheck_, &QAbstractButton::clicked, this, &MCPageNotice::OnNotifyPCStatusCheckClicked);

    // QT_TR_NOOP only marks the texts for translation; tr() looks them up when the items are
    // added. The minutes travel as the item's data, so the slot never has to read a number out of
    // a translated text.
    const std::pair<const char*, int> items[] = {
        {QT_TR_NOOP("1min"), 1}, {QT_TR_NOOP("3min"), 3}, {QT_TR_NOOP("5min"), 5}, {QT_TR_NOOP("10min"), 10}};
    for (const auto& [text, minutes] : items)
        alertSystemIdleCombo_->addItem(tr(text), minutes);
    FitFlatCombo(alertSystemIdleCombo_);
    alertSystemIdleCombo_->setItemDelegate(new QSkinComboItemDelegate(alertSystemIdleCombo_));
    // Filling the empty box and selecting the stored time both change the current index. Were the
    // slot connected before this, opening the settings would write the idle time back, starting
    // with the first item's 1 minute.
    SelectComboData(alertSystemIdleCombo_, user->GetSystemIdleCheckMin());
    connect(alertSystemIdleCombo_, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MCPageNotice::OnSystemIdleComboIndexChanged);
    // From here on eventFilter paints the box, using the arrow picture loaded in the initializer
    // list.
    alertSystemIdleCombo_->installEventFilter(this);

    (user->GetPushAnimation() != 0 ? animation2Button_ : animation1Button_)->setChecked(true);
    // Checking one of the two buttons above is enough, because their group is exclusive. A stored
    // value of 0 means the basic animation and any other value the second one.
    connect(animation1Button_, &QAbstractButton::clicked, this, &MCPageNotice::OnAnimation1);
    connect(animation2Button_, &QAbstractButton::clicked, this, &MCPageNotice::OnAnimation2);

    showFeedCheck_->setChecked(user->GetPushFeedContents());
    showChattingCheck_->setChecked(user->GetPushChattingContents());
    connect(showFeedCheck_, &QAbstractButton::clicked, this, &MCPageNotice::OnShowFeedCheck);
    connect(showChattingCheck_, &QAbstractButton::clicked, this, &MCPageNotice::OnShowChattingCheck);
}

// Creates the controls and lays them out row by row without reading any setting. A row given
// nullptr as its label continues the setting above it, as the idle time box does under its
// explanatory text.
void MCPageNotice::BuildForm()
{
    setObjectName(QStringLiteral("MCPageNotice"));
    // The selector matches by object name, so it has to change together with the name set above.
    setStyleSheet(QStringLiteral("QDialog#MCPageNotice{ background-color: rgb(255, 255, 255); }"));
    MCPageForm form(this);

    soundMsgCheck_ = form.Field<QSkinCheckButton>("soundMsgCheck_", tr("Sound on"));
    soundMsgCheck_->setMinimumSize(250, 25);
    form.Row(form.Label("soundLabel_", tr("Sound")), soundMsgCheck_);
    form.Gap(QFormLayout::LabelRole, 20);

    auto* mobileText = form.Field<QLabel>("alertMobileLabel_", tr("Send a mobile notifications if inactive for"));
    mobileText->setMinimumSize(250, 25);
    form.Row(form.Label("alertLabel_", tr("Mobile notification")), mobileText);
    alertSystemIdleCombo_ = new QComboBox(this);
    alertSystemIdleCombo_->setObjectName(QStringLiteral("alertSystemIdleCombo_"));
    alertSystemIdleCombo_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form.Row(nullptr, alertSystemIdleCombo_);
    form.Gap(QFormLayout::FieldRole, 3);
    notiPCStatusCheck_ =
        form.Field<QSkinCheckButton>("notiPCStatusCheck_", tr("Receive notification from PC when switching state."));
    form.Row(nullptr, notiPCStatusCheck_);
    form.Gap(QFormLayout::LabelRole, 20);

    form.Row(form.Label("pushWidgetLabel_", tr("Notification Window"), 0), nullptr);
    form.Gap(QFormLayout::LabelRole, 13);

    // The two radio buttons share one form row, so they sit in a widget of their own with a
    // horizontal layout.
    auto* animationWidget = new QWidget(this);
    animationWidget->setObjectName(QStringLiteral("animationWidget_"));
    auto* animationLayout = new QHBoxLayout(animationWidget);
    animationLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    animationLayout->setSpacing(30);
    animationLayout->setContentsMargins(0, 0, 0, 0);
    animation1Button_ = form.Field<QSkinRadioButton>("animation1Button_", tr("basic"));
    animation1Button_->setFixedWidth(100);
    animation2Button_ = form.Field<QSkinRadioButton>("animation2Button_", tr("Action"));
    animationLayout->addWidget(animation1Button_);
    animationLayout->addWidget(animation2Button_);
    // The group makes the choice exclusive: checking one button unchecks the other. Both the
    // constructor and the undo in SetAnimation rely on this and only ever check a button.
    auto* animationGroup = new QButtonGroup(this);
    animationGroup->setObjectName(QStringLiteral("animationButtonGroup_"));
    animationGroup->addButton(animation1Button_);
    animationGroup->addButton(animation2Button_);
    form.Row(form.Label("animationLabel_", tr("Animation")), animationWidget);
    form.Gap(QFormLayout::LabelRole, 13);

    showFeedCheck_ = form.Field<QSkinCheckButton>("showFeedCheck_", tr("View"));
    form.Row(form.Label("showFeedLabel_", tr("Groupfeed notification")), showFeedCheck_);
    form.Gap(QFormLayout::LabelRole, 13);
    showChattingCheck_ = form.Field<QSkinCheckButton>("showChattingCheck_", tr("View"));
    form.Row(form.Label("showChattingLabel_", tr("Chat notification")), showChattingCheck_);
    form.End();
}

bool MCPageNotice::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true for the paint event keeps QComboBox from drawing itself over the flat look.
    // Every other event is passed on, so the mouse, the keyboard and the drop-down list work as
    // usual.
    if (watched == alertSystemIdleCombo_ && event->type() == QEvent::Paint) {
        PaintFlatCombo(alertSystemIdleCombo_, arrow_);
        return true;
    }
    return false;
}

void MCPageNotice::OnMsgSoundOnCheckClicked()
{
    // By the time clicked arrives the box has already toggled, so the control handed to SaveFlag
    // carries the new state.
    SaveFlag(GetUserConfig(), &UserConfig::SetMessageSoundOn, soundMsgCheck_);
}

void MCPageNotice::OnNotifyPCStatusCheckClicked()
{
    SaveFlag(GetUserConfig(), &UserConfig::SetNotifyPCStatus, notiPCStatusCheck_);
}

// The main window's next idle check already uses the new time.
void MCPageNotice::OnSystemIdleComboIndexChanged(int index)
{
    UserConfig* user = GetUserConfig();
    const int before = user->GetSystemIdleCheckMin();
    // An index of -1 or an item without data reads as 0 here. It becomes 1 minute, since 0 would
    // give a threshold of -1 second and the PC would count as idle all the time.
    int minutes = alertSystemIdleCombo_->itemData(index, Qt::UserRole).toInt();
    if (minutes == 0)
        minutes = 1;
    user->SetSystemIdleCheckMin(minutes);
    // The undo puts back both the stored minutes and the selected item. The signals are blocked
    // while it does so; otherwise selecting the old item would enter this slot again and start
    // another save. When Kept returns false the shell keeps its present threshold.
    if (!Kept(user, [=] {
            user->SetSystemIdleCheckMin(before);
            const QSignalBlocker quiet(alertSystemIdleCombo_);
            SelectComboData(alertSystemIdleCombo_, before);
        }))
        return;
    // Reached only for a kept value: choosing "3min" hands 179 seconds to the shell. Without a
    // shell the value is just stored.
    if (ShellServices* shell = ShellServices::GetInstance())
        shell->SetIdleThreshold(IdleThresholdSeconds(minutes));
}

void MCPageNotice::OnAnimation1()
{
    SetAnimation(0);
}

void MCPageNotice::OnAnimation2()
{
    SetAnimation(1);
}

void MCPageNotice::SetAnimation(int animation)
{
    // The clicked button is already checked when this runs, so the undo has to check the former
    // one again besides restoring the number. That does not emit clicked, so SetAnimation is not
    // entered a second time.
    UserConfig* user = GetUserConfig();
    const int before = user->GetPushAnimation();
    user->SetPushAnimation(animation);
    Kept(user, [=] {
        user->SetPushAnimation(before);
        (before != 0 ? animation2Button_ : animation1Button_)->setChecked(true);
    });
}

void MCPageNotice::OnShowFeedCheck()
{
    SaveFlag(GetUserConfig(), &UserConfig::SetPushFeedContents, showFeedCheck_);
}

void MCPageNotice::OnShowChattingCheck()
{
    SaveFlag(GetUserConfig(), &UserConfig::SetPushChattingContents, showChattingCheck_);
}
