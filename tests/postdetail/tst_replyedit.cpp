/*
 * Checks changing one's own reply, first with the dialog alone and then from the post view. Most
 * tests build a reply in memory, open the dialog on it and press its buttons; the loopback service
 * records the resulting PUT, and SentBody() reads the last one back. A saved dialog closes and is
 * deleted, so the tests hold it in a QPointer and wait for that to turn null. After a refusal or a
 * blank text it stays open, and the test deletes it.
 */
#include "PostDetailTests.h"

#include "BoxAnswerer.h"

#include "common/widgets/ContentsBrowser.h"
#include "common/widgets/ContentsEdit.h"
#include "common/widgets/EmojiPeekWidget.h"
#include "common/widgets/QSkinButton.h"
#include "feed/detail/DetailReplyItemWidget.h"
#include "feed/detail/DetailReplyList.h"
#include "feed/detail/FeedDetailView.h"
#include "feed/detail/ReplyModificationDlg.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

namespace {

constexpr quint64 OwnReply = 5103; // the demo member's reply under post 3103

// The reply id is fixed because the request path is checked against it: it must end in 5103.
reply_info Reply(const QString& content, const QString& tagusers)
{
    reply_info reply;
    reply.reply = OwnReply;
    reply.user = DemoUser;
    reply.content = content;
    reply.tagusers = tagusers;
    return reply;
}

QJsonObject SentBody()
{
    const QList<RecordedRequest> puts = Service().requests("/feed/reply/");
    // With no request recorded the result is an empty object, so a comparison fails cleanly
    // instead of last() being called on an empty list.
    return puts.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(puts.last().body).object();
}

QList<quint64> Ids(const QJsonValue& value)
{
    QList<quint64> ids;
    for (const QJsonValue& id : value.toArray())
        ids << quint64(id.toDouble());
    return ids;
}

} // namespace

// Changing one's own reply: what "Edit" sends, what comes back, and the refusals.
class TestReplyEdit : public QObject
{
    Q_OBJECT
private slots:
    // Without the reset, a PUT recorded by an earlier test would still be there when
    // blankTextSendsNothing expects none.
    void init() { Service().reset(); }

    void editSendsTextAndTags_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("tagusers");
        QTest::addColumn<QString>("sentText");
        QTest::addColumn<QList<quint64>>("users");
        QTest::addColumn<QList<quint64>>("posts");
        QTest::addColumn<QString>("keptUsers");
        QTest::addColumn<QString>("keptPosts");
        // The old tagusers hold only 1002, but both mentioned members must be sent, in text order:
        // 1003, then 1002. The ids thus come from the text and not from the old tags. The two
        // spaces at the end are cut.
        QTest::newRow("both kinds of mention and a post tag")
            << "@{1003,Arun Rao} asks @{1002,Mina Park} about #{3101}  "
            << "1002"
            << "@{1003,Arun Rao} asks @{1002,Mina Park} about #{3101}" << QList<quint64>{1003, 1002}
            << QList<quint64>{3101} << "1003|1002"
            << "3101";
        // White space is trimmed at both ends, here two spaces and a newline. Without tags the
        // request carries empty arrays and the changed reply empty strings.
        QTest::newRow("no tags") << "  plain words\n"
                                 << ""
                                 << "plain words" << QList<quint64>{} << QList<quint64>{} << ""
                                 << "";
    }
    void editSendsTextAndTags()
    {
        QFETCH(QString, content);
        QFETCH(QString, tagusers);
        QFETCH(QString, sentText);
        QFETCH(QList<quint64>, users);
        QFETCH(QList<quint64>, posts);
        QFETCH(QString, keptUsers);
        QFETCH(QString, keptPosts);
        reply_info reply = Reply(content, tagusers);
        QPointer<ReplyModificationDlg> dlg = Open(reply);
        BoxAnswerer boxes;
        reply_info changed;
        // The handler copies the reply, because the dialog is already gone when its fields are
        // compared.
        connect(dlg, &ReplyModificationDlg::sig_FeedReplyChanged, this, [&](reply_info& r) { changed = r; });
        QTest::mouseClick(dlg->GetModifyButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, kWaitMs);
        // A refused save would have shown a box, so an empty list confirms that the dialog closed
        // because the reply was saved.
        QCOMPARE(boxes.texts, QStringList());
        const QJsonObject body = SentBody();
        QCOMPARE(Service().requests("/feed/reply/").last().method, QByteArray("PUT"));
        QVERIFY(Service().requests("/feed/reply/").last().path.endsWith("/feed/reply/5103"));
        QCOMPARE(body.value("content").toString(), sentText);
        QCOMPARE(Ids(body.value("tagusers")), users);
        QCOMPARE(Ids(body.value("tagfeeds")), posts);
        // The signal hands out the text as sent, trimmed, with the ids joined by "|": 1003 and
        // 1002 become "1003|1002".
        QCOMPARE(changed.reply, OwnReply);
        QCOMPARE(changed.content, sentText);
        QCOMPARE(changed.tagusers, keptUsers);
        QCOMPARE(changed.tagfeeds, keptPosts);
    }

    void mentionKindsFollowTheTaggedMembers()
    {
        reply_info reply = Reply(QStringLiteral("@{1002,Mina Park} and @{1003,Arun Rao}"), QStringLiteral("1002"));
        // This dialog is never shown and does not delete itself on close, so a unique_ptr owns it.
        std::unique_ptr<ReplyModificationDlg> dlg(new ReplyModificationDlg(DemoTeam, DemoGroup, &reply, nullptr));
        QVector<TagRange> tags;
        dlg->GetEditor()->GetContents(tags);
        QCOMPARE(tags.size(), 2);
        // Both mentions are written alike in the text. Their kind depends on tagusers: 1002 is
        // listed there and becomes a KnownMention, while 1003 is not and becomes an OtherMention.
        QCOMPARE(tags[0].kind, int(TagRange::KnownMention));
        QCOMPARE(tags[1].kind, int(TagRange::OtherMention));
        QCOMPARE(dlg->GetEditor()->teamIndex_, DemoTeam);
        QCOMPARE(dlg->GetEditor()->feedGroupIndex_, DemoGroup);
        QCOMPARE(dlg->windowTitle(), ReplyModificationDlg::tr("Modification Reply"));
    }

    void blankTextSendsNothing()
    {
        reply_info reply = Reply(QStringLiteral("old"), QString());
        QPointer<ReplyModificationDlg> dlg = Open(reply);
        dlg->GetEditor()->setPlainText(QStringLiteral("  \n "));
        QTest::mouseClick(dlg->GetModifyButton(), Qt::LeftButton);
        // A request would arrive some time after the click, so checking at once could pass even if
        // one had been sent.
        WaitForService();
        QVERIFY(Service().requests("/feed/reply/").isEmpty());
        QVERIFY(dlg && dlg->isVisible());
        delete dlg;
    }

    // The body is "{}" each time, so the status alone picks the message: 403 and 413 have their
    // own, and 500 gets the general one.
    void refusalsKeepTheText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no permission") << 403 << ReplyModificationDlg::tr("this group has no permission.");
        QTest::newRow("too long") << 413 << ReplyModificationDlg::tr("Cannot send because contents is too much.");
        QTest::newRow("server error") << 500 << ReplyModificationDlg::tr("Write fail. Please try again.");
    }
    void refusalsKeepTheText()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        // The answer must be in place before the click, or the service would handle the PUT itself
        // and accept the change.
        Service().answer(ServiceRole::Edge, "PUT", status, "{}");
        reply_info reply = Reply(QStringLiteral("keep me"), QString());
        QPointer<ReplyModificationDlg> dlg = Open(reply);
        QSignalSpy changed(dlg.data(), &ReplyModificationDlg::sig_FeedReplyChanged);
        BoxAnswerer boxes;
        QTest::mouseClick(dlg->GetModifyButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList{message}, kWaitMs);
        // Events are handled once more after the box was answered, so that a dialog closing late
        // would be noticed by the next check.
        QCoreApplication::processEvents();
        QVERIFY(dlg && dlg->isVisible());
        QCOMPARE(dlg->GetEditor()->toPlainText(), QStringLiteral("keep me"));
        // The signal stands for a saved change, so a refusal must not send it, or a view would
        // show text the service does not hold.
        QCOMPARE(changed.size(), 0);
        delete dlg;
    }

    void escapeFoldsAnOpenPickerFirst()
    {
        reply_info reply = Reply(QStringLiteral("hi "), QString());
        QPointer<ReplyModificationDlg> dlg = Open(reply);
        // Set before the typing, which sets off the member search this answers. The picker has
        // something to show only when the reply names a match for "Mi".
        Service().answer(
            ServiceRole::Edge, "GET", 200,
            QJsonDocument(
                QJsonObject{{"users", QJsonArray{QJsonObject{{"user", "1002"}, {"name", "Mina Park"}, {"joined", 1}}}}})
                .toJson(QJsonDocument::Compact),
            -1);
        QTest::keyClicks(dlg->GetEditor(), QStringLiteral("@Mi"));
        QWidget* picker = dlg->findChild<QWidget*>(QStringLiteral("AtTagWidget"));
        QVERIFY(picker);
        QTRY_VERIFY_WITH_TIMEOUT(picker->isVisible(), kWaitMs);
        // The same key has two effects: while the picker is visible it only hides it, and the next
        // press closes the dialog. If the first press reached the dialog as well, the text being
        // written would be lost.
        QTest::keyClick(dlg->GetEditor(), Qt::Key_Escape);
        QVERIFY(!picker->isVisible());
        QVERIFY(dlg && dlg->isVisible());
        QTest::keyClick(dlg->GetEditor(), Qt::Key_Escape);
        QTRY_VERIFY(!dlg);
    }

    void emojiButtonToggles()
    {
        reply_info reply = Reply(QStringLiteral("hi"), QString());
        QPointer<ReplyModificationDlg> dlg = Open(reply);
        QTest::mouseClick(dlg->GetEmojiButton(), Qt::LeftButton);
        QPointer<EmojiPeekWidget> picker = dlg->GetEmojiPicker();
        QVERIFY(picker && picker->isVisible());
        QTest::mouseClick(dlg->GetEmojiButton(), Qt::LeftButton);
        // A closed picker is deleted, which turns the QPointer null. The third click makes another
        // one, so the pointer has to be fetched again afterwards.
        QTRY_VERIFY(!picker);
        QTest::mouseClick(dlg->GetEmojiButton(), Qt::LeftButton);
        picker = dlg->GetEmojiPicker();
        // Closing the dialog closes its picker.
        dlg->close();
        QTRY_VERIFY(!picker);
        QTRY_VERIFY(!dlg);
        // So does deleting it with its owner, which closes nothing.
        {
            // The dialog belongs to this widget, whose destructor deletes it at the closing brace.
            // It needs no delete of its own, and the raw pointer ends with the scope.
            QWidget owner;
            auto* owned = new ReplyModificationDlg(DemoTeam, DemoGroup, &reply, &owner);
            owned->show();
            QTest::mouseClick(owned->GetEmojiButton(), Qt::LeftButton);
            picker = owned->GetEmojiPicker();
            QVERIFY(picker);
        }
        QTRY_VERIFY(!picker);
    }

    // The pencil of one's own reply in the post view: the dialog saves with put_feed_reply and the
    // view's row shows the new text.
    void editFromThePostView()
    {
        RecordingShell shell;
        QPointer<FeedDetailView> view = new FeedDetailView(3103, nullptr);
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->resize(600, 800);
        view->show();
        DetailReplyList* list = view->GetReplyList();
        // The replies are loaded from the service after the view is shown, so the own row can be
        // looked up only when all four are listed.
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 4, kWaitMs);
        DetailReplyItemWidget* row = OwnRow(list);
        QVERIFY(row);
        // The click goes to the list's viewport and not to the row widget, so the row's rectangle
        // is first mapped into viewport coordinates. ModifyButtonRect then finds the pencil within
        // it.
        const QRect r(row->mapTo(list->viewport(), QPoint(0, 0)), row->size());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row->ModifyButtonRect(r).center());
        QPointer<ReplyModificationDlg> dlg = view->findChild<ReplyModificationDlg*>();
        QVERIFY(dlg && dlg->isVisible());
        QCOMPARE(dlg->GetEditor()->toPlainText(), row->GetReply().content);
        dlg->GetEditor()->setPlainText(QStringLiteral("Changed from the view"));
        QTest::mouseClick(dlg->GetModifyButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dlg, kWaitMs);
        QCOMPARE(Service().requests("/feed/reply/").last().method, QByteArray("PUT"));
        QCOMPARE(SentBody().value("content").toString(), QStringLiteral("Changed from the view"));
        // Looked up again by id, so the test does not depend on whether the row's widget outlived
        // the change.
        row = OwnRow(list);
        QVERIFY(row);
        QCOMPARE(row->Browser()->document()->toPlainText(), QStringLiteral("Changed from the view"));
        // Still four rows: the changed reply replaces the old one in its place and is not added as
        // a new one.
        QCOMPARE(list->count(), 4);
        view->close();
        QTRY_VERIFY(!view);
    }

private:
    // Finds the row by reply id, since the text changes during the test. The result is null when
    // the reply is not listed, so callers check it before use.
    static DetailReplyItemWidget* OwnRow(DetailReplyList* list)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->Row(i) && list->Row(i)->GetReply().reply == OwnReply)
                return list->Row(i);
        }
        return nullptr;
    }

    // As the post view opens it: modeless, deleted on close.
    ReplyModificationDlg* Open(reply_info& reply)
    {
        auto* dlg = new ReplyModificationDlg(DemoTeam, DemoGroup, &reply, nullptr);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->show();
        return dlg;
    }
};

QObject* NewReplyEditTest()
{
    return new TestReplyEdit;
}

#include "tst_replyedit.moc"
