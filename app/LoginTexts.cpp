#include "LoginTexts.h"

#include <QCoreApplication>

#include <iterator>

namespace {

struct KindSource
{
    const char* idPlaceholder;
    const char* passwordPlaceholder;
    const char* emptyId;
    const char* wrongCredentials;
};

constexpr KindSource KindSources[] = {
    {QT_TRANSLATE_NOOP("LoginDlg", "login email"), QT_TRANSLATE_NOOP("LoginDlg", "Password"),
     QT_TRANSLATE_NOOP("LoginDlg", "please enter your email address."),
     QT_TRANSLATE_NOOP("LoginDlg", "the email or password is incorrect.")},
    {QT_TRANSLATE_NOOP("LoginDlg", "Employee ID"), QT_TRANSLATE_NOOP("LoginDlg", "Groupware Password"),
     QT_TRANSLATE_NOOP("LoginDlg", "please enter your employee id."),
     QT_TRANSLATE_NOOP("LoginDlg", "the employee id or password is incorrect.")},
    {QT_TRANSLATE_NOOP("LoginDlg", "ID"), QT_TRANSLATE_NOOP("LoginDlg", "Password"),
     QT_TRANSLATE_NOOP("LoginDlg", "please enter your id."),
     QT_TRANSLATE_NOOP("LoginDlg", "the ID or password is incorrect.")},
};

QString Tr(const char* source)
{
    return QCoreApplication::translate("LoginDlg", source);
}

constexpr int WrongCredentialsCode = 10;
constexpr int UnknownClientCode = 12;
constexpr int RefusedTokenCode = 401;

} // namespace

LoginKindTexts LoginKindTextsOf(int loginKind)
{
    const bool known = loginKind >= 0 && loginKind < int(std::size(KindSources));
    // An unknown kind shows no placeholders and speaks of e-mail addresses.
    const KindSource& source = KindSources[known ? loginKind : EmailLoginKind];
    LoginKindTexts texts;
    if (known) {
        texts.idPlaceholder = Tr(source.idPlaceholder);
        texts.passwordPlaceholder = Tr(source.passwordPlaceholder);
    }
    texts.emptyId = Tr(source.emptyId);
    texts.wrongCredentials = Tr(source.wrongCredentials);
    return texts;
}

QString SessionFailureText(SessionGrant grant, int code, int loginKind)
{
    if (code == UnknownClientCode)
        return Tr(QT_TRANSLATE_NOOP("LoginDlg", "Invalid Client."));
    if (grant == SessionGrant::Password && code == WrongCredentialsCode)
        return LoginKindTextsOf(loginKind).wrongCredentials;
    if (grant == SessionGrant::RefreshToken && code == RefusedTokenCode)
        return Tr(QT_TRANSLATE_NOOP("LoginDlg", "Session is expired. Retry login."));
    return Tr(QT_TRANSLATE_NOOP("LoginDlg", "You can not connect to the server with an unknown error."));
}
