#pragma once

#include <QString>

// The texts of the sign-in window that depend on what the edition uses as the identifier, and the
// message of each way a session request can fail. All texts are translated in the "LoginDlg" context.
struct LoginKindTexts
{
    QString idPlaceholder;       // empty for an unknown kind
    QString passwordPlaceholder; // empty for an unknown kind
    QString emptyId;
    QString wrongCredentials;
};

LoginKindTexts LoginKindTextsOf(int loginKind);

// Only the e-mail kind tests the identifier's format and offers the password-reissue link.
constexpr int EmailLoginKind = 0;

// Which grant the failed session request was.
enum class SessionGrant
{
    Password,    // post_session with the typed password
    RefreshToken // post_token with the stored refresh token
};

// The message shown for a failed session request with this result code.
QString SessionFailureText(SessionGrant grant, int code, int loginKind);
