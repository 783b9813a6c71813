#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// The library folders from the bottom up; a folder may include its own rank and the ranks below.
// The areas share one rank and may include each other only one way.
const QMap<QString, int>& Ranks()
{
    static const QMap<QString, int> ranks{
        {QStringLiteral("platform"), 0},
        {QStringLiteral("common/foundation"), 1},
        {QStringLiteral("api"), 2},
        {QStringLiteral("common/session"), 3},
        {QStringLiteral("common/widgets"), 4},
        {QStringLiteral("chat"), 5},
        {QStringLiteral("directory"), 5},
        {QStringLiteral("feed"), 5},
        {QStringLiteral("feed/composer"), 5},
        {QStringLiteral("feed/detail"), 5},
        {QStringLiteral("feed/groups"), 5},
        {QStringLiteral("feed/list"), 5},
        {QStringLiteral("storage"), 5},
        {QStringLiteral("transfer"), 5},
        {QStringLiteral("settings"), 5},
        {QStringLiteral("search"), 5},
        {QStringLiteral("custom"), 5},
        {QStringLiteral("app"), 6},
        // Modules the program loads at run time: no library includes them.
        {QStringLiteral("common/sound"), 7},
        {QStringLiteral("common/webkit"), 7},
    };
    return ranks;
}

constexpr int AreaRank = 5;

// The feed area's folders and which of the others each may include: the records and the navigator
// at the bottom, the composer on them, the post view over the composer (it modifies a post with
// it), the feed groups' windows beside them, and the list with its pages over all.
const QMap<QString, QStringList>& FeedFolderUses()
{
    static const QMap<QString, QStringList> uses{
        {QStringLiteral("feed"), {}},
        {QStringLiteral("feed/composer"), {QStringLiteral("feed")}},
        {QStringLiteral("feed/detail"), {QStringLiteral("feed"), QStringLiteral("feed/composer")}},
        {QStringLiteral("feed/groups"), {QStringLiteral("feed")}},
        {QStringLiteral("feed/list"),
         {QStringLiteral("feed"), QStringLiteral("feed/composer"), QStringLiteral("feed/detail"),
          QStringLiteral("feed/groups")}},
    };
    return uses;
}

// The folder of a path relative to the tree ("common/widgets/X.h" -> "common/widgets", "feed/list/X.h"
// -> "feed/list", "chat/X.h" -> "chat").
QString FolderOf(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() > 2) {
        const QString sub = parts.mid(0, 2).join(QLatin1Char('/'));
        if (Ranks().contains(sub))
            return sub;
    }
    return parts.size() > 1 ? parts.first() : QString();
}

// The area or layer a folder belongs to ("feed/list" -> "feed"); the common layers are their own.
QString AreaOf(const QString& folder)
{
    return Ranks().value(folder) == AreaRank ? folder.section(QLatin1Char('/'), 0, 0) : folder;
}

struct Include
{
    QString file; // the including file, relative to the tree
    QString folder;
    QString target; // the included library folder
};

QVector<Include> ReadIncludes()
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    const QDir root(QStringLiteral(NORVANE_SOURCE_DIR));
    QVector<Include> includes;
    for (auto it = Ranks().cbegin(); it != Ranks().cend(); ++it) {
        QDirIterator files(root.filePath(it.key()), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = root.relativeFilePath(files.next());
            if (FolderOf(path) != it.key())
                continue; // a sub-folder of its own
            QFile file(root.filePath(path));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto match = include.globalMatch(text); match.hasNext();) {
                const QString target = FolderOf(match.next().captured(1));
                if (Ranks().contains(target) && target != it.key())
                    includes.append({path, it.key(), target});
            }
        }
    }
    return includes;
}

// True when "to" can be reached from "from" over the edges.
bool Reaches(const QMap<QString, QSet<QString>>& edges, const QString& from, const QString& to)
{
    QSet<QString> seen;
    QStringList open{from};
    while (!open.isEmpty()) {
        const QString next = open.takeLast();
        if (next == to)
            return true;
        if (seen.contains(next))
            continue;
        seen.insert(next);
        open += edges.value(next).values();
    }
    return false;
}

} // namespace

class LayersTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        includes_ = ReadIncludes();
        QVERIFY(!includes_.isEmpty());
    }

    void noFolderIncludesALayerAbove()
    {
        QStringList upward;
        for (const Include& include : qAsConst(includes_)) {
            if (Ranks().value(include.target) > Ranks().value(include.folder))
                upward << include.file + QStringLiteral(" -> ") + include.target;
        }
        QVERIFY2(upward.isEmpty(), qPrintable(upward.join(QLatin1Char('\n'))));
    }

    void areasIncludeEachOtherOneWay()
    {
        QMap<QString, QSet<QString>> edges;
        for (const Include& include : qAsConst(includes_)) {
            const QString from = AreaOf(include.folder);
            const QString to = AreaOf(include.target);
            if (Ranks().value(include.folder) == AreaRank && Ranks().value(include.target) == AreaRank && from != to)
                edges[from].insert(to);
        }
        QStringList both;
        for (auto it = edges.cbegin(); it != edges.cend(); ++it) {
            for (const QString& target : it.value()) {
                if (Reaches(edges, target, it.key()))
                    both << it.key() + QStringLiteral(" <-> ") + target;
            }
        }
        QVERIFY2(both.isEmpty(), qPrintable(both.join(QLatin1Char('\n'))));
    }

    // Every folder of the feed area is in the table, and includes only what the table lets it.
    void feedFoldersIncludeOneWay()
    {
        const QDir feed(QStringLiteral(NORVANE_SOURCE_DIR "/feed"));
        for (const QString& sub : feed.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY2(FeedFolderUses().contains(QStringLiteral("feed/") + sub), qPrintable(sub));
        QStringList stray;
        for (const Include& include : qAsConst(includes_)) {
            if (AreaOf(include.folder) != QLatin1String("feed") || AreaOf(include.target) != QLatin1String("feed"))
                continue;
            if (!FeedFolderUses().value(include.folder).contains(include.target))
                stray << include.file + QStringLiteral(" -> ") + include.target;
        }
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
    }

private:
    QVector<Include> includes_;
};

QTEST_GUILESS_MAIN(LayersTest)
#include "tst_layers.moc"
