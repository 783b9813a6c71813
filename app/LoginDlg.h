#pragma once

#include "api/Norvaneapi.h"

#include <QDialog>
#include <QPixmap>

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QSkinButton;
class QSkinCheckButton;

// The frameless sign-in window. It learns whether the service announces maintenance, checks that
// the auth server answers, opens a session with the typed password or the stored refresh token and
// hands over to the main window. In lock mode it is the app-lock screen: the identifier is fixed and
// a successful sign-in with the typed password ends the lock.
class LoginDlg : public QDialog
{
    Q_OBJECT
public:
    explicit LoginDlg(QWidget* parent = nullptr);
    ~LoginDlg() override;

    // The translated title of editions named after the program, by which another start can find it.
    static const char* const kWindowTitle;
    // This edition's title of the window.
    static QString WindowTitle();

    // The automatic sign-in of the first show waits this long, so that the window is up first.
    static constexpr int AutoSignInDelayMs = 10;
    // Only the first show of a process sets the dispatcher and may sign in by itself.
    static void SetFirstShowPending(bool pending);

    void SetAppLockMode(bool on);
    bool IsAppLockMode() const { return lockMode_; }
    // Back to plain sign-in, forgetting the automatic sign-in (log-out from the lock screen).
    void ResetToSignIn();

protected slots:
    void OnLoginButtonClicked();
    void OnAccountButtonClicked();
    void OnMenuButtonClicked();
    void OnCloseButtonClicked();
    void OnPasswordLinkButtonClicked();
    void OnHomepageLinkButtonClicked();
    void OnQuitAction();
    void OnRefreshLogo();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BuildMenu();
    QSkinButton* MakeButton(QWidget* parent, const char* name, const QString& text);
    void SignIn(const QString& id);
    void SendSession(const QString& id, bool reachable);
    void FailSignIn();
    void OnSignedIn(const QString& id, const QString& data, const QString& token, bool automatic);
    void SetAutoLoginView(bool automatic);
    void SetControlsEnabled(bool on);
    void FocusFirstField();
    void UpdateLockText();
    void UpdateCapsLockText();
    void ForgetAutomaticSignIn();
    // False when this window was deleted while the message showed.
    bool ShowMessage(const QString& text);
    bool PaintEdit(QLineEdit* edit, QEvent* event);
    bool PaintLink(QSkinButton* link, Qt::Alignment alignment);
    int LoginKind() const;

    void AfterReply(std::function<void()> step);
    static void OnGetServerFinished(void* context, get_server_Ret* ret);
    static void OnPostSessionFinished(void* context, post_session_Ret* ret);
    static void OnPostTokenFinished(void* context, post_token_Ret* ret);

    bool lockMode_ = false;
    bool dragging_ = false;
    int dragOffsetX_ = 0;
    int dragOffsetY_ = 0;
    QPixmap logo_;
    QPixmap background_;
    QPixmap defaultProfile_;
    QMenu* menu_ = nullptr;
    Norvaneapi api_;

    QWidget* widget1_ = nullptr;
    QSkinButton* menuBtn_ = nullptr;
    QSkinButton* closeButton_ = nullptr;
    QWidget* widget2_ = nullptr;
    QWidget* logoWidget_ = nullptr;
    QLabel* appLockText_ = nullptr;
    QLineEdit* emailEdit_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;
    QLabel* capslockText_ = nullptr;
    QSkinButton* loginButton_ = nullptr;
    QSkinButton* accountButton_ = nullptr;
    QWidget* widget3_ = nullptr;
    QSkinCheckButton* autoCheckBox_ = nullptr;
    QSkinButton* passwordLinkButton_ = nullptr;
    QWidget* widget4_ = nullptr;
    QSkinButton* homepageLinkButton_ = nullptr;
};
