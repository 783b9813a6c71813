/*
 * Checks that the English and Korean translations can be loaded from the compiled-in resource, and
 * that a single release removes it however often it was registered.
 */
#include "TestRegistry.h"

#include <QFile>
#include <QTranslator>
#include <QtTest>

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void translationsAreBundled()
    {
        for (const char* code : {"en", "ko"}) {
            QTranslator translator;
            QVERIFY(translator.load(QStringLiteral(":/Norvane/Norvane_%1.qm").arg(QLatin1String(code))));
            QVERIFY(!translator.isEmpty());
        }
    }

    void registeringTwiceLeavesOneRegistration()
    {
        // Registered before main and again by main; once more here, then released once: gone.
        Q_INIT_RESOURCE(Norvane);
        QVERIFY(QFile::exists(QStringLiteral(":/Norvane/Norvane_en.qm")));
        Q_CLEANUP_RESOURCE(Norvane);
        QVERIFY(!QFile::exists(QStringLiteral(":/Norvane/Norvane_en.qm")));
        // Put back because other tests, such as those of the time texts, load their translations
        // from this resource.
        Q_INIT_RESOURCE(Norvane);
        QVERIFY(QFile::exists(QStringLiteral(":/Norvane/Norvane_en.qm")));
    }
};

NORVANE_REGISTER_TEST(TestResources);

#include "tst_resources.moc"
