#include "PopupTests.h"

#include "common/session/TeamPool.h"
#include "settings/TranslucentMsgNoticeDlg.h"

#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

namespace {

constexpr quint64 Team = 77;

// Plays the chat window: the notice's third ancestor, whose slot a click runs.
class ChatWindow : public QWidget
{
    Q_OBJECT
public:
    int scrolls = 0;
public slots:
    void ScrolltoLast() { ++scrolls; }
};

// A chat window with its list view inside a container, and the notice over the list.
struct NoticeFixture
{
    explicit NoticeFixture(int rows)
    {
        chat.resize(320, 240);
        auto* container = new QWidget(&chat);
        auto* outer = new QVBoxLayout(&chat);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(container);
        auto* inner = new QVBoxLayout(container);
        inner->setContentsMargins(0, 0, 0, 0);
        list = new QListWidget(container);
        inner->addWidget(list);
        for (int i = 0; i < rows; ++i)
            list->addItem(QStringLiteral("message %1").arg(i));
        notice = new TranslucentMsgNoticeDlg(list);
        notice->team = Team;
        chat.show();
    }

    ChatWindow chat;
    QListWidget* list = nullptr;
    TranslucentMsgNoticeDlg* notice = nullptr;
};

void AddMember(quint64 user, const QString& name)
{
    user_info member;
    member.team = Team;
    member.index = user;
    member.name = name;
    member.status = QStringLiteral("approval");
    TeamPool::GetInstance()->SetUserInfo(member);
}

msg_info Message(int type, const QString& content = QString())
{
    msg_info message;
    message.user = 1;
    message.type = type;
    message.content = content;
    return message;
}

} // namespace

class MessageNoticeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void followsTheListEdges_data();
    void followsTheListEdges();
    void withoutParentNoPlace();
    void lineByMessageKind_data();
    void lineByMessageKind();
    void clickScrollsToTheLastMessage();
};

void MessageNoticeTest::initTestCase()
{
    AddMember(1, QStringLiteral("Mina"));
    AddMember(2, QStringLiteral("Arun"));
    AddMember(3, QStringLiteral("Lena"));
    AddMember(4, QStringLiteral("Omar"));
}

void MessageNoticeTest::followsTheListEdges_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("short list: up to 5 px from the right edge") << 2 << false;
    QTest::newRow("long list: 5 px short of the scroll bar") << 200 << true;
}

void MessageNoticeTest::followsTheListEdges()
{
    QFETCH(int, rows);
    QFETCH(bool, scrollBar);
    NoticeFixture f(rows);
    f.notice->message = Message(1, QStringLiteral("See you at three"));
    // The list shows or hides its scroll bar once it has laid out its rows.
    QTRY_COMPARE(f.list->verticalScrollBar()->isVisible(), scrollBar);
    f.notice->show();
    QCOMPARE(f.notice->geometry(), f.notice->CalcGeometry());
    const int barWidth = f.notice->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (const QSize size : {QSize(420, 300), QSize(360, 260)}) {
        f.chat.resize(size);
        QTRY_COMPARE(f.list->size(), size);
        QCOMPARE(f.list->verticalScrollBar()->isVisible(), scrollBar);
        const int right = size.width() - 6 - (scrollBar ? barWidth - 1 : 0);
        const QRect expected(QPoint(5, size.height() - 6 - 39), QPoint(right, size.height() - 6));
        QCOMPARE(f.notice->CalcGeometry(), expected);
        QCOMPARE(f.notice->geometry(), expected);
    }
    // The list itself still saw its resize.
    QCOMPARE(f.list->viewport()->width(), f.list->width() - 2 * f.list->frameWidth() - (scrollBar ? barWidth : 0));
    QVERIFY(SavePicture(&f.chat, scrollBar ? QStringLiteral("notice-scrollbar") : QStringLiteral("notice")));
}

void MessageNoticeTest::withoutParentNoPlace()
{
    TranslucentMsgNoticeDlg notice(nullptr);
    QVERIFY(notice.CalcGeometry().isNull());
}

void MessageNoticeTest::lineByMessageKind_data()
{
    QTest::addColumn<msg_info>("message");
    QTest::addColumn<QString>("line");
    QTest::newRow("text") << Message(1, QStringLiteral("Lunch?")) << QStringLiteral("Lunch?");
    msg_info image = Message(2);
    image.file.type = 2;
    image.file.name = QStringLiteral("plan.png");
    QTest::newRow("image") << image << QStringLiteral("image");
    msg_info video = image;
    video.file.type = 3;
    QTest::newRow("video") << video << QStringLiteral("video");
    msg_info file = image;
    file.file.type = 1;
    file.file.name = QStringLiteral("notes.txt");
    QTest::newRow("file") << file << QStringLiteral("file : notes.txt");
    msg_info folder = image;
    folder.file.type = 4;
    QTest::newRow("file of an unknown type: empty") << folder << QString();
    msg_info invite = Message(3);
    invite.users = {2, 3, 4};
    QTest::newRow("three invited, no trailing separator")
        << invite << QStringLiteral("Minasir invite Arunsir, Lenasir, Omarsir.");
    QTest::newRow("left") << Message(4) << QStringLiteral("Minasir quit.");
    QTest::newRow("unknown kind: empty") << Message(9, QStringLiteral("x")) << QString();
}

void MessageNoticeTest::lineByMessageKind()
{
    QFETCH(msg_info, message);
    QFETCH(QString, line);
    NoticeFixture f(200);
    f.notice->message = message;
    QCOMPARE(f.notice->MessageText(), line);
    if (message.type == 3) {
        f.notice->show();
        QVERIFY(SavePicture(f.notice, QStringLiteral("notice-invite")));
    }
}

void MessageNoticeTest::clickScrollsToTheLastMessage()
{
    NoticeFixture f(200);
    f.notice->message = Message(1, QStringLiteral("Newest"));
    f.notice->show();
    QTest::mouseClick(f.notice, Qt::LeftButton);
    QCOMPARE(f.chat.scrolls, 0);
    QTRY_COMPARE_WITH_TIMEOUT(f.chat.scrolls, 1, WaitMs);
}

QObject* NewMessageNoticeTest()
{
    return new MessageNoticeTest;
}

#include "tst_msgnotice.moc"
