/*
 * Checks the geometry of the square crop frame and the answers of the dialog around it. The hit
 * and resize rules are tested as static functions on plain rectangles, without a window. The crop
 * itself and the reaction to a smaller window are tested on shown widgets, where the frame's
 * position depends on the widget's size.
 */
#include "ViewerFixture.h"

#include "common/widgets/ImageCropDlg.h"
#include "common/widgets/ImageCropper.h"

#include <QMessageBox>
#include <QtTest>

class CropTest : public QObject
{
    Q_OBJECT
private slots:
    void cropOfAWidePicture()
    {
        const QImage image = ViewerFixture::SamplePicture(1000, 500, "wide");
        ImageCropper cropper;
        cropper.resize(640, 400);
        cropper.SetImage(QPixmap::fromImage(image));
        cropper.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cropper));
        // The picture fits the widget at a scale of 0.64, as 640 by 320 with 40 pixels free above
        // and below. The frame of 170 is centred in the widget.
        QCOMPARE(cropper.Selection(), QRect(234, 114, 170, 170));
        const QPixmap cut = cropper.Crop();
        // In picture pixels the left edge is 234 / 0.64 = 365 and the right one 403 / 0.64 = 629,
        // rounded down. Both ends count, which makes 265. The top is (114 - 40) / 0.64 = 115.
        QCOMPARE(cut.size(), QSize(265, 265));
        QCOMPARE(cut.toImage().convertToFormat(QImage::Format_RGB32),
                 image.copy(QRect(QPoint(365, 115), QPoint(629, 379))));
        SavePicture(&cropper, QStringLiteral("cropper"));
    }

    void nullPicture()
    {
        ImageCropper cropper;
        cropper.resize(640, 400);
        QVERIFY(cropper.Crop().isNull());
    }

    void hitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("handle");
        // 1 is the inside, 2 to 5 are the corners, and 0 is everything else. The band along an
        // edge also gives 0, even within the frame.
        QTest::newRow("inside") << QPoint(100, 100) << 1;
        QTest::newRow("5 inside the top edge") << QPoint(100, 55) << 0;
        QTest::newRow("near the top-left corner") << QPoint(55, 55) << 2;
        QTest::newRow("top-right") << QPoint(145, 52) << 3;
        QTest::newRow("bottom-left") << QPoint(52, 148) << 4;
        QTest::newRow("bottom-right") << QPoint(149, 149) << 5;
        QTest::newRow("left band") << QPoint(55, 100) << 0;
        QTest::newRow("outside") << QPoint(10, 10) << 0;
    }
    void hitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(int, handle);
        QCOMPARE(ImageCropper::HitTest(QRect(50, 50, 100, 100), point), handle);
    }

    void resizeStaysSquare()
    {
        const QRect frame(50, 50, 100, 100);
        // The corner opposite the handle stays in place. Offsets of 30 and 10 would give sides of
        // 130 and 110, and the result is 130. For handle 2, 20 and 40 would give 80 and 60, and
        // the result is 80.
        QCOMPARE(ImageCropper::ResizeSelection(frame, 5, 30, 10), QRect(50, 50, 130, 130));
        QCOMPARE(ImageCropper::ResizeSelection(frame, 2, 20, 40), QRect(70, 70, 80, 80));
        // The smallest side is 50: taking off 51 leaves 49 and gives a null rectangle, while
        // taking off 50 is accepted.
        QVERIFY(ImageCropper::ResizeSelection(frame, 5, -51, -51).isNull());
        QCOMPARE(ImageCropper::ResizeSelection(frame, 5, -50, -50).width(), 50);
    }

    void dialogAnswers()
    {
        ImageCropDlg dialog;
        dialog.SetImage(QPixmap::fromImage(ViewerFixture::SamplePicture(800, 600, "profile")));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        SavePicture(&dialog, QStringLiteral("cropdialog"));
        // The slot is called by name, so renaming it would still compile. The call runs directly
        // on this thread, and the result can be read on the next line.
        QMetaObject::invokeMethod(&dialog, "OnCropButtonClicked");
        QCOMPARE(dialog.result(), int(QMessageBox::Ok));
        QCOMPARE(dialog.GetCroppedImage().width(), dialog.GetCroppedImage().height());
        QVERIFY(!dialog.GetCroppedImage().isNull());
        dialog.show();
        QMetaObject::invokeMethod(&dialog, "OnCancelButtonClicked");
        QCOMPARE(dialog.result(), int(QMessageBox::Cancel));
        dialog.show();
        dialog.close();
        // The same dialog is used throughout, so closing it must replace the Cancel left by the
        // step before.
        QCOMPARE(dialog.result(), 0);
    }

    void shrinkingPullsTheFrameBack()
    {
        ImageCropDlg::ResizeSettleMs = 10;
        ImageCropDlg dialog;
        dialog.resize(900, 700);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        ImageCropper* cropper = dialog.GetCropper();
        // The frame's centre is at 684, 534, which lies outside the cropper once the dialog is 500
        // by 500.
        cropper->SetSelection(QRect(600, 450, 170, 170));
        dialog.resize(500, 500);
        // The frame is moved only after the settle delay, hence the wait. Its centre ends on the
        // cropper's bottom-right corner, so part of the frame may still reach beyond the edge.
        QTRY_COMPARE_WITH_TIMEOUT(cropper->Selection().center().x(), cropper->rect().right(), WaitMs);
        QCOMPARE(cropper->Selection().center().y(), cropper->rect().bottom());
    }
};

QObject* NewCropTest()
{
    return new CropTest;
}

#include "tst_crop.moc"
