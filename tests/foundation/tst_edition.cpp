/*
 * Checks the built-in values of the edition settings, the environment variables that replace some
 * of them, and a few shared constants. The first slot creates the global settings and the second
 * reads them, so the order of the slots matters. The override tests build their own EditionConfig
 * while an EnvironmentOverride keeps the variables set, and leave the global one alone.
 */
#include "TestRegistry.h"

#include "api/ApiErrorNames.h"
#include "common/foundation/EditionConfig.h"
#include "common/widgets/ListItemColors.h"
#include "custom/CustomData.h"

#include <QRegularExpression>
#include <QUrl>
#include <QtTest>

// Runs first (class names order the run): nothing has created the edition settings yet.
class TestAEditionConfig : public QObject
{
    Q_OBJECT

    struct EnvironmentOverride
    {
        // The list is kept so that the destructor unsets the same variables, also when a failed
        // check leaves the test early.
        explicit EnvironmentOverride(const QList<QPair<const char*, QByteArray>>& values)
            : values_(values)
        {
            for (const auto& v : values_)
                qputenv(v.first, v.second);
        }
        ~EnvironmentOverride()
        {
            for (const auto& v : values_)
                qunsetenv(v.first);
        }
        QList<QPair<const char*, QByteArray>> values_;
    };

private slots:
    void nullBeforeCreate()
    {
        // Holds only while nothing in this process has called CreateEditionConfig, so no test that
        // needs the settings may run before this one.
        QVERIFY(GetEditionConfig() == nullptr);
        QVERIFY(CreateEditionConfig());
        QVERIFY(GetEditionConfig() != nullptr);
    }

    void editionValues()
    {
        const EditionConfig* e = GetEditionConfig();
        QCOMPARE(e->GetFirmName(), QStringLiteral("QUORLIND"));
        QCOMPARE(e->GetProductName(), QStringLiteral("PALVEX"));
        // The braces are part of the value, and the hexadecimal digits have to be upper case.
        QVERIFY(
            QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                .match(e->GetAppGuid())
                .hasMatch());
        QVERIFY(e->GetAnalyticsId().isEmpty());
        QVERIFY(!e->analyticsEnabled);
        QVERIFY(e->updateCheckEnabled);
        QCOMPARE(e->p2pPort, 1416);
        // Without overrides both getters of each pair give the same host; serviceOverride shows
        // the authentication pair coming apart.
        QCOMPARE(e->GetAuthHost(), e->GetAuthHostAlt());
        QCOMPARE(e->GetEdgeHost(), e->GetEdgeHostAlt());
        QCOMPARE(e->GetClientId().size(), 1);
        QCOMPARE(e->GetClientSecret().size(), 1);
        QCOMPARE(e->GetAdminUrl(), e->GetWebUrl() + QStringLiteral("/admin"));
        QCOMPARE(e->GetNoticeUrl(), e->GetWebUrl() + QStringLiteral("/notice"));
        QCOMPARE(e->GetExtraUrl(), e->GetWebUrl());
        // Only the path is compared here and in the next check, so the host may change without
        // touching this test.
        QCOMPARE(QUrl(e->GetVersionInfoUrl()).path(), QStringLiteral("/app/VersionInfo.dat"));
        QCOMPARE(QUrl(e->GetSetupUrl()).path(), QStringLiteral("/app/PALVEXSetup.exe"));
        QCOMPARE(QUrl(e->GetWebUrl()).scheme(), QStringLiteral("https"));
        QCOMPARE(QUrl(e->GetCloudUrl()).path(), QString());
        QVERIFY(e->GetLinkUrl().isEmpty() && e->GetTeamMakeUrl().isEmpty() && e->GetTeamInviteUrl().isEmpty());
        QCOMPARE(e->GetLoginKind(), 2);
        QVERIFY(!e->GetKeepPassword());
        QCOMPARE(e->autoLockTime, 0);
        QVERIFY(e->ShowBirthYear() && e->customProfileEnabled && e->callActionsEnabled && e->favoritesEnabled);
        QCOMPARE(e->GetResourceFolder(), QStringLiteral("customer/palvex/"));
        QVERIFY(e->GetButtonController() == nullptr);
        QVERIFY(e->GetStringTriples().isEmpty());
        QCOMPARE(e->GetServicePort(), 443);
        QVERIFY(e->GetExtraCaFile().isEmpty());
    }

    void customDataIsCreatedOnce()
    {
        // The maker has to be registered before the settings are asked for their custom data.
        CustomData::RegisterMaker();
        EditionConfig e;
        CustomData* first = e.GetCustomData();
        QVERIFY(first != nullptr);
        // The second call must return the same object, so pointers that callers took earlier stay
        // current.
        QCOMPARE(e.GetCustomData(), first);
    }

    void serviceOverride()
    {
        // Built before the variables are set, as the measure for the values that must not change.
        const EditionConfig plain;
        // Each variable gets an address of its own, so a getter that reads the wrong one shows up.
        EnvironmentOverride env({{"NORVANE_DISPATCHER_HOST", "127.0.0.2"},
                                 {"NORVANE_AUTH_HOST", "127.0.0.1"},
                                 {"NORVANE_EDGE_HOST", "127.0.0.3"},
                                 {"NORVANE_EVENT_HOST", "127.0.0.4"},
                                 {"NORVANE_FILE_HOST", "127.0.0.5"},
                                 {"NORVANE_SERVICE_PORT", "8443"},
                                 {"NORVANE_CA_FILE", "/tmp/ca.pem"}});
        const EditionConfig e;
        QCOMPARE(e.GetAuthHost(), QStringLiteral("127.0.0.2"));
        QCOMPARE(e.GetDispatcherHost(), QStringLiteral("127.0.0.2"));
        QCOMPARE(e.GetAuthHostAlt(), QStringLiteral("127.0.0.1"));
        QCOMPARE(e.GetEdgeHost(), QStringLiteral("127.0.0.3"));
        QCOMPARE(e.GetEventHost(), QStringLiteral("127.0.0.4"));
        QCOMPARE(e.GetFileHost(), QStringLiteral("127.0.0.5"));
        QCOMPARE(e.GetServicePort(), 8443);
        QCOMPARE(e.GetExtraCaFile(), QStringLiteral("/tmp/ca.pem"));
        // Everything else stays the edition's.
        QCOMPARE(e.GetWebUrl(), plain.GetWebUrl());
        QCOMPARE(e.GetClientId(), plain.GetClientId());
    }

    void badPortKeepsDefault_data()
    {
        QTest::addColumn<QByteArray>("value");
        // A port counts from 1 to 65535. The rows try both neighbours of that range, 0 and 65536,
        // and input that is negative or no number at all.
        QTest::newRow("text") << QByteArray("https");
        QTest::newRow("zero") << QByteArray("0");
        QTest::newRow("too large") << QByteArray("65536");
        QTest::newRow("negative") << QByteArray("-1");
        QTest::newRow("empty") << QByteArray("");
    }
    void badPortKeepsDefault()
    {
        QFETCH(QByteArray, value);
        EnvironmentOverride env({{"NORVANE_SERVICE_PORT", value}});
        // The temporary settings are built while the variable is set, and a bad value is ignored
        // rather than cut to fit.
        QCOMPARE(EditionConfig().GetServicePort(), EditionConfig::DefaultServicePort);
    }

    void sharedConstants()
    {
        // Both the length and the position of a name are fixed: index 3 has to stay
        // "invalid_token" when the table is edited.
        QCOMPARE(int(std::size(ApiErrorNames)), 5);
        QCOMPARE(QString::fromLatin1(ApiErrorNames[3]), QStringLiteral("invalid_token"));
        QCOMPARE(ItemHighlightColor, QColor(218, 240, 255));
        QCOMPARE(QColor(ItemHighlightStyle), QColor()); // three components despite "rgba": not a colour name
        // The drop target and the drop line share one colour, which must differ from the highlight
        // of an item.
        QCOMPARE(TreeDropTargetColor, TreeDropLineColor);
        QVERIFY(TreeDropTargetColor != TreeItemHighlightColor);
        // An alpha of 255 is fully opaque, so nothing behind the panel shines through.
        QCOMPARE(PanelBackgroundColor.alpha(), 255);
    }
};

NORVANE_REGISTER_TEST(TestAEditionConfig);

#include "custom/CustomData.h"
#include "tst_edition.moc"
