/*
 * Checks the wording of the sign-in window and of log-outs as plain lookups from numbers to texts,
 * without a window, a session or the service. Each test slot runs once per row of the slot with
 * the same name and the ending _data: it fetches the row's inputs, calls the function under test
 * and lets QTEST compare the result with the expected column. The rows share no state, so they can
 * be added or reordered freely.
 */
#include "SignInTests.h"

#include "app/LogOutReason.h"
#include "app/LoginTexts.h"

#include <QtTest>

// The texts that depend on the identifier kind, the session failures and the log-out reasons.
class TestLoginTexts : public QObject
{
    Q_OBJECT
private slots:
    void kindTexts_data();
    void kindTexts();
    void sessionFailure_data();
    void sessionFailure();
    void logOutMessage_data();
    void logOutMessage();
};

void TestLoginTexts::kindTexts_data()
{
    // Values are streamed into a row in the order the columns are added here, and the names are
    // looked up again at run time by QFETCH and QTEST. A string literal is stored as a QString,
    // which is why it fits the text columns.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("idPlaceholder");
    QTest::addColumn<QString>("passwordPlaceholder");
    QTest::addColumn<QString>("emptyId");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("e-mail") << 0 << "login email"
                            << "Password"
                            << "please enter your email address."
                            << "the email or password is incorrect.";
    QTest::newRow("employee") << 1 << "Employee ID"
                              << "Groupware Password"
                              << "please enter your employee id."
                              << "the employee id or password is incorrect.";
    QTest::newRow("id") << 2 << "ID"
                        << "Password"
                        << "please enter your id."
                        << "the ID or password is incorrect.";
    // An unknown kind: no placeholders, the e-mail messages.
    QTest::newRow("unknown") << 7 << QString() << QString() << "please enter your email address."
                             << "the email or password is incorrect.";
    // With 7 this covers both sides of the known range 0 to 2, so a negative kind must not be used
    // as an index.
    QTest::newRow("negative") << -1 << QString() << QString() << "please enter your email address."
                              << "the email or password is incorrect.";
}

void TestLoginTexts::kindTexts()
{
    QFETCH(int, kind);
    const LoginKindTexts texts = LoginKindTextsOf(kind);
    QTEST(texts.idPlaceholder, "idPlaceholder");
    QTEST(texts.passwordPlaceholder, "passwordPlaceholder");
    QTEST(texts.emptyId, "emptyId");
    QTEST(texts.wrongCredentials, "wrong");
}

// The same code reads differently by grant: 10 means wrong credentials for a password but is
// unknown for a token, while 401 means an expired session for a token but is unknown for a
// password. Code 12 gives one text for both.
void TestLoginTexts::sessionFailure_data()
{
    QTest::addColumn<bool>("token");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const QString unknown = QStringLiteral("You can not connect to the server with an unknown error.");
    QTest::newRow("password 10, id kind") << false << 10 << 2 << "the ID or password is incorrect.";
    // The pair of rows for code 10 shows that the kind picks the wording: kind 2 speaks of the ID,
    // kind 0 of the email.
    QTest::newRow("password 10, e-mail kind") << false << 10 << 0 << "the email or password is incorrect.";
    QTest::newRow("password 12") << false << 12 << 2 << "Invalid Client.";
    QTest::newRow("password 401") << false << 401 << 2 << unknown;
    QTest::newRow("password 500") << false << 500 << 2 << unknown;
    QTest::newRow("password time-out") << false << 11 << 2 << unknown;
    QTest::newRow("token 401") << true << 401 << 2 << "Session is expired. Retry login.";
    QTest::newRow("token 12") << true << 12 << 2 << "Invalid Client.";
    QTest::newRow("token 10") << true << 10 << 2 << unknown;
    QTest::newRow("token 503") << true << 503 << 2 << unknown;
}

void TestLoginTexts::sessionFailure()
{
    QFETCH(bool, token);
    QFETCH(int, code);
    QFETCH(int, kind);
    QTEST(SessionFailureText(token ? SessionGrant::RefreshToken : SessionGrant::Password, code, kind), "message");
}

void TestLoginTexts::logOutMessage_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("message");
    // The column holds int, so the enumerators are cast to match it. An empty text means that the
    // log-out has no message to show.
    QTest::newRow("quit") << int(lr_quit) << QString();
    QTest::newRow("log out") << int(lr_logout) << QString();
    QTest::newRow("unused 3") << 3 << QString();
    QTest::newRow("disconnected") << int(lr_disconnected) << "You are disconnected.\nCheck internet connection.";
    QTest::newRow("password changed") << int(lr_password_changed) << "Session is expired. Retry login.";
    // The text is the same as for a changed password, although the two reasons treat the stored
    // automatic sign-in differently (see TestLogOut::reasons_data).
    QTest::newRow("token failed") << int(lr_token_failed) << "Session is expired. Retry login.";
    QTest::newRow("dropped") << int(lr_dropped) << "Session is dropped. logout.";
}

void TestLoginTexts::logOutMessage()
{
    QFETCH(int, reason);
    QTEST(LogOutMessage(reason), "message");
}

// The class is local to this source file, so other files get the test through this function. The
// object has no parent; the caller takes it over.
QObject* NewLoginTextsTest()
{
    return new TestLoginTexts;
}

#include "tst_logintexts.moc"
