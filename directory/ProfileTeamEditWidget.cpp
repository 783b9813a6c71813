/*
 * Builds the page, fetches the member's profile for one team on the first show, and sends edits or
 * a reset through api_. Answers come to static callbacks that get the page as their context; the
 * profile goes into record_, from there into the form, and then starts the picture load. The event
 * filter hands the picture widget's events to picture_ and paints the three flat buttons. Save,
 * reset, back and the picture buttons all check saving_, so they do nothing between StartSaving
 * and StopSaving. A successful save or reset first emits its own signal and then
 * sig_prevButtonClicked.
 */
#include "ProfileTeamEditWidget.h"

#include "DepartmentDlg.h"
#include "ProfileBirthday.h"
#include "ProfileEditParts.h"
#include "api/ApiCallbackCast.h"
#include "common/foundation/EditionConfig.h"
#include "common/foundation/Log.h"
#include "common/session/TeamPool.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/WidgetLook.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpacerItem>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

const QColor Grey242(242, 242, 242);
const QColor Blue(0, 168, 255);
constexpr int PictureSize = 1024;

QLabel* MakeValueLabel(QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    SetWidgetFont(label, 9, false, true);
    SetWidgetColors(label, Qt::black, Qt::white);
    return label;
}

// Fills two form rows, the caption with its value at row and a spacer 6 high at row + 1. A caller
// must therefore leave the next number free: the entry at 0 takes 0 and 1, so the next one starts
// at 2.
void AddFormRow(QFormLayout* form, int row, QLabel* caption, QWidget* value)
{
    form->setWidget(row, QFormLayout::LabelRole, caption);
    form->setWidget(row, QFormLayout::FieldRole, value);
    form->setItem(row + 1, QFormLayout::FieldRole, new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed));
}

} // namespace

ProfileTeamEditWidget::ProfileTeamEditWidget(qulonglong team, qulonglong user, QWidget* parent)
    : QWidget(parent)
    , backArrow_(LoadPixmap(QStringLiteral(":/Norvane/image/btn_back.png")))
{
    record_.index = user;
    record_.team = team;
    // The name is kept because RequestUserTeam sends it along and the answer's handler reads it
    // back; for a team the pool does not know it stays as record_ was created.
    if (const team_info* known = TeamPool::GetInstance()->FindTeam(team))
        record_.team_name = known->name;
    // The form is built without any request, which waits for the first show.
    BuildForm();
}

ProfileTeamEditWidget::~ProfileTeamEditWidget()
{
    // The page can be destroyed while a save is outstanding; without this the wait cursor would
    // stay set, as no StopSaving follows.
    if (waitCursor_.IsSet())
        waitCursor_.Restore();
    // The popup may be gone already; the QPointer is null then and nothing is closed.
    if (emojiPopup_)
        emojiPopup_->close();
}

void ProfileTeamEditWidget::BuildForm()
{
    setObjectName(QStringLiteral("ProfileTeamEditWidget"));
    setWindowTitle(QStringLiteral("ProfileTeamEditWidget"));
    setFixedSize(540, 450);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(10);
    // The margin of 1 keeps the children off the top pixel row, where paintEvent draws the upper
    // frame line.
    verticalLayout->setContentsMargins(0, 1, 0, 0);

    prevButton_ = MakeProfileFlatButton(tr("Edit profile"), Qt::black, Grey242, this);
    prevButton_->setObjectName(QStringLiteral("prevButton_"));
    prevButton_->setMinimumSize(540, 40);
    prevButton_->setFixedHeight(40);
    verticalLayout->addWidget(prevButton_);

    const ProfileHeadRow head = BuildProfileHeadRow(this);
    imageWidget_ = head.imageWidget;
    nameLabel_ = head.nameLabel;
    // This text and those given to the labels below are placeholders, shown until
    // UpdateProfileFields writes the record's values.
    nameLabel_->setText(tr("Name"));
    statusEdit_ = head.statusEdit;
    emojiButton_ = head.emojiButton;
    verticalLayout->addWidget(head.widget1);

    auto* widget2 = new QWidget(this);
    widget2->setObjectName(QStringLiteral("widget2_"));
    widget2->setMaximumHeight(260);
    auto* horizontalLayout_4 = new QHBoxLayout(widget2);
    horizontalLayout_4->setSpacing(20);
    horizontalLayout_4->setContentsMargins(20, 0, 20, 0);
    auto* defaultLabel = new QLabel(widget2);
    defaultLabel->setObjectName(QStringLiteral("defaultLabel_"));
    defaultLabel->setFixedWidth(80);
    SetWidgetFont(defaultLabel, 9, true, true);
    SetWidgetColors(defaultLabel, Blue, Qt::white);
    horizontalLayout_4->addWidget(defaultLabel);
    auto* infoWidget = new QWidget(widget2);
    infoWidget->setObjectName(QStringLiteral("infoWidget_"));
    auto* form = new QFormLayout(infoWidget);
    form->setSpacing(6);
    form->setContentsMargins(0, 0, 0, 0);
    label2_position_ = MakeValueLabel(infoWidget, QStringLiteral("label2_position_"));
    label2_position_->setText(tr("Intern"));
    label1_rank_ = MakeValueLabel(infoWidget, QStringLiteral("label1_rank_"));
    label1_rank_->setText(tr("Intern"));
    label3_department_edit_ = new QLineEdit(infoWidget);
    label3_department_edit_->setObjectName(QStringLiteral("label3_department_edit_"));
    label3_department_edit_->setMaximumHeight(30);
    label3_department_edit_->setFrame(false);
    // The department is for display: OnSaveButtonClicked does not pass this field to
    // ReadProfileSave.
    label3_department_edit_->setReadOnly(true);
    SetWidgetFont(label3_department_edit_, 9, false, true);
    label4_phone_edit_ = MakeProfilePhoneEdit(infoWidget);
    label4_phone_edit_->setObjectName(QStringLiteral("label4_phone_edit_"));
    label5_mobile_edit_ = MakeProfilePhoneEdit(infoWidget);
    label5_mobile_edit_->setObjectName(QStringLiteral("label5_mobile_edit_"));
    label6_email_ = MakeValueLabel(infoWidget, QStringLiteral("label6_email_"));
    label6_email_->setText(QStringLiteral("name@example.com"));
    label7_birthday_ = MakeValueLabel(infoWidget, QStringLiteral("label7_birthday_"));
    AddFormRow(form, 0, MakeProfileCaption(tr("Duty"), infoWidget), label2_position_);
    AddFormRow(form, 2, MakeProfileCaption(tr("Rank"), infoWidget), label1_rank_);
    AddFormRow(form, 6, MakeProfileCaption(tr("Department"), infoWidget), label3_department_edit_);
    AddFormRow(form, 8, MakeProfileCaption(tr("Work phone"), infoWidget), label4_phone_edit_);
    AddFormRow(form, 10, MakeProfileCaption(tr("Mobile phone"), infoWidget), label5_mobile_edit_);
    AddFormRow(form, 12, MakeProfileCaption(tr("Email"), infoWidget), label6_email_);
    AddFormRow(form, 14, MakeProfileCaption(tr("Birthday"), infoWidget), label7_birthday_);
    horizontalLayout_4->addWidget(infoWidget);
    verticalLayout->addWidget(widget2);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* buttonWidget = new QWidget(this);
    buttonWidget->setObjectName(QStringLiteral("buttonWidget_"));
    buttonWidget->setFixedHeight(40);
    auto* horizontalLayout_2 = new QHBoxLayout(buttonWidget);
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    initButton_ = MakeProfileFlatButton(tr("Initialize To Default Profile"), Blue, Grey242, buttonWidget);
    initButton_->setObjectName(QStringLiteral("initButton_"));
    initButton_->setFixedHeight(40);
    saveButton_ = MakeProfileFlatButton(tr("Save"), Qt::white, Blue, buttonWidget);
    saveButton_->setObjectName(QStringLiteral("saveButton_"));
    saveButton_->setFixedHeight(40);
    horizontalLayout_2->addWidget(initButton_);
    horizontalLayout_2->addWidget(saveButton_);
    verticalLayout->addWidget(buttonWidget);

    // The control must exist before the event filter is installed below, because eventFilter
    // dereferences picture_ for each event of the image widget. The lambda reads saving_ at the
    // moment of a click, and capturing this holds because the page owns the control.
    picture_ = std::make_unique<ProfilePictureControl>(imageWidget_, [this] { return saving_; });
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (QWidget* watched : {imageWidget_, static_cast<QWidget*>(prevButton_), static_cast<QWidget*>(initButton_),
                             static_cast<QWidget*>(saveButton_)})
        watched->installEventFilter(this);
    connect(emojiButton_, &QSkinButton::clicked, this, &ProfileTeamEditWidget::OnEmojiPeek);
    connect(prevButton_, &QSkinButton::clicked, this, &ProfileTeamEditWidget::OnPrevButtonClicked);
    connect(initButton_, &QSkinButton::clicked, this, &ProfileTeamEditWidget::OnInitButtonClicked);
    connect(saveButton_, &QSkinButton::clicked, this, &ProfileTeamEditWidget::OnSaveButtonClicked);
    // Comes last, when every widget of the form exists; the sizes set above are plain, unscaled
    // numbers.
    ScaleWidgetTreeByDpi(this);
}

void ProfileTeamEditWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Hiding and showing the page again does not fetch again, so edits in the form are not
    // overwritten by a second answer.
    if (!firstShow_)
        return;
    firstShow_ = false;
    RequestUserTeam();
}

void ProfileTeamEditWidget::RequestUserTeam()
{
    // Zero means no team or no user here; the form then keeps its placeholders.
    if (record_.team == 0 || record_.index == 0)
        return;
    get_user_team_Arg arg;
    arg.team = record_.team;
    arg.user = record_.index;
    // The team name travels in spare and is read back from ret->arg in the callback, which puts it
    // into the fresh record.
    arg.spare = record_.team_name;
    api_.get_user_team(arg, this, Callback(&ProfileTeamEditWidget::_get_user_team_finished_callback));
}

void ProfileTeamEditWidget::_get_user_team_finished_callback(void* context, get_user_team_Ret* ret)
{
    auto* self = static_cast<ProfileTeamEditWidget*>(context);
    // Tested before the general error branch, so that a refusal is handled there and not merely
    // logged. Once it answers true, the page is not touched again here.
    if (CloseOnRefusedProfile(self, ret->code))
        return;
    if (ret->code != 0) {
        WriteLog(1, QStringLiteral("ProfileTeamEditWidget::_get_user_team_finished_callback"), "[ERROR] code %d",
                 ret->code);
        return;
    }
    user_info record = ret->user;
    // The team and its name are taken from the echoed request, not from the returned user.
    record.team = ret->arg.team;
    record.team_name = ret->arg.spare;
    // The pool gets the record before SetUserInfo puts display texts into the page's own copy.
    TeamPool::GetInstance()->SetUserInfo(record);
    self->SetUserInfo(record);
    self->UpdateProfileFields();
    self->LoadProfileImage();
}

// Copies the record and then rewrites parts of it for display, so record_ differs from what the
// pool was given: the department name becomes a path and the birthday a formatted text. The fields
// are filled last, because they read these rewritten values.
void ProfileTeamEditWidget::SetUserInfo(const user_info& record)
{
    record_ = record;
    imageWidget_->update();
    if (DepartmentDlg* directory = DepartmentDlg::OfSession()) {
        const QString path = directory->GetDepartmentPath(record_.department.team, record_.department.index);
        // With no directory or an empty path, the department keeps the name that came with the
        // record.
        if (!path.isEmpty())
            record_.department.name = path;
    }
    const EditionConfig* edition = GetEditionConfig();
    // Without an edition configuration the flag is false, the same as for an edition that does not
    // show the birth year.
    record_.birthday = BirthdayDisplayText(record_, edition && edition->ShowBirthYear());
    // Both values go into one arg() call, so a team name that itself contains %1 or %2 is not
    // expanded again.
    prevButton_->setText(QStringLiteral(" %1 - %2").arg(tr("PrevButtonText"), record_.team_name));
    UpdateProfileFields();
}

void ProfileTeamEditWidget::UpdateProfileFields()
{
    nameLabel_->setText(record_.name);
    // An empty message leaves the editor's contents and the focus as they are; otherwise the
    // cursor goes behind the text, ready for typing on.
    if (!record_.message.isEmpty()) {
        statusEdit_->SetContents(record_.message, {});
        statusEdit_->moveCursor(QTextCursor::End);
        statusEdit_->setFocus();
    }
    // The label names do not match the record's: the Rank row shows position, and the Duty row
    // shows job_title.
    label1_rank_->setText(record_.position);
    label2_position_->setText(record_.job_title);
    label3_department_edit_->setText(record_.department.name);
    label4_phone_edit_->setText(record_.phone);
    label5_mobile_edit_->setText(record_.mobile);
    label6_email_->setText(record_.email);
    label7_birthday_->setText(record_.birthday);
}

void ProfileTeamEditWidget::LoadProfileImage()
{
    // Without an image the control keeps its null picture and draws the built-in one.
    if (record_.profile_image.isEmpty())
        return;
    QPixmap cached;
    // A true answer means that cached is filled and can be used at once; otherwise the picture
    // arrives through the callback.
    if (TakeOrRequestProfilePicture(api_, record_.team, record_.index, PictureSize, this,
                                    Callback(&ProfileTeamEditWidget::_get_thumb_profile_finished_callback), true,
                                    cached))
        picture_->SetLoadedPicture(cached);
}

void ProfileTeamEditWidget::_get_thumb_profile_finished_callback(void* context, get_thumb_profile_Ret* ret)
{
    PixPool* pool = PixPool::GetInstance();
    QPixmap picture;
    // The bytes are decoded only after a zero code. Data that is no picture counts as a failure
    // too, and the control's picture and its baseline then stay unchanged.
    if (ret->code != 0 || !picture.loadFromData(ret->image)) {
        CacheDefaultProfilePicture(ret->arg.url, false);
        return;
    }
    pool->AddPixmap(ret->arg.url, picture, true, true);
    // Set as the loaded picture, not by SetPicture, so that its arrival does not look like an edit
    // to save.
    static_cast<ProfileTeamEditWidget*>(context)->picture_->SetLoadedPicture(picture);
}

void ProfileTeamEditWidget::OnEmojiPeek()
{
    ToggleEmojiPopup(emojiPopup_, emojiButton_, statusEdit_);
}

void ProfileTeamEditWidget::OnPrevButtonClicked()
{
    // Leaving is blocked while a save or reset is outstanding, so its answer still finds the page
    // open.
    if (!saving_)
        emit sig_prevButtonClicked();
}

// Runs before the request is sent. Each way out must reach StopSaving, or the page's buttons stay
// dead and the wait cursor remains.
void ProfileTeamEditWidget::StartSaving()
{
    saving_ = true;
    waitCursor_.Set();
}

void ProfileTeamEditWidget::StopSaving()
{
    // The test avoids restoring a cursor that is not set.
    if (waitCursor_.IsSet())
        waitCursor_.Restore();
    saving_ = false;
}

void ProfileTeamEditWidget::OnSaveButtonClicked()
{
    if (saving_)
        return;
    put_user_team_Arg arg;
    arg.team = record_.team;
    // A false answer sends no request: the page goes back at once, without sig_teamProfileChanged
    // and without entering the saving state.
    if (!ReadProfileSave(*picture_, statusEdit_, label4_phone_edit_, label5_mobile_edit_, record_, arg)) {
        emit sig_prevButtonClicked();
        return;
    }
    StartSaving();
    // When the call answers false, the saving state is ended here and the form can be used again.
    if (!api_.put_user_team(arg, this, Callback(&ProfileTeamEditWidget::_put_user_team_finished_callback)))
        StopSaving();
}

void ProfileTeamEditWidget::_put_user_team_finished_callback(void* context, put_user_team_Ret* ret)
{
    auto* self = static_cast<ProfileTeamEditWidget*>(context);
    if (ret->code != 0) {
        // The saving state ends before the failure is reported, so the report does not appear
        // under the wait cursor. The page stays open with the edits in place.
        self->StopSaving();
        ReportProfileSaveFailure(self, QStringLiteral("ProfileTeamEditWidget::_put_user_team_finished_callback"),
                                 ret->code);
        return;
    }
    // Carries the values of the answer, not those of the form, so listeners get what the service
    // returned.
    emit self->sig_teamProfileChanged(ret->arg.team, ret->profile_image, ret->message, ret->mobile, ret->phone);
    self->StopSaving();
    // Emitted last, after the saving state has ended; the page is not used afterwards, whatever a
    // listener does with it.
    emit self->sig_prevButtonClicked();
}

void ProfileTeamEditWidget::OnInitButtonClicked()
{
    if (saving_)
        return;
    delete_user_team_Arg arg;
    // The team is the one field set here; the form's contents play no part in a reset.
    arg.team = record_.team;
    StartSaving();
    if (!api_.delete_user_team(arg, this, Callback(&ProfileTeamEditWidget::_delete_user_team_finished_callback)))
        StopSaving();
}

void ProfileTeamEditWidget::_delete_user_team_finished_callback(void* context, delete_user_team_Ret* ret)
{
    auto* self = static_cast<ProfileTeamEditWidget*>(context);
    // Ends the saving state for both outcomes, before any report or signal.
    self->StopSaving();
    if (ret->code != 0) {
        ReportProfileSaveFailure(self, QStringLiteral("ProfileTeamEditWidget::_delete_user_team_finished_callback"),
                                 ret->code);
        return;
    }
    emit self->sig_teamProfileDeleted(ret->arg.team);
    emit self->sig_prevButtonClicked();
}

void ProfileTeamEditWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(219, 219, 219));
    // An outline one pixel wide reaches one pixel beyond its rectangle's size. At 540 by 450 the
    // rectangle is therefore cut to 539 by 449, which puts the right and lower lines on the last
    // visible pixels.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool ProfileTeamEditWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The picture widget's events are all passed on, as the control needs the mouse as well as
    // painting. For the buttons only Paint is taken over, so clicks reach them normally.
    if (watched == imageWidget_)
        return picture_->ImageWidgetEvent(event);
    if (event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    if (watched == prevButton_)
        PaintPrevButton();
    else if (watched == initButton_)
        PaintProfileFlatButton(initButton_, Grey242);
    else if (watched == saveButton_)
        PaintProfileFlatButton(saveButton_, Blue);
    else
        return QWidget::eventFilter(watched, event);
    // Reports the paint as done, which keeps the button from drawing itself over it.
    return true;
}

void ProfileTeamEditWidget::PaintPrevButton()
{
    QPainter painter(prevButton_);
    painter.fillRect(prevButton_->rect(), Grey242);
    const int arrowLeft = 10;
    // The + 1 rounds an odd remainder up: a button 40 high with an arrow 15 high gives 26 / 2 =
    // 13.
    painter.drawPixmap(arrowLeft, (prevButton_->height() - backArrow_.height() + 1) / 2, backArrow_);
    painter.setPen(prevButton_->palette().color(QPalette::WindowText));
    painter.setFont(prevButton_->font());
    // The text starts 10 pixels after the arrow: with an arrow 16 wide, at 10 + 16 + 10 = 36.
    const QRect text = prevButton_->rect().adjusted(arrowLeft + backArrow_.width() + 10, 0, 0, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, prevButton_->text());
}
