#pragma once

#include "api/Norvaneapi.h"
#include "common/widgets/MainEventFilter.h"
#include "common/widgets/ProfileImageViewer.h"
#include "custom/CustomUserInfo.h"

#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QGridLayout;
class QLabel;
class QLineEdit;
class QSkinButton;

// The card of one member of one team: picture with presence, name, status message, the team
// profile and, in editions with them, the customer directory fields. It asks for the member's
// team profile on its first show; the feed area owns the open cards, one per member.
class ProfileDlg : public QDialog, public MainEventFilter
{
    Q_OBJECT

public:
    ProfileDlg(quint64 team, quint64 user, QWidget* parent);
    ~ProfileDlg() override;

    quint64 GetTeam() const { return profile_.team; }
    quint64 GetUser() const { return profile_.index; }
    // Takes the member's customer directory record once it is known.
    void UpdateCustomProfile();

    // The form, for the feed area's and the tests' look.
    QSkinButton* GetEditButton() const { return editButton_; }
    QSkinButton* GetChattingButton() const { return chattingButton_; }
    QSkinButton* GetPersonalButton() const { return personalButton_; }
    QWidget* GetImageWidget() const { return imageWidget_; }
    ProfileImageViewer* GetPictureViewer() const { return pictureViewer_; }

public slots:
    void OnEditButtonClicked();
    void OnChattingButtonClicked();
    void OnPersonalButtonClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The form (ProfileDlgForm.cpp).
    void BuildForm();
    QLabel* AddInfoRow(int row, const QString& objectName, const QString& caption);
    void SetUpButton(QSkinButton* button, int skinY, const QString& text);

    // The data (ProfileDlgData.cpp).
    void RequestProfile();
    static void _get_user_team_finished_callback(void* context, get_user_team_Ret* ret);
    static void _get_thumb_profile_finished_callback(void* context, get_thumb_profile_Ret* ret);
    void ShowUserInfo(const user_info& record);
    void UpdateLabels();
    void LoadPicture();
    void FillCustomLabels();
    // The directory fields still waiting for their values read "not available": nothing more comes.
    void EndCustomLoading();

    // The picture and the painted parts (ProfileDlgEvents.cpp).
    QRect PictureRect() const;
    bool ImageWidgetEvent(QEvent* event);
    void ShowPictureViewer(const QPixmap& pixmap);
    void CloseViewer();

    bool firstShow_ = true;
    user_info profile_;
    QPixmap picture_;
    QPixmap defaultPicture_;
    QPointer<ProfileImageViewer> pictureViewer_;
    custom_user_info custom_;
    Norvaneapi api_;

    QWidget* leftWidget_ = nullptr;
    QWidget* imageWidget_ = nullptr;
    QWidget* buttonWidget_ = nullptr;
    QSkinButton* editButton_ = nullptr;
    QSkinButton* chattingButton_ = nullptr;
    QSkinButton* personalButton_ = nullptr;
    QWidget* rightWidget_ = nullptr;
    QLabel* label_name_ = nullptr;
    QLabel* label_status_ = nullptr;
    QWidget* infoWidget_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    QLabel* label2_position_ = nullptr;
    QLabel* label1_rank_ = nullptr;
    QLineEdit* label3_department_edit_ = nullptr;
    QLabel* label4_phone_ = nullptr;
    QLabel* label5_mobile_ = nullptr;
    QLabel* label6_email_ = nullptr;
    QLabel* label7_birthday_ = nullptr;
    QLabel* customLabels_[5] = {}; // absence, supporter, supporter rank, supporter hotline, work type
    QLabel* customCaptions_[5] = {};
};
