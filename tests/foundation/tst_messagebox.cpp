/*
 * Opens the modal boxes of ShowMessageBox and answers them from within their own event loop. A
 * test first queues AnswerBox, then makes the blocking call; the queued step runs while the box is
 * up, writes its findings into a bool on the test's stack and presses a button so that the call
 * returns. The test then compares the returned button and that bool.
 */
#include "TestRegistry.h"

#include "SavePicture.h"
#include "common/foundation/DialogHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {

// Once the box is up: saves a picture of it, checks its buttons and presses the one named.
void AnswerBox(const QString& pngName, const QStringList& expectedButtons, const QString& press, bool* checked)
{
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer may fire before the box is modal, so another try is queued for a later pass of
        // the event loop.
        if (!box)
            return AnswerBox(pngName, expectedButtons, press, checked);
        QStringList texts;
        QAbstractButton* target = nullptr;
        const auto buttons = box->buttons();
        for (QAbstractButton* b : buttons) {
            texts << b->text();
            if (b->text() == press)
                target = b;
        }
        // The order of buttons depends on the platform's style, so both lists are sorted and
        // compare as sets of texts.
        texts.sort();
        QStringList expected = expectedButtons;
        expected.sort();
        *checked = texts == expected && box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // The picture has to come before the click, which closes the box.
        SavePicture(box, pngName);
        // If the named button is missing, the box is still closed, so the blocked call returns and
        // the test fails instead of hanging.
        if (target)
            target->click();
        else
            box->reject();
    });
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void questionReturnsTheButton_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << "Send" << int(QMessageBox::Yes);
        QTest::newRow("no") << "Keep" << int(QMessageBox::No);
    }
    void questionReturnsTheButton()
    {
        QFETCH(QString, press);
        QFETCH(int, result);
        bool checked = false;
        AnswerBox(QStringLiteral("norvane-question-box.png"), {QStringLiteral("Send"), QStringLiteral("Keep")}, press,
                  &checked);
        QCOMPARE(ShowMessageBox(2, QStringLiteral("PALVEX"), QStringLiteral("Send the file now?"),
                                QStringLiteral("Send"), QStringLiteral("Keep")),
                 result);
        QVERIFY(checked);
    }

    void otherKindsShowOnlyOk()
    {
        bool checked = false;
        AnswerBox(QStringLiteral("norvane-plain-box.png"), {QStringLiteral("OK")}, QStringLiteral("OK"), &checked);
        QCOMPARE(ShowMessageBox(5, QStringLiteral("PALVEX"), QStringLiteral("Saved."), QString(), QString()),
                 int(QMessageBox::Ok));
        QVERIFY(checked);
    }
};

NORVANE_REGISTER_TEST(TestMessageBox);

#include "tst_messagebox.moc"
