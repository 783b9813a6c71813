/*
 * Declares the page together with the state its requests share: the record on show, the saving
 * flag and the wait cursor. An owner creates it with a team and a user, shows it to start the
 * fetch, and listens to its signals; the page does not close itself after a save but asks for that
 * with sig_prevButtonClicked.
 */
#pragma once

#include "ProfilePictureControl.h"
#include "api/Norvaneapi.h"
#include "common/widgets/WaitCursor.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

struct ProfileHeadRow;
class ContentsEdit;
class QLabel;
class QLineEdit;
class QSkinButton;

// The page on which the signed-in member edits the profile one team shows in place of the default
// profile. It slides in over the own-profile editor and reports back through its signals.
class ProfileTeamEditWidget : public QWidget
{
    Q_OBJECT

public:
    ProfileTeamEditWidget(qulonglong team, qulonglong user, QWidget* parent);
    ~ProfileTeamEditWidget() override;

    bool IsSaving() const { return saving_; }
    // The record as displayed, with birthday and department already turned into display text;
    // before the answer it holds just the ids and perhaps the team name.
    const user_info& GetRecord() const { return record_; }
    // Valid from the end of the constructor, as BuildForm creates the control.
    ProfilePictureControl& GetPictureControl() { return *picture_; }

    // The form, for the editor's and the tests' look.
    ContentsEdit* GetStatusEdit() const { return statusEdit_; }
    QLineEdit* GetPhoneEdit() const { return label4_phone_edit_; }
    QLineEdit* GetMobileEdit() const { return label5_mobile_edit_; }
    QSkinButton* GetPrevButton() const { return prevButton_; }
    QSkinButton* GetInitButton() const { return initButton_; }
    QSkinButton* GetSaveButton() const { return saveButton_; }
    QWidget* GetImageWidget() const { return imageWidget_; }

signals:
    // Emitted after a successful save, before sig_prevButtonClicked.
    void sig_teamProfileChanged(qulonglong team, QString profile_image, QString message, QString mobile, QString phone);
    void sig_teamProfileDeleted(qulonglong team);
    // Asks the owner to leave the page: after the back button, a finished save or reset, or a save
    // with nothing sent.
    void sig_prevButtonClicked();

protected slots:
    void OnEmojiPeek();
    void OnPrevButtonClicked();
    void OnInitButtonClicked();
    void OnSaveButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void RequestUserTeam();
    // The callbacks are static because the api takes a plain function and a context; the context
    // is the page itself.
    static void _get_user_team_finished_callback(void* context, get_user_team_Ret* ret);
    static void _put_user_team_finished_callback(void* context, put_user_team_Ret* ret);
    static void _delete_user_team_finished_callback(void* context, delete_user_team_Ret* ret);
    static void _get_thumb_profile_finished_callback(void* context, get_thumb_profile_Ret* ret);
    void SetUserInfo(const user_info& record);
    void UpdateProfileFields();
    void LoadProfileImage();
    void StartSaving();
    void StopSaving();
    void PaintPrevButton();

    Norvaneapi api_;
    // Guarded, so it turns null when the popup is destroyed elsewhere.
    QPointer<QWidget> emojiPopup_;
    user_info record_;
    // True from StartSaving to StopSaving, for a save and a reset alike.
    bool saving_ = false;
    std::unique_ptr<ProfilePictureControl> picture_;
    QPixmap backArrow_;
    WaitCursor waitCursor_{true};
    bool firstShow_ = true;

    // The widgets from here on are set by BuildForm and belong to Qt's parent tree, so they are
    // not deleted by hand.
    QSkinButton* prevButton_ = nullptr;
    QWidget* imageWidget_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    ContentsEdit* statusEdit_ = nullptr;
    QSkinButton* emojiButton_ = nullptr;
    QLabel* label2_position_ = nullptr;
    QLabel* label1_rank_ = nullptr;
    QLineEdit* label3_department_edit_ = nullptr;
    QLineEdit* label4_phone_edit_ = nullptr;
    QLineEdit* label5_mobile_edit_ = nullptr;
    QLabel* label6_email_ = nullptr;
    QLabel* label7_birthday_ = nullptr;
    QSkinButton* initButton_ = nullptr;
    QSkinButton* saveButton_ = nullptr;
};
