/*
 * Checks the program information dialog and the licence notices dialog it opens, including their
 * lifetime. initTestCase() creates the edition configuration first, because the data function of
 * the background test already reads it. Looks are judged by counting bright pixels in a grabbed
 * image, since exact glyph pixels depend on the font rendering. The lifetime tests hold the
 * dialogs in QPointers, which turn null on deletion, and wait where the deletion goes through the
 * event loop.
 */
#include "TestRegistry.h"
#include "WindowFixtures.h"

#include "common/foundation/EditionConfig.h"
#include "common/widgets/LicenseDlg.h"
#include "common/widgets/PixmapHelpers.h"
#include "common/widgets/VersionDlg.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

class TestInfoDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void backgroundOfEveryEdition_data();
    void backgroundOfEveryEdition();
    void versionDialogShowsVersionAndLink();
    void linkCursorOnHover();
    void noticesButtonOpensOneDialog();
    void closingVersionClosesNotices();
    void noticesNameTheComponents();
};

void TestInfoDialogs::initTestCase()
{
    QVERIFY(CreateEditionConfig());
    QCoreApplication::setApplicationVersion(QStringLiteral("3.6.3.6"));
}

void TestInfoDialogs::backgroundOfEveryEdition_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("this edition") << GetEditionConfig()->GetResourceFolder();
    QTest::newRow("no edition folder") << QString();
}

void TestInfoDialogs::backgroundOfEveryEdition()
{
    QFETCH(QString, folder);
    const QPixmap picture = LoadPixmap(QStringLiteral(":/Norvane/image/%0/bg_program_info.png").arg(folder));
    // This is also the size of the version dialog. A picture that failed to load would be a null
    // pixmap of size 0x0, so the one check covers both.
    QCOMPARE(picture.size(), QSize(320, 240));
}

void TestInfoDialogs::versionDialogShowsVersionAndLink()
{
    VersionDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Program Info"));
    QCOMPARE(dialog.size(), QSize(320, 240));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QPushButton* link = dialog.LicenseButton();
    QCOMPARE(link->text(), QStringLiteral("opensource license"));
    // Centred under the version, 185 pixels from the top, and it stays there.
    QCoreApplication::processEvents();
    const QRect place(link->mapTo(&dialog, QPoint()), link->size());
    QCOMPARE(place.top(), 185);
    // A dialog 320 wide has columns 0 to 319, whose centre QRect rounds to 159; one pixel of play
    // allows for an odd or even button width.
    QVERIFY(qAbs(place.center().x() - 159) <= 1);

    const QImage shot = dialog.grab().toImage();
    SaveShot(QPixmap::fromImage(shot), QStringLiteral("version-dialog"));
    // White version text in its band, white link text with its underline and no button face.
    auto whiteIn = [&](const QRect& area) {
        // QRect's bottom() and right() are the last row and column inside the area, hence the <=
        // in both loops.
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += shot.pixelColor(x, y).lightness() > 240 ? 1 : 0;
        return count;
    };
    // A lower limit and not an exact count: smoothed glyph edges are not fully white and differ
    // between fonts.
    QVERIFY(whiteIn(QRect(100, 153, 120, 20)) > 20);
    QVERIFY(whiteIn(place) > 20);
    // The underline fills the button's last row, so every pixel counted there must be white; one
    // is left out at either end.
    QCOMPARE(whiteIn(QRect(place.left() + 1, place.bottom(), place.width() - 2, 1)), place.width() - 2);
    QVERIFY(shot.pixelColor(place.left() + 1, place.top() + 1).lightness() < 200);
}

void TestInfoDialogs::linkCursorOnHover()
{
    VersionDlg dialog;
    dialog.show();
    // Sent straight to the button, so the test does not depend on where the real pointer is. The
    // cursor that changes is the dialog's, not the button's.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(dialog.LicenseButton(), &enter);
    QCOMPARE(dialog.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(dialog.LicenseButton(), &leave);
    QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);
}

void TestInfoDialogs::noticesButtonOpensOneDialog()
{
    VersionDlg dialog;
    dialog.show();
    QTest::mouseClick(dialog.LicenseButton(), Qt::LeftButton);
    QPointer<LicenseDlg> notices = dialog.OpenLicenseDlg();
    QVERIFY(notices);
    // The second click must come back to the dialog already open: same pointer, and still a single
    // LicenseDlg child.
    QTest::mouseClick(dialog.LicenseButton(), Qt::LeftButton);
    QCOMPARE(dialog.OpenLicenseDlg(), notices.data());
    QCOMPARE(dialog.findChildren<LicenseDlg*>().size(), 1);
    QVERIFY(notices->isVisible());

    // Closed on its own, it is deleted and forgotten; the button makes a new one.
    notices->close();
    // Deletion on close happens later, in the event loop, so the pointer is polled.
    QTRY_VERIFY(!notices);
    QVERIFY(!dialog.OpenLicenseDlg());
    QTest::mouseClick(dialog.LicenseButton(), Qt::LeftButton);
    QVERIFY(dialog.OpenLicenseDlg());
}

void TestInfoDialogs::closingVersionClosesNotices()
{
    // On the heap, because WA_DeleteOnClose makes Qt delete the dialog; one on the stack would be
    // destroyed twice.
    auto* dialog = new VersionDlg;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<VersionDlg> version = dialog;
    dialog->show();
    dialog->OnLicenseButtonClicked();
    QPointer<LicenseDlg> notices = dialog->OpenLicenseDlg();
    QVERIFY(notices && notices->isVisible());
    dialog->close();
    // Immediately after close() the notices may be deleted already or only hidden; either will do,
    // as long as they are out of sight.
    QVERIFY(!notices || !notices->isVisible());
    QTRY_VERIFY(!version);
    // No waiting here: the notices are a child of the version dialog and go at the latest with it.
    QVERIFY(!notices);
}

void TestInfoDialogs::noticesNameTheComponents()
{
    LicenseDlg notices;
    notices.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notices));
    QCOMPARE(notices.windowTitle(), QStringLiteral("Open Source License"));
    QCOMPARE(notices.size(), QSize(500, 550));
    QPlainTextEdit* edit = notices.LicenseEdit();
    QVERIFY(edit->isReadOnly());
    const QString text = edit->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("THE FOLLOWING SETS FORTH ATTRIBUTION NOTICES")));
    // qVersion() gives the Qt version in use at run time, so the heading must be filled in and not
    // be fixed text.
    QVERIFY(text.contains(QStringLiteral("1. Qt %0\n\n").arg(QString::fromLatin1(qVersion()))));
    // Each name doubles as the failure message, which tells which component is absent.
    for (const char* component : {"2. Crypto++", "Boost Software License - Version 1.0", "3. QtWebKit", "4. OpenSSL",
                                  "Apache License 2.0", "5. gSOAP", "6. cpp-httplib", "MIT License"})
        QVERIFY2(text.contains(QLatin1String(component)), component);
    // The long text must open at its beginning: cursor at the first character and the view not
    // scrolled down.
    QCOMPARE(edit->textCursor().position(), 0);
    QCOMPARE(edit->verticalScrollBar()->value(), 0);
    QCOMPARE(edit->palette().color(QPalette::Text), QColor(152, 158, 154));
    QVERIFY(edit->document()->defaultFont().bold());
    SaveShot(notices.grab(), QStringLiteral("notices-dialog"));
}

NORVANE_REGISTER_TEST(TestInfoDialogs);
#include "tst_infodialogs.moc"
