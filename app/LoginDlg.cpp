#include "LoginDlg.h"

#include "HeadWidget.h"
#include "InformationBox.h"
#include "LoginTexts.h"
#include "MainWindow.h"

#include "common/foundation/EditionConfig.h"
#include "common/foundation/GlobalConfig.h"
#include "common/foundation/ReentryGuard.h"
#include "common/foundation/SystemState.h"
#include "common/widgets/DpiScale.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinCheckButton.h"
#include "common/widgets/StyleSheets.h"
#include "common/widgets/TextHelpers.h"
#include "common/widgets/WidgetLook.h"

#include "common/widgets/BrowserLaunch.h"
#include "common/widgets/MenuPlacement.h"
#include "platform/SystemTray.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

bool firstShowPending = true;

// The login button's guard: a message box of the slot runs its own event loop.
bool loginBusy = false;

constexpr int RefreshLogoDelayMs = 1000;
constexpr int ProfilePictureSize = 150;
const QColor FieldBackground(0, 168, 255);
const QColor ButtonText(0, 185, 255);

EditionConfig& Edition()
{
    return *GetEditionConfig();
}

QString ImagePath(const QString& name)
{
    return QStringLiteral(":/Norvane/image/%0").arg(name);
}

QString EditionImagePath(const QString& name)
{
    // The resource folder ends with a slash; a doubled one would not name the resource.
    QString folder = Edition().GetResourceFolder();
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return QStringLiteral(":/Norvane/image/%0/%1").arg(folder, name);
}

template<class Ret>
void* Callback(void (*function)(void*, Ret*))
{
    return reinterpret_cast<void*>(function);
}

server_info Role(const QString& host, const char* type)
{
    server_info info;
    info.host = host;
    info.type = QLatin1String(type);
    info.scheme = 2;
    return info;
}

} // namespace

const char* const LoginDlg::kWindowTitle = "노르베인 로그인";

QString LoginDlg::WindowTitle()
{
    const QString product = Edition().GetProductName();
    return product.contains(QLatin1String("Norvane")) ? tr("Norvane Login") : tr("%0 Login").arg(product);
}

void LoginDlg::SetFirstShowPending(bool pending)
{
    firstShowPending = pending;
}

LoginDlg::LoginDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("LoginDlg"));
    logo_ = LoadPixmapRect(EditionImagePath(QStringLiteral("img_logo.png")), 0, 0, 0, 0);
    background_ = LoadPixmapRect(EditionImagePath(QStringLiteral("bg_login.png")), 0, 0, 0, 0);
    defaultProfile_ = LoadPixmapRect(ImagePath(QStringLiteral("img_profile.png")), 0, 0, 0, 0);
    BuildForm();
    BuildMenu();

    setWindowTitle(WindowTitle());

    for (QWidget* filtered : std::initializer_list<QWidget*>{
             emailEdit_, passwordEdit_, capslockText_, appLockText_, loginButton_, accountButton_, passwordLinkButton_,
             homepageLinkButton_, closeButton_, menuBtn_, autoCheckBox_})
        filtered->installEventFilter(this);

    connect(loginButton_, &QPushButton::clicked, this, &LoginDlg::OnLoginButtonClicked);
    connect(accountButton_, &QPushButton::clicked, this, &LoginDlg::OnAccountButtonClicked);
    connect(menuBtn_, &QPushButton::clicked, this, &LoginDlg::OnMenuButtonClicked);
    connect(closeButton_, &QPushButton::clicked, this, &LoginDlg::OnCloseButtonClicked);
    connect(passwordLinkButton_, &QPushButton::clicked, this, &LoginDlg::OnPasswordLinkButtonClicked);
    connect(homepageLinkButton_, &QPushButton::clicked, this, &LoginDlg::OnHomepageLinkButtonClicked);
}

LoginDlg::~LoginDlg() = default;

QSkinButton* LoginDlg::MakeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QSkinButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setFlat(true);
    button->setAutoDefault(false);
    return button;
}

void LoginDlg::BuildForm()
{
    setFixedSize(320, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    widget1_ = new QWidget(this);
    widget1_->setObjectName(QStringLiteral("widget1_"));
    widget1_->setFixedHeight(40);
    auto* title = new QHBoxLayout(widget1_);
    title->setObjectName(QStringLiteral("horizontalLayout"));
    title->setSpacing(6);
    title->setContentsMargins(10, 10, 10, 10);
    title->addStretch();
    menuBtn_ = MakeButton(widget1_, "menuBtn_", tr("Menu"));
    menuBtn_->setFixedSize(56, 20);
    closeButton_ = MakeButton(widget1_, "closeButton_", QStringLiteral("\u2715"));
    closeButton_->setFixedSize(20, 20);
    const QString titleButtons = QStringLiteral("QPushButton{color:white;border:none;background:transparent;}"
                                                "QPushButton:hover{color:#D8F1FF;}");
    menuBtn_->setStyleSheet(titleButtons + QStringLiteral("QPushButton{border:1px solid white;border-radius:3px;}"));
    closeButton_->setStyleSheet(titleButtons);
    SetWidgetFont(menuBtn_, 8, false, true);
    title->addWidget(menuBtn_);
    title->addWidget(closeButton_);
    menuBtn_->hide();
    layout->addWidget(widget1_);

    widget2_ = new QWidget(this);
    widget2_->setObjectName(QStringLiteral("widget2_"));
    auto* body = new QVBoxLayout(widget2_);
    body->setObjectName(QStringLiteral("verticalLayout_2"));
    body->setSpacing(5);
    body->setContentsMargins(30, 20, 30, 10);
    logoWidget_ = new QWidget(widget2_);
    logoWidget_->setObjectName(QStringLiteral("logoWidget_"));
    logoWidget_->setFixedSize(260, 116);
    body->addWidget(logoWidget_);

    appLockText_ = new QLabel(widget2_);
    appLockText_->setObjectName(QStringLiteral("appLockText_"));
    appLockText_->setFixedHeight(30);
    appLockText_->setAlignment(Qt::AlignCenter);
    SetWidgetFont(appLockText_, 9, true, true);
    SetWidgetColors(appLockText_, Qt::white, Qt::transparent);
    body->addWidget(appLockText_);

    const LoginKindTexts texts = LoginKindTextsOf(LoginKind());
    const auto makeField = [this](const char* name, const QString& placeholder) {
        auto* edit = new QLineEdit(widget2_);
        edit->setObjectName(QLatin1String(name));
        edit->setFixedSize(260, 40);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignCenter);
        edit->setTextMargins(8, 0, 8, 0);
        edit->setPlaceholderText(placeholder);
        SetWidgetFont(edit, 11, false, true);
        SetWidgetColors(edit, Qt::white, FieldBackground);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 150));
        edit->setPalette(palette);
        return edit;
    };
    emailEdit_ = makeField("emailEdit_", texts.idPlaceholder);
    passwordEdit_ = makeField("passwordEdit_", texts.passwordPlaceholder);
    passwordEdit_->setEchoMode(QLineEdit::Password);
    body->addWidget(emailEdit_);
    body->addWidget(passwordEdit_);
    body->addSpacerItem(new QSpacerItem(20, 0));

    capslockText_ = new QLabel(widget2_);
    capslockText_->setObjectName(QStringLiteral("capslockText_"));
    capslockText_->setMinimumHeight(15);
    capslockText_->setMaximumHeight(10);
    capslockText_->setAlignment(Qt::AlignCenter);
    SetWidgetFont(capslockText_, 8, false, true);
    SetWidgetColors(capslockText_, Qt::white, Qt::transparent);
    body->addWidget(capslockText_);

    const QPixmap whiteSkin = LoadPixmapRect(ImagePath(QStringLiteral("btn_white.png")), 0, 0, 0, 0);
    const auto makeWide = [&](const char* name, const QString& text) {
        QSkinButton* button = MakeButton(widget2_, name, text);
        button->setFixedSize(260, 40);
        button->SetImage(whiteSkin, false);
        button->leftWidth = 20;
        button->middleWidth = 1;
        button->rightWidth = 20;
        button->pointSize = 11;
        button->bold = true;
        button->textColor = ButtonText;
        body->addWidget(button);
        return button;
    };
    loginButton_ = makeWide("loginButton_", tr("Login"));
    // Enter in either field signs in.
    loginButton_->setDefault(true);
    accountButton_ = makeWide("accountButton_", tr("Another account"));
    layout->addWidget(widget2_);

    widget3_ = new QWidget(this);
    widget3_->setObjectName(QStringLiteral("widget3_"));
    auto* options = new QHBoxLayout(widget3_);
    options->setObjectName(QStringLiteral("horizontalLayout_2"));
    options->setSpacing(6);
    options->setContentsMargins(30, 0, 30, 0);
    autoCheckBox_ = new QSkinCheckButton(widget3_);
    autoCheckBox_->setText(tr("Automatically Login"));
    autoCheckBox_->setObjectName(QStringLiteral("autoCheckBox_"));
    autoCheckBox_->textColor = Qt::white;
    SetWidgetFont(autoCheckBox_, 10, false, true);
    passwordLinkButton_ = MakeButton(widget3_, "passwordLinkButton_", tr("Reissue password"));
    SetWidgetFont(passwordLinkButton_, 10, false, true);
    passwordLinkButton_->setVisible(LoginKind() != 1 && LoginKind() != 2);
    options->addWidget(autoCheckBox_);
    options->addWidget(passwordLinkButton_, 1);
    layout->addWidget(widget3_);

    widget4_ = new QWidget(this);
    widget4_->setObjectName(QStringLiteral("widget4_"));
    widget4_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* foot = new QVBoxLayout(widget4_);
    foot->setObjectName(QStringLiteral("verticalLayout_3"));
    foot->setSpacing(6);
    foot->setContentsMargins(80, 0, 80, 10);
    foot->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    homepageLinkButton_ = MakeButton(widget4_, "homepageLinkButton_",
                                     QStringLiteral("%0 %1").arg(Edition().GetProductName(), tr("Home page")));
    SetWidgetFont(homepageLinkButton_, 10, false, true);
    homepageLinkButton_->setVisible(!Edition().GetLinkUrl().isEmpty());
    foot->addWidget(homepageLinkButton_);
    layout->addWidget(widget4_, 1);

    setTabOrder(emailEdit_, passwordEdit_);
    setTabOrder(passwordEdit_, autoCheckBox_);
    setTabOrder(autoCheckBox_, loginButton_);
    setTabOrder(loginButton_, accountButton_);
    setTabOrder(accountButton_, menuBtn_);
    setTabOrder(menuBtn_, closeButton_);
    setTabOrder(closeButton_, passwordLinkButton_);
    setTabOrder(passwordLinkButton_, homepageLinkButton_);
    ScaleWidgetTreeByDpi(this);
}

void LoginDlg::BuildMenu()
{
    menu_ = new QMenu(this);
    ApplyMenuStyle(menu_);
    menu_->addAction(tr("Log out"), [] { HeadWidget::GetInstance()->OnLogOutAction(); });
    menu_->addAction(tr("Quit"), this, &LoginDlg::OnQuitAction);
}

int LoginDlg::LoginKind() const
{
    return Edition().GetLoginKind();
}

bool LoginDlg::ShowMessage(const QString& text)
{
    // The box runs a nested event loop, in which the tray icon may bring a new sign-in window in
    // place of this one, put away meanwhile.
    const QPointer<LoginDlg> alive(this);
    ShowInformation(this, text);
    return alive;
}

// ---- Showing

void LoginDlg::showEvent(QShowEvent* event)
{
    const GlobalConfig* config = GetGlobalConfig();
    autoCheckBox_->setChecked(config && config->GetAutoLogin());
    emailEdit_->setText(config ? config->GetId() : QString());
    passwordEdit_->hide();
    accountButton_->hide();
    menuBtn_->hide();
    UpdateLockText();
    UpdateCapsLockText();
    if (firstShowPending) {
        firstShowPending = false;
        Norvaneapi::SetDispatcherInfo(api_version_3, Edition().GetDispatcherHost());
        if (autoCheckBox_->isChecked()) {
            QTimer::singleShot(AutoSignInDelayMs, this, &LoginDlg::OnLoginButtonClicked);
            return;
        }
    }
    SetAutoLoginView(autoCheckBox_->isChecked());
    QDialog::showEvent(event);
}

void LoginDlg::SetAutoLoginView(bool automatic)
{
    if (automatic) {
        autoCheckBox_->setEnabled(false);
        emailEdit_->setEnabled(false);
        passwordEdit_->hide();
        accountButton_->show();
    } else {
        passwordEdit_->show();
    }
    if (lockMode_) {
        autoCheckBox_->setEnabled(false);
        emailEdit_->setEnabled(false);
        loginButton_->setText(tr("Unlock"));
        menuBtn_->show();
        passwordEdit_->show();
        accountButton_->hide();
    }
}

void LoginDlg::SetControlsEnabled(bool on)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{closeButton_, emailEdit_, passwordEdit_, loginButton_, accountButton_,
                                         autoCheckBox_, passwordLinkButton_, homepageLinkButton_, menuBtn_})
        control->setEnabled(on);
    if (on && lockMode_) {
        emailEdit_->setEnabled(false);
        autoCheckBox_->setEnabled(false);
    }
}

void LoginDlg::FocusFirstField()
{
    (emailEdit_->isEnabled() ? emailEdit_ : passwordEdit_)->setFocus();
}

// ---- Signing in

void LoginDlg::OnLoginButtonClicked()
{
    if (!TryEnter(loginBusy))
        return;
    ReentryGuard guard(&loginBusy);
    const QString id = emailEdit_->text().trimmed();
    if (id.isEmpty()) {
        if (ShowMessage(LoginKindTextsOf(LoginKind()).emptyId))
            emailEdit_->setFocus();
        return;
    }
    if (LoginKind() == EmailLoginKind && !IsValidEmailText(id)) {
        if (ShowMessage(tr("This email format is incorrect.")))
            emailEdit_->setFocus();
        return;
    }
    SetControlsEnabled(false);
    get_server_Arg arg;
    arg.email = id;
    if (!api_.get_server(arg, this, Callback(&LoginDlg::OnGetServerFinished))) {
        if (ShowMessage(tr("Login is failed.")))
            SetControlsEnabled(true);
    }
}

void LoginDlg::OnGetServerFinished(void* context, get_server_Ret* ret)
{
    auto* self = static_cast<LoginDlg*>(context);
    // The sessions go to the edition's own hosts; the list only says whether maintenance is on.
    const EditionConfig& edition = Edition();
    Norvaneapi::SetServerInfo(Role(edition.GetAuthServerHost(), "auth"), Role(edition.GetEdgeHost(), "edge"),
                              Role(edition.GetEventHost(), "event"), Role(edition.GetFileHost(), "file"));
    QString notice;
    if (!ret->groups.isEmpty() && !ret->groups.first().check_message.isEmpty()) {
        const server_group_info& group = ret->groups.first();
        notice = QStringLiteral("%0\n%1").arg(group.product, group.check_message);
    }
    const QString id = ret->arg.email;
    self->AfterReply([self, notice, id] {
        self->SetControlsEnabled(true);
        if (notice.isEmpty())
            self->SignIn(id);
        else
            self->ShowMessage(notice);
    });
}

// A reply's callback runs inside the network reply's own signal. A box opened there would run its
// nested event loop in it, and a sign-in window replaced meanwhile would take its API object, and
// with it the reply, away under that signal: what follows a reply runs once the signal is over.
void LoginDlg::AfterReply(std::function<void()> step)
{
    QTimer::singleShot(0, this, std::move(step));
}

void LoginDlg::SignIn(const QString& id)
{
    const bool withPassword = passwordEdit_->isVisibleTo(this);
    if (withPassword && passwordEdit_->text().trimmed().isEmpty()) {
        if (ShowMessage(tr("please enter your password.")))
            passwordEdit_->setFocus();
        return;
    }
    SetControlsEnabled(false);
    const QPointer<LoginDlg> self(this);
    MainWindow::GetInstance()->CheckConnection(Norvaneapi::GetAuthHost(), [self, id](bool reachable) {
        if (self)
            self->SendSession(id, reachable);
    });
}

void LoginDlg::SendSession(const QString& id, bool reachable)
{
    if (!reachable) {
        if (ShowMessage(tr("Can not connect to server.")))
            FailSignIn();
        return;
    }
    GlobalConfig* config = GetGlobalConfig();
    bool issued = false;
    if (passwordEdit_->isVisibleTo(this)) {
        post_session_Arg arg;
        arg.username = id;
        arg.password = passwordEdit_->text().trimmed();
        arg.client_id = Edition().GetClientId();
        arg.client_secret = Edition().GetClientSecret();
        issued = api_.post_session(arg, this, Callback(&LoginDlg::OnPostSessionFinished));
    } else {
        post_token_Arg arg;
        arg.spare = id;
        arg.refresh_token = config ? config->GetToken() : QString();
        issued = api_.post_token(arg, this, Callback(&LoginDlg::OnPostTokenFinished));
    }
    if (issued) {
        // The log-on entry follows the stored choice both ways, so a fresh installation (which reads
        // on) starts at log-on as its settings box says.
        if (config)
            config->SetRunOnBoot(config->GetAutoRunOnBoot());
        return;
    }
    if (ShowMessage(tr("Login is failed.")))
        FailSignIn();
}

void LoginDlg::FailSignIn()
{
    SetControlsEnabled(true);
    SetAutoLoginView(autoCheckBox_->isChecked());
}

void LoginDlg::OnPostSessionFinished(void* context, post_session_Ret* ret)
{
    auto* self = static_cast<LoginDlg*>(context);
    self->SetControlsEnabled(true);
    if (ret->code == 0 && !ret->access_token.isEmpty()) {
        const QString data = Edition().GetKeepPassword() ? ret->arg.password : QString();
        self->OnSignedIn(ret->arg.username, data, ret->refresh_token, false);
        return;
    }
    constexpr int WrongCredentialsCode = 10;
    if (ret->code == WrongCredentialsCode && !self->lockMode_)
        if (GlobalConfig* config = GetGlobalConfig())
            config->SetToken(QString());
    const QString message = SessionFailureText(SessionGrant::Password, ret->code, self->LoginKind());
    self->AfterReply([self, message] {
        if (self->ShowMessage(message))
            self->FocusFirstField();
    });
}

void LoginDlg::OnPostTokenFinished(void* context, post_token_Ret* ret)
{
    auto* self = static_cast<LoginDlg*>(context);
    self->SetControlsEnabled(true);
    if (ret->code == 0 && !ret->access_token.isEmpty()) {
        const GlobalConfig* config = GetGlobalConfig();
        const QString data = Edition().GetKeepPassword() && config ? config->GetData() : QString();
        self->OnSignedIn(ret->arg.spare, data, ret->refresh_token, true);
        return;
    }
    const QString message = SessionFailureText(SessionGrant::RefreshToken, ret->code, self->LoginKind());
    self->AfterReply([self, message] {
        if (!self->ShowMessage(message))
            return;
        // The stored token stays until the next sign-in; the member now types the password.
        self->autoCheckBox_->setChecked(false);
        self->SetControlsEnabled(true);
        self->SetAutoLoginView(false);
        self->FocusFirstField();
    });
}

void LoginDlg::OnSignedIn(const QString& id, const QString& data, const QString& token, bool automatic)
{
    GlobalConfig* config = GetGlobalConfig();
    if (config) {
        config->SetId(id);
        config->SetData(data);
        const bool keep = autoCheckBox_->isChecked();
        config->SetToken(keep ? token : QString());
        config->SetAutoLogin(keep);
    }
    if (lockMode_)
        MainWindow::GetInstance()->Unlock();
    else
        MainWindow::GetInstance()->OnSignedIn(id, automatic && config && config->GetAutoLogin());
}

// ---- Lock mode and the other views

void LoginDlg::SetAppLockMode(bool on)
{
    lockMode_ = on;
    UpdateLockText();
    UpdateCapsLockText();
    autoCheckBox_->setEnabled(!on);
    emailEdit_->setEnabled(!on);
    passwordEdit_->setVisible(on);
    accountButton_->hide();
    loginButton_->setText(on ? tr("Unlock") : tr("Login"));
    menuBtn_->setVisible(on);
    update();
}

void LoginDlg::ForgetAutomaticSignIn()
{
    if (GlobalConfig* config = GetGlobalConfig()) {
        config->SetToken(QString());
        config->SetAutoLogin(false);
    }
}

void LoginDlg::ResetToSignIn()
{
    lockMode_ = false;
    loginButton_->setText(tr("Login"));
    menuBtn_->hide();
    accountButton_->hide();
    autoCheckBox_->setChecked(false);
    autoCheckBox_->setEnabled(true);
    emailEdit_->setEnabled(true);
    passwordEdit_->clear();
    passwordEdit_->show();
    ForgetAutomaticSignIn();
    UpdateLockText();
    FocusFirstField();
    update();
}

void LoginDlg::OnAccountButtonClicked()
{
    loginButton_->setText(tr("Login"));
    accountButton_->hide();
    autoCheckBox_->setChecked(false);
    autoCheckBox_->setEnabled(true);
    emailEdit_->setEnabled(true);
    passwordEdit_->clear();
    passwordEdit_->show();
    ForgetAutomaticSignIn();
}

void LoginDlg::UpdateLockText()
{
    appLockText_->setText(lockMode_ ? tr("The application is locked") : QString());
}

void LoginDlg::UpdateCapsLockText()
{
    capslockText_->setText(IsCapsLockOn() ? tr("<Caps Lock> is ON") : QString());
}

// ---- Links, menu, window

void LoginDlg::OnMenuButtonClicked()
{
    PopupMenuAt(menu_, menuBtn_->mapToGlobal(menuBtn_->rect().bottomLeft()) + QPoint(0, ScaleByDpi(5)));
}

void LoginDlg::OnCloseButtonClicked()
{
    close();
}

void LoginDlg::OnPasswordLinkButtonClicked()
{
    OpenInBrowserOrTell(this, QUrl(QStringLiteral("%0/signin/password").arg(Edition().GetWebUrl())));
}

void LoginDlg::OnHomepageLinkButtonClicked()
{
    OpenInBrowserOrTell(this, QUrl(Edition().GetLinkUrl()));
}

void LoginDlg::OnQuitAction()
{
    setEnabled(false);
    HeadWidget::GetInstance()->OnQuitAction();
}

void LoginDlg::OnRefreshLogo()
{
    update();
}

void LoginDlg::reject()
{
    // Escape puts the window out of the way, where the tray icon or else the task bar brings it back.
    if (SystemTray::Current().IsAvailable())
        hide();
    else
        showMinimized();
}

void LoginDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    // The tray icon brings the window back. Without one nothing could: the lock screen goes down into
    // the task bar, and the sign-in window, the program's only window then, ends the program.
    if (SystemTray::Current().IsAvailable())
        hide();
    else if (lockMode_)
        showMinimized();
    else
        OnQuitAction();
}

void LoginDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), background_);
    const QRect logoArea(logoWidget_->mapTo(this, QPoint(0, 0)), logoWidget_->size());
    const MainWindow* main = MainWindow::ExistingInstance();
    if (lockMode_ && main && main->IsSessionStarted()) {
        const int side = qMin(logoArea.width(), logoArea.height());
        QRect square(0, 0, side, side);
        square.moveCenter(logoArea.center());
        HeadWidget* head = HeadWidget::GetInstance();
        PixPool* pool = PixPool::GetInstance();
        const QString key = pool->GetProfileThumbKey(0, head->GetMyUserIndex(), ProfilePictureSize);
        QPixmap picture = pool->GetCachedPixmap(key, true);
        if (picture.isNull()) {
            const QVector<quint64> teams = head->GetMyTeams();
            if (teams.isEmpty())
                QTimer::singleShot(RefreshLogoDelayMs, this, &LoginDlg::OnRefreshLogo);
            else
                pool->RequestProfileThumb(&api_, teams.first(), head->GetMyUserIndex(), ProfilePictureSize,
                                          logoWidget_);
            picture = defaultProfile_;
        }
        QPainterPath circle;
        circle.addEllipse(square);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(circle);
        painter.drawPixmap(square, CropPixmapToFill(picture, side, side));
        return;
    }
    QRect logoRect(QPoint(0, 0), logo_.size() / logo_.devicePixelRatio());
    logoRect.moveCenter(logoArea.center());
    painter.drawPixmap(logoRect, logo_);
}

void LoginDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    const QPoint offset = event->globalPos() - frameGeometry().topLeft();
    dragOffsetX_ = offset.x();
    dragOffsetY_ = offset.y();
    event->accept();
}

void LoginDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    move(event->globalPos() - QPoint(dragOffsetX_, dragOffsetY_));
    event->accept();
}

void LoginDlg::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

bool LoginDlg::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_CapsLock)
            UpdateCapsLockText();
        break;
    case QEvent::WindowActivate:
        UpdateLockText();
        UpdateCapsLockText();
        break;
    case QEvent::Paint:
        if (watched == emailEdit_ || watched == passwordEdit_)
            return PaintEdit(static_cast<QLineEdit*>(watched), event);
        if (watched == passwordLinkButton_)
            return PaintLink(passwordLinkButton_, Qt::AlignRight | Qt::AlignVCenter);
        if (watched == homepageLinkButton_)
            return PaintLink(homepageLinkButton_, Qt::AlignCenter);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

bool LoginDlg::PaintEdit(QLineEdit* edit, QEvent* event)
{
    static_cast<QObject*>(edit)->event(event);
    QPainter painter(edit);
    if (!edit->isEnabled())
        painter.fillRect(edit->rect(), QColor(100, 100, 100, 60));
    painter.setPen(Qt::white);
    painter.drawLine(edit->rect().bottomLeft(), edit->rect().bottomRight());
    return true;
}

bool LoginDlg::PaintLink(QSkinButton* link, Qt::Alignment alignment)
{
    QPainter painter(link);
    painter.setPen(Qt::white);
    painter.setFont(link->font());
    painter.drawText(link->rect(), int(alignment), link->text());
    return true;
}
