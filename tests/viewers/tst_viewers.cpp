/*
 * Checks the picture viewers and the send preview: cache naming, loading from disk or from the
 * test file service, failures, progress, zoom, layout and the clipboard. Most feed tests describe
 * pictures with Picture(), hand them to a viewer through SetFeedImages() and wait for the pending
 * request to end; the profile tests give the viewer a ready pixmap and need no service. Small
 * subclasses open up protected buttons and slots. The cache folder and the service outlive a
 * single test, so tests that depend on a download first remove the cached file, and those that set
 * faults clear them again.
 */
#include "ViewerFixture.h"

#include "BoxAnswerer.h"

#include "common/foundation/FileHold.h"
#include "common/foundation/FolderHelpers.h"
#include "common/widgets/FeedImageViewer.h"
#include "common/widgets/PixPool.h"
#include "common/widgets/PreViewDlg.h"
#include "common/widgets/ProfileImageViewer.h"
#include "common/widgets/QSkinButton.h"
#include "common/widgets/QSkinCheckButton.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The number goes into both the id and the size, so two pictures with different numbers never
// share a cache path: 7 gives id m-7 and size 1007.
file_info Picture(quint64 msg, const QString& name)
{
    file_info f;
    f.id = QStringLiteral("m-%1").arg(msg);
    f.owner = Colleague;
    f.type = 2;
    f.name = name;
    f.size = 1000 + msg;
    f.feed = 3001;
    return f;
}

class TestFeedViewer : public FeedImageViewer
{
public:
    using FeedImageViewer::OnButtonNext;
    bool PrevEnabled() const { return prevButton_->isEnabled(); }
    bool NextEnabled() const { return nextButton_->isEnabled(); }
};

class TestProfileViewer : public ProfileImageViewer
{
public:
    using ImageViewer::OnImageCopy;
    using ProfileImageViewer::ShowToolBox;
    // Returns positions in the list below, not names, so its order is part of what the tests
    // compare. isVisibleTo() asks whether a button would show along with the viewer, which leaves
    // out whether the viewer itself is on screen.
    QStringList Visible() const
    {
        QStringList names;
        const QList<QWidget*> all = {showCheckBox_, prevButton_, nextButton_,  originalButton_,
                                     fitButton_,    downButton_, cloudButton_, fileViewButton_};
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i)->isVisibleTo(const_cast<TestProfileViewer*>(this)))
                names << QString::number(i);
        }
        return names;
    }
};

} // namespace

class ViewerTest : public QObject
{
    Q_OBJECT
private slots:
    void cacheName()
    {
        file_info f = Picture(7, QStringLiteral("a.png"));
        f.id = QStringLiteral("f-abc");
        f.size = 1234;
        // The name is the SHA-256 of team, id and size written one after the other: 10, f-abc and
        // 1234. The picture's own name plays no part in it.
        const QString expected =
            GetImageCacheDir() + QLatin1Char('/') +
            QString::fromLatin1(QCryptographicHash::hash("10f-abc1234", QCryptographicHash::Sha256).toHex());
        QCOMPARE(ServerImageViewer::PictureCachePath(10, f), expected);
        // A file posted again in another message keeps its path and so shares one cached copy,
        // while another team gets a path of its own.
        file_info sameFileElsewhere = f;
        sameFileElsewhere.msg = 99;
        QCOMPARE(ServerImageViewer::PictureCachePath(10, sameFileElsewhere), expected);
        QVERIFY(ServerImageViewer::PictureCachePath(11, f) != expected);
    }

    void diskCacheNeedsNoRequest()
    {
        file_info f = Picture(40, QStringLiteral("cached.png"));
        // The cached picture is 300 by 200 and the service's is 1200 by 800, so the size checked
        // below tells where the pixmap came from.
        QVERIFY(PixPool::WriteCacheFile(ServerImageViewer::PictureCachePath(TestTeam, f),
                                        QPixmap::fromImage(ViewerFixture::SamplePicture(300, 200, "cached"))));
        Fixture().service.clearRequests();
        TestFeedViewer viewer;
        viewer.SetFeedImages(TestTeam, 0, 500, {f}, f);
        // No event loop has run since SetFeedImages(), so the cached picture must be loaded within
        // that call.
        QVERIFY(!viewer.GetPixmap().isNull());
        QCOMPARE(viewer.GetPixmap().size(), QSize(300, 200));
        QVERIFY(!viewer.IsRequestPending());
        QCOMPARE(Fixture().Requests("/file/"), 0);
    }

    void feedViewerPagesAndTitles()
    {
        const QVector<file_info> files = {Picture(2, QStringLiteral("a.png")), Picture(4, QStringLiteral("b.png")),
                                          Picture(6, QStringLiteral("c.png"))};
        TestFeedViewer viewer;
        // Opening at the last of three pictures leaves a previous one but no next one, which the
        // button states below reflect.
        viewer.SetFeedImages(TestTeam, 0, 500, files, files.last());
        viewer.show();
        QTRY_VERIFY_WITH_TIMEOUT(!viewer.IsRequestPending() && !viewer.GetPixmap().isNull(), WaitMs);
        QVERIFY(viewer.PrevEnabled());
        QVERIFY(!viewer.NextEnabled());
        QCOMPARE(viewer.GetPixmap().size(), QSize(1200, 800)); // the file server's picture itself
        QCOMPARE(viewer.windowTitle(),
                 FeedImageViewer::tr("ImageViewerCaption") +
                     QStringLiteral(" ( %0 )").arg(FeedImageViewer::tr("Feed")) +
                     QStringLiteral(" [ %0 ] - %1").arg(FeedImageViewer::tr("FitScaled"), QStringLiteral("c.png")));
        SavePicture(&viewer, QStringLiteral("feedviewer"));

        // A picture that is not in the list gives index -1 and no pixmap, rather than falling back
        // to one of the list's own.
        TestFeedViewer missing;
        missing.SetFeedImages(TestTeam, 0, 500, files, Picture(99, QStringLiteral("x.png")));
        QCOMPARE(missing.CurrentIndex(), -1);
        QVERIFY(missing.GetPixmap().isNull());
    }

    void closeWaitsForTheDownload()
    {
        const file_info f = Picture(8, QStringLiteral("slow.png"));
        // A copy left in the cache would be shown at once, and there would be no pending request
        // for close() to wait on.
        QFile::remove(ServerImageViewer::PictureCachePath(TestTeam, f));
        auto* viewer = new TestFeedViewer;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        // The viewer deletes itself, so the raw pointer may dangle later; the guard turns null at
        // that moment and is what the final wait polls.
        QPointer<TestFeedViewer> guard(viewer);
        viewer->SetFeedImages(TestTeam, 0, 500, {f}, f);
        viewer->show();
        QVERIFY(viewer->IsRequestPending());
        viewer->close();
        // close() during the download neither hides nor deletes the viewer. The deletion follows
        // once the request has ended.
        QVERIFY(guard);
        QVERIFY(viewer->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!guard, WaitMs);
    }

    // "Clear cache" while the picture is on its way into the cache: the download ends with the
    // whole picture under its name, nothing half-written beside it, and no box.
    void clearCacheWhileThePictureDownloads()
    {
        const file_info f = Picture(12, QStringLiteral("during-clear.png"));
        const QString cachePath = ServerImageViewer::PictureCachePath(TestTeam, f);
        QFile::remove(cachePath);
        ServiceFault hold;
        hold.hold = true;
        Fixture().service.setFault(ServiceRole::File, "GET", QStringLiteral(".*/file/10/m-12"), hold);
        // Earlier requests are not cleared here, so the wait below looks for a count above this
        // one. It ensures the request has reached the service before the folders are emptied.
        const int asked = Fixture().Requests("/file/10/m-12");
        // Declared before the viewer so that it is in place for a box raised while loading and
        // outlives the viewer.
        BoxAnswerer answers;
        TestFeedViewer viewer;
        viewer.SetFeedImages(TestTeam, 0, 500, {f}, f);
        viewer.show();
        QTRY_VERIFY_WITH_TIMEOUT(Fixture().Requests("/file/10/m-12") > asked, WaitMs);
        for (const QString& folder : {GetThumbCacheDir(), GetImageCacheDir(), GetClipCacheDir()})
            QVERIFY(RemoveUnheldFiles(folder)); // what "clear cache" does
        Fixture().service.clearFaults();
        Fixture().service.releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(!viewer.IsRequestPending(), WaitMs);
        QCOMPARE(viewer.GetPixmap().size(), QSize(1200, 800));
        QVERIFY(answers.texts.isEmpty());
        QCOMPARE(PixPool::LoadPixmapFile(cachePath).size(), QSize(1200, 800));
        // Hidden files are listed too, so a leftover partial file would show up. The exact match
        // also means that pictures cached by earlier tests were removed.
        QCOMPARE(QDir(GetImageCacheDir()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(cachePath).fileName()});
    }

    void failedPictureEndsLoading_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("box");
        // A missing picture is reported by the card alone, while a server error also raises one
        // box.
        QTest::newRow("not found") << 404 << false;
        QTest::newRow("server error") << 500 << true;
    }

    void failedPictureEndsLoading()
    {
        QFETCH(int, status);
        QFETCH(bool, box);
        const file_info f = Picture(9, QStringLiteral("gone.png"));
        QFile::remove(ServerImageViewer::PictureCachePath(TestTeam, f));
        ServiceFault fault;
        fault.status = status;
        Fixture().service.setFault(ServiceRole::File, "GET", QStringLiteral(".*/file/10/m-9"), fault);
        // Thumbnails fail as well, so no smaller version can stand in for the picture.
        Fixture().service.setFault(ServiceRole::File, "GET", QStringLiteral(".*/thumb/.*"), fault);
        BoxAnswerer answers;
        TestFeedViewer viewer;
        viewer.SetFeedImages(TestTeam, 0, 500, {f}, f);
        viewer.show();
        QTRY_VERIFY_WITH_TIMEOUT(!viewer.IsRequestPending(), WaitMs);
        Fixture().service.clearFaults();
        // The loading state (a spinner with its percentage) gives way to a card that says so.
        QVERIFY(!viewer.GetPixmap().isNull());
        // The viewer still refers to the file that failed, although its pixmap is now the card.
        QCOMPARE(viewer.GetFileInfo()->id, f.id);
        QCOMPARE(answers.texts.size(), box ? 1 : 0);
        if (status == 500)
            SavePicture(&viewer, QStringLiteral("viewer-failed-picture"));
    }

    void progressWithoutTotal()
    {
        TestFeedViewer viewer;
        // A total of 0 or -1 means the size is unknown: progress stays at 0 and nothing is divided
        // by it. 300 of 200 is capped at 100, and 50 of 200 gives 25, so a later report can also
        // lower the value.
        ImageViewer::OnDownloadProgress(&viewer, QString(), 50, 0, nullptr);
        QCOMPARE(viewer.GetProgress(), 0);
        ImageViewer::OnDownloadProgress(&viewer, QString(), 50, -1, nullptr);
        QCOMPARE(viewer.GetProgress(), 0);
        ImageViewer::OnDownloadProgress(&viewer, QString(), 300, 200, nullptr);
        QCOMPARE(viewer.GetProgress(), 100);
        ImageViewer::OnDownloadProgress(&viewer, QString(), 50, 200, nullptr);
        QCOMPARE(viewer.GetProgress(), 25);
    }

    void copyPutsThePictureOnTheClipboard()
    {
        // The text serves as a marker: if copying without a picture touched the clipboard, it
        // would be gone.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        TestProfileViewer viewer;
        viewer.OnImageCopy(); // nothing loaded: nothing copied
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        file_info info;
        info.type = 2;
        info.owner = 0;
        viewer.SetPicture(info, QPixmap::fromImage(ViewerFixture::SamplePicture(120, 80, "copy")));
        viewer.OnImageCopy();
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(120, 80));
    }

    void fitLayoutAtTheDialogsSize()
    {
        TestProfileViewer viewer;
        viewer.resize(750, 500);
        file_info info;
        info.type = 2;
        info.owner = 0;
        viewer.SetPicture(info, QPixmap::fromImage(ViewerFixture::SamplePicture(750, 500, "fits")));
        // A picture of exactly the dialog's size counts as fitting and gets the whole area. One
        // pixel more in width and it is fitted inside a margin of 2 on each side: 750 - 4 = 746
        // and 500 - 4 = 496.
        QCOMPARE(viewer.GetImageArea()->geometry(), QRect(0, 0, 750, 500));
        QVERIFY(!viewer.IsOverflow());
        viewer.SetPicture(info, QPixmap::fromImage(ViewerFixture::SamplePicture(751, 500, "wider")));
        QCOMPARE(viewer.GetImageArea()->geometry(), QRect(2, 2, 746, 496));
        QCOMPARE(viewer.windowTitle(), ProfileImageViewer::tr("ImageViewerCaption"));
    }

    void profileViewer()
    {
        TestProfileViewer viewer;
        file_info info;
        info.type = 2;
        info.owner = 0;
        info.name = QStringLiteral("Demo User");
        viewer.SetPicture(info, QPixmap::fromImage(ViewerFixture::SamplePicture(480, 480, "Demo User")));
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.ShowToolBox(true);
        // Positions 0, 3 and 4 are the check box, the original-size button and the fit button.
        // Paging, download, cloud and file view stay hidden for a profile picture.
        QCOMPARE(viewer.Visible(), QStringList({"0", "3", "4"}));
        QVERIFY(viewer.windowTitle().endsWith(QLatin1String("] - Demo User")));
        // Zooming in stops once the painted scale is above 2.
        for (int i = 0; i < 20 && viewer.CanZoomIn(); ++i) {
            QMetaObject::invokeMethod(&viewer, "OnImageZoomIn");
            viewer.GetImageArea()->repaint();
        }
        const QRect largest = viewer.GetImageArea()->geometry();
        // Called by name because the slot is not opened up by the subclass. Past the limit it must
        // leave the geometry as it was.
        QMetaObject::invokeMethod(&viewer, "OnImageZoomIn");
        QCOMPARE(viewer.GetImageArea()->geometry(), largest);
        QMetaObject::invokeMethod(&viewer, "OnButtonViewFit");
        SavePicture(&viewer, QStringLiteral("profileviewer"));
    }

    void deletedFileCard()
    {
        TestFeedViewer viewer;
        file_info gone = Picture(10, QStringLiteral("gone.png"));
        // An owner of kAllOnesId marks the file as deleted. The viewer then shows a card 450 wide
        // straight away, which is why the width is checked without waiting.
        gone.owner = kAllOnesId;
        viewer.SetFeedImages(TestTeam, 0, 500, {gone}, gone);
        QCOMPARE(viewer.GetPixmap().width(), 450);
        viewer.show();
        SavePicture(&viewer, QStringLiteral("deletedfile"));
    }

    void preview()
    {
        const QPixmap picture = QPixmap::fromImage(ViewerFixture::SamplePicture(900, 700, "preview"));
        PreViewDlg dialog(nullptr, picture);
        QVector<QSize> sent;
        connect(&dialog, &PreViewDlg::sig_send, this, [&sent](QPixmap& p) { sent.append(p.size()); });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Read after the dialog is exposed, when its layout has given the image widget its final
        // size.
        const QSize area = dialog.ImageWidget()->size();
        // The picture is scaled to the area with its 9:7 ratio kept; an area of 450 by 450 would
        // give 450 by 350.
        QCOMPARE(dialog.FittedPicture().size(), QSize(900, 700).scaled(area, Qt::KeepAspectRatio));
        SavePicture(&dialog, QStringLiteral("preview"));
        QMetaObject::invokeMethod(&dialog, "OnSendButtonClicked");
        // Sending hands over the full 900 by 700 picture, not the fitted one, and does so exactly
        // once.
        QCOMPARE(sent, QVector<QSize>{QSize(900, 700)});
    }
};

// The class is defined in this source file, so a caller gets it as a plain QObject. It has no
// parent, and the caller takes ownership.
QObject* NewViewerTest()
{
    return new ViewerTest;
}

#include "tst_viewers.moc"
