#pragma once

#include "ProfilePictureControl.h"
#include "ProfileTeamEditWidget.h"
#include "api/Norvaneapi.h"
#include "common/widgets/WaitCursor.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

#include <memory>

class ContentsEdit;
class ProfileEditTeamList;
class QLabel;
class QPropertyAnimation;
class QLineEdit;
class QScrollArea;
class QSkinButton;
class QSkinComboBox;

// The window in which the signed-in member edits the account-wide profile (picture, status
// message, phones, birthday) and opens the profile page of each team.
class ProfileEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProfileEditWidget(QWidget* parent = nullptr);
    ~ProfileEditWidget() override;

    bool IsSaving() const { return saving_; }
    const QVector<user_info>& GetUserInfos() const { return userInfos_; }
    ProfilePictureControl& GetPictureControl() { return *picture_; }
    ProfileTeamEditWidget* GetTeamEdit() const { return teamEdit_; }

    // The form, for the tests' look.
    ContentsEdit* GetStatusEdit() const { return statusEdit_; }
    QLineEdit* GetPhoneEdit() const { return label1_phone_edit_; }
    QLineEdit* GetMobileEdit() const { return label2_mobile_edit_; }
    QSkinComboBox* GetYearCombo() const { return combo_year_; }
    QSkinComboBox* GetMonthCombo() const { return combo_month_; }
    QSkinComboBox* GetDayCombo() const { return combo_day_; }
    ProfileEditTeamList* GetTeamList() const { return teamList_; }
    QWidget* GetImageWidget() const { return imageWidget_; }
    QLabel* GetNameLabel() const { return nameLabel_; }
    QSkinButton* GetSaveButton() const { return saveButton_; }

public slots:
    void OnEmojiPeek();
    void OnSaveButtonClicked();
    void OnViewTeamButtonClicked(qulonglong team);
    void OnTeamPreveButtonClicked();
    void OnTeamEditAnimationFinished();
    void OnTeamProfileChanged(qulonglong team, QString profile_image, QString message, QString mobile, QString phone);
    void OnTeamProfileDeleted(qulonglong team);
    void OnTeamEditDestroyed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The form (ProfileEditWidgetForm.cpp).
    void BuildForm();
    QWidget* BuildDefaultRow(QWidget* parent);
    QWidget* BuildTeamRow(QWidget* parent);

    // Loading and showing (ProfileEditWidget.cpp).
    void RequestUser();
    static void _get_user_finished_callback(void* context, get_user_Ret* ret);
    static void _get_thumb_profile_finished_callback(void* context, get_thumb_profile_Ret* ret);
    void SetUserInfos(const QVector<user_info>& records);
    void UpdateProfileFields();
    void ShowTeamEdit(qulonglong team, qulonglong user);
    void HideTeamEdit();

    // Saving (ProfileEditWidgetSave.cpp).
    bool IsBirthdayComplete() const;
    QString GetBirthdayText() const;
    static void _put_user_finished_callback(void* context, put_user_Ret* ret);
    static void _get_thumb_profile_finished_callback_notify(void* context, get_thumb_profile_Ret* ret);
    void RequestThumbThenNotify(qulonglong team, qulonglong user);
    void NotifyDefaultProfileChanged();
    void StopSaving();

    QVector<user_info> userInfos_;
    QPointer<QWidget> emojiPopup_;
    Norvaneapi api_;
    bool saving_ = false;
    std::unique_ptr<ProfilePictureControl> picture_;
    QPointer<ProfileTeamEditWidget> teamEdit_;
    // The running slide of the team page; it must not outlive the page it moves.
    QPointer<QPropertyAnimation> slide_;
    WaitCursor waitCursor_{true};
    bool firstShow_ = true;

    QScrollArea* editScrollArea_ = nullptr;
    QWidget* scrollAreaContents_ = nullptr;
    QWidget* imageWidget_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    ContentsEdit* statusEdit_ = nullptr;
    QSkinButton* emojiButton_ = nullptr;
    QLineEdit* label1_phone_edit_ = nullptr;
    QLineEdit* label2_mobile_edit_ = nullptr;
    QLabel* label3_email_ = nullptr;
    QLabel* label4_ = nullptr;
    QSkinComboBox* combo_year_ = nullptr;
    QSkinComboBox* combo_month_ = nullptr;
    QSkinComboBox* combo_day_ = nullptr;
    QLabel* teamLabel_ = nullptr;
    ProfileEditTeamList* teamList_ = nullptr;
    QSkinButton* saveButton_ = nullptr;
};
