/*
 * Drives the chat image viewer against the fixture's media pages and checks which files its list
 * holds and which one is shown. A test sets the room's messages, opens the viewer on one file and
 * waits until it is idle before it looks at positions. The list is ordered from old to new, and an
 * end marker on either side means that no more files exist there. The last test withholds a page
 * to see the viewer return to where it was.
 */
#include "ViewerFixture.h"

#include "Norvaneapi.h"
#include "common/widgets/ChatImageViewer.h"

#include <QtTest>

namespace {

// Media on every even message of 1..count.
QVector<TestMessage> MediaMessages(int count)
{
    QVector<TestMessage> list;
    for (int i = 1; i <= count; ++i)
        list.append({quint64(i), 0, i % 2 == 0 ? QStringLiteral("image") : QString()});
    return list;
}

// Must agree with what MessageObject in the fixture serves for the same message, since the viewer
// is opened with this record and then loads the files around it from the service.
file_info Media(quint64 msg)
{
    file_info f;
    f.id = QStringLiteral("m-%1").arg(msg);
    f.owner = Colleague;
    f.type = 2;
    f.name = f.id + QStringLiteral(".png");
    f.size = 1000 + msg;
    f.msg = msg;
    return f;
}

class TestChatViewer : public ChatImageViewer
{
public:
    using ChatImageViewer::OnButtonNext;
    using ChatImageViewer::OnButtonPrev;
    QString ShownId() const { return GetFileInfo()->id; }
    // Both conditions are needed: the list of files and a single request are tracked apart, and
    // positions are compared only once neither is under way.
    bool Idle() const { return !IsListLoading() && !IsRequestPending(); }
};

} // namespace

class ChatViewerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestChatViewer> Open(const QVector<TestMessage>& messages, quint64 msg)
    {
        // The messages are set first, because the viewer's page requests are answered from them.
        Fixture().SetMessages(messages);
        auto viewer = std::make_unique<TestChatViewer>();
        viewer->SetRoomImage(TestTeam, TestRoom, 0, QStringLiteral("Desktop client"), Media(msg));
        viewer->show();
        return viewer;
    }

private slots:
    void firstLoadPlacesTheFile()
    {
        auto viewer = Open(MediaMessages(20), 16);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->Idle() && !viewer->GetPixmap().isNull(), WaitMs);
        // The nine entries are m-6, m-8, m-10, m-12, m-14, m-16, m-18, m-20 and the end marker.
        // That puts m-16 at index 5, shown as 6. The front has no marker, because m-4 and m-2 are
        // still to be loaded.
        QCOMPARE(viewer->ImageList().size(), 9);
        QCOMPARE(viewer->CurrentPosition() + 1, 6);
        QCOMPARE(viewer->ImageList().last().type, int(ChatImageViewer::EndMarkerType));
        QVERIFY(viewer->ImageList().first().type != ChatImageViewer::EndMarkerType);
        QCOMPARE(viewer->ShownId(), QStringLiteral("m-16"));
        QVERIFY(viewer->IsPrevAvailable() && viewer->IsNextAvailable());
        QVERIFY(viewer->windowTitle().contains(QLatin1String("Desktop client")));
        QVERIFY(viewer->windowTitle().endsWith(QLatin1String("m-16.png")));
        SavePicture(viewer.get(), QStringLiteral("chatviewer"));

        // Walking onto the last real file asks nothing more: the end is known.
        const int pages = Fixture().Requests("/room/files/800/");
        viewer->OnButtonNext();
        QTRY_VERIFY_WITH_TIMEOUT(viewer->Idle(), WaitMs);
        viewer->OnButtonNext();
        QTRY_VERIFY_WITH_TIMEOUT(viewer->Idle() && viewer->ShownId() == QLatin1String("m-20"), WaitMs);
        QVERIFY(!viewer->IsNextAvailable());
        QCOMPARE(Fixture().Requests("/room/files/800/"), pages);
    }

    void singlePictureDisablesBothWays()
    {
        auto viewer = Open({{1, 0, QString()}, {2, 0, QStringLiteral("image")}, {3, 0, QString()}}, 2);
        // The three entries are a marker, m-2 and a marker. The picture is at index 1 with no file
        // to step to on either side.
        QTRY_VERIFY_WITH_TIMEOUT(viewer->Idle() && viewer->ImageList().size() == 3, WaitMs);
        QVERIFY(!viewer->IsPrevAvailable());
        QVERIFY(!viewer->IsNextAvailable());
        QCOMPARE(viewer->CurrentPosition(), 1);
    }

    void timedOutPageStepsBack()
    {
        auto viewer = Open(MediaMessages(20), 16);
        QTRY_VERIFY_WITH_TIMEOUT(viewer->Idle() && viewer->ImageList().size() == 9, WaitMs);
        // Four steps back from index 5 lead to index 1, which is m-8. The next step is the one
        // that asks for an older page.
        for (int i = 0; i < 4; ++i) {
            viewer->OnButtonPrev();
            QTRY_VERIFY_WITH_TIMEOUT(viewer->Idle(), WaitMs);
        }
        QCOMPARE(viewer->CurrentPosition(), 1);
        QCOMPARE(viewer->ShownId(), QStringLiteral("m-8"));

        ServiceFault hold;
        hold.hold = true;
        Fixture().service.setFault(ServiceRole::Edge, "GET", QStringLiteral("/v\\d+/room/files/800/.*"), hold);
        // With the reply held back, the request can end only by timing out, and 300 ms keeps that
        // wait short.
        Norvaneapi::SetRequestTimeouts(300, 300);
        viewer->OnButtonPrev();
        QVERIFY(viewer->IsListLoading());
        viewer->OnButtonPrev(); // refused while the page is in flight
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->IsListLoading(), WaitMs);
        // The fault goes first, so that the page asked for below is not held as well. The longer
        // timeouts must also be back before that request, and the later suites use them too.
        Fixture().service.clearFaults();
        Fixture().service.releaseHeld();
        Norvaneapi::SetRequestTimeouts(10000, 10000);
        QCOMPARE(viewer->CurrentPosition(), 1);
        QCOMPARE(viewer->ImageList().size(), 9);
        QVERIFY(viewer->IsPrevAvailable());

        viewer->OnButtonPrev();
        // The older page puts three entries in front of the nine: the end marker, m-2 and m-4. The
        // step then lands on m-6, which has moved from index 0 to 3.
        QTRY_VERIFY_WITH_TIMEOUT(viewer->Idle() && viewer->ImageList().size() == 12, WaitMs);
        QCOMPARE(viewer->ImageList().first().type, int(ChatImageViewer::EndMarkerType));
        QCOMPARE(viewer->ShownId(), QStringLiteral("m-6"));
        QCOMPARE(viewer->CurrentPosition(), 3);
    }
};

QObject* NewChatViewerTest()
{
    return new ChatViewerTest;
}

#include "tst_chatviewer.moc"
