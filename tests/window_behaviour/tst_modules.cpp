#include "TestRegistry.h"

#include "common/foundation/NotifySound.h"
#include "common/foundation/ProgramModule.h"
#include "common/widgets/HtmlCleanup.h"
#include "common/widgets/TeamLinkWebView.h"
#include "common/widgets/WebEngine.h"
#include "common/widgets/WebEngineModule.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// The program's own module file of that name, found as the program finds it.
QString ModuleFile(const QString& name)
{
    for (const QString& folder : ProgramModule::SearchFolders()) {
        const QString path = QDir(folder).filePath(QStringLiteral("lib%1.so").arg(name));
        if (QFile::exists(path))
            return path;
    }
    return QString();
}

// The sound effect the sound module made for the file, among the application's objects; read through
// its properties, so that the audio stack stays the module's own.
QObject* FindSoundEffect(const QString& path)
{
    for (QObject* object : qApp->findChildren<QObject*>())
        if (object->inherits("QSoundEffect") && object->property("source").toUrl() == QUrl::fromLocalFile(path))
            return object;
    return nullptr;
}

// QSoundEffect::Status: Ready once the file is read as a sound; Error for a missing or broken file.
constexpr int kSoundLoading = 1;
constexpr int kSoundReady = 2;
constexpr int kSoundError = 3;
// How long a sound may take to load before it counts as waiting for the sound server.
constexpr int kSoundLoadMs = 500;

// Puts a stand-in web engine module in place for the life of a test.
class ReplacedWebEngine
{
public:
    explicit ReplacedWebEngine(ProgramModule* module) { ReplaceWebEngineModule(module); }
    ~ReplacedWebEngine() { ReplaceWebEngineModule(nullptr); }
};

} // namespace

class TestModules : public QObject
{
    Q_OBJECT
private slots:
    void programModulesLoad();
    void notifySoundsPlay_data();
    void notifySoundsPlay();
    void faultyWebEngine_data();
    void faultyWebEngine();
};

void TestModules::programModulesLoad()
{
    QVERIFY2(SharedWebEngine(), qPrintable(WebEngineModule().ErrorText()));
    ProgramModule sound(QStringLiteral("norvane_sound"));
    SoundPlayerMaker* maker = sound.Get<SoundPlayerMaker>();
    QVERIFY2(maker, qPrintable(sound.ErrorText()));
    QVERIFY(sound.ErrorText().isEmpty());
    // The player belongs to its owner, so its audio objects go before the application does.
    QObject owner;
    QVERIFY(maker->MakeSoundPlayer(&owner));
    QCOMPARE(owner.children().size(), 1);
}

void TestModules::notifySoundsPlay_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("new message") << 1;
    QTest::newRow("new post") << 0;
    QTest::newRow("last sound") << 3;
}

// Each sound lies where the program looks for it, and the sound module loads and plays it.
void TestModules::notifySoundsPlay()
{
    QFETCH(int, index);
    const QString path = NotifySoundPath(index);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray header = file.read(12);
    QVERIFY(header.startsWith("RIFF") && header.endsWith("WAVE"));
    PlayNotifySound(index);
    QObject* effect = nullptr;
    QTRY_VERIFY((effect = FindSoundEffect(path)));
    // Without a sound server (as here) the effect stays loading; a file it cannot read fails at once.
    QVERIFY(QTest::qWaitFor([effect] { return effect->property("status").toInt() >= kSoundReady; }, kSoundLoadMs) ||
            effect->property("status").toInt() == kSoundLoading);
    QVERIFY2(effect->property("status").toInt() != kSoundError, qPrintable(path));
}

void TestModules::faultyWebEngine_data()
{
    QTest::addColumn<QString>("content"); // what lies under the module's name: a module's file or bytes
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << QString() << "libnorvane_webkit.so is in none of";
    QTest::newRow("not a library") << "text"
                                   << "libnorvane_webkit.so";
    QTest::newRow("cut short") << "half of norvane_webkit"
                               << "libnorvane_webkit.so";
    QTest::newRow("another module") << "norvane_sound"
                                    << "does not offer org.norvane.WebEngine";
}

void TestModules::faultyWebEngine()
{
    QFETCH(QString, content);
    QFETCH(QString, error);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("libnorvane_webkit.so"));
    if (content == QLatin1String("text")) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a library\n");
    } else if (content == QLatin1String("half of norvane_webkit")) {
        QFile whole(ModuleFile(QStringLiteral("norvane_webkit")));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(whole.read(whole.size() / 2));
    } else if (!content.isEmpty()) {
        QVERIFY(QFile::copy(ModuleFile(content), target));
    }
    ProgramModule module(QStringLiteral("norvane_webkit"), {folder.path()});
    ReplacedWebEngine replaced(&module);

    QVERIFY(!SharedWebEngine());
    QVERIFY2(module.ErrorText().contains(error), qPrintable(module.ErrorText()));
    // Asking again neither loads again nor forgets why.
    QVERIFY(!SharedWebEngine());
    QVERIFY2(module.ErrorText().contains(error), qPrintable(module.ErrorText()));

    // A web window opens and says why it shows no page.
    TeamLinkWebView view;
    view.Open(3, QStringLiteral("Team page"), QStringLiteral("ann@example.com"), QStringLiteral("https://t.example/"),
              300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(!view.HasEngine());
    QCOMPARE(view.url(), QUrl(QStringLiteral("https://t.example/?id=ann")));
    bool said = false;
    for (const QLabel* label : view.findChildren<QLabel*>())
        said = said || (label->isVisible() && label->text().contains(module.ErrorText()));
    QVERIFY(said);

    // Pasted HTML keeps its words and loses its markup.
    const QString pasted = NormalizePastedHtml(
        QStringLiteral("<p onclick=\"x()\">one <b>two</b></p><p><a href=\"javascript:y()\">three</a> &lt;4&gt;</p>"),
        {QStringLiteral("style")}, {QStringLiteral("color")});
    for (const char* word : {"one two", "three &lt;4&gt;"})
        QVERIFY2(pasted.contains(QLatin1String(word)), qPrintable(pasted));
    for (const char* gone : {"onclick", "javascript", "<b>", "<a"})
        QVERIFY2(!pasted.contains(QLatin1String(gone)), qPrintable(pasted));
}

NORVANE_REGISTER_TEST(TestModules);
#include "tst_modules.moc"
