/*
 * Builds small folders on disk and checks what FileNodeTree makes of them: ids, parents, depths,
 * sizes and the printed listing. Nodes get into a tree in two ways, by AddPath, which walks the
 * disk and numbers what it finds, or by AddNode, which takes ready values with their ids. The last
 * tests run the walk in a FileTreeThread, which writes into a tree that the caller owns. Every
 * test starts from the same fresh files, because init builds them anew.
 */
#include "P2pCodecTests.h"

#include "transfer/FileNodeTree.h"
#include "transfer/FileTreeThread.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Creates the file with the given content, and its folders.
void Write(const QString& path, const QByteArray& content)
{
    // QFile::open creates no folders, so they have to be there before it.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // qFatal ends the whole run. A QVERIFY in this helper would only return from it and let the
    // test go on without its file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Nodes is a map by id, so the names come in the order of the ids, not in the order of adding.
QStringList Names(const FileNodeTree& tree)
{
    QStringList names;
    for (const FileNode& node : tree.Nodes())
        names.append(node.name);
    return names;
}

} // namespace

class TestFileNodeTree : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init before each test function and each data row. Replacing the old object
        // deletes its folder, with whatever the test before had added to it.
        dir_.reset(new QTemporaryDir);
        QVERIFY(dir_->isValid());
        root_ = dir_->path();
        // Docs: folder A with x.txt and y.txt, hidden entries beside them.
        Write(root_ + "/Docs/A/x.txt", "12345");
        Write(root_ + "/Docs/y.txt", "abc");
        Write(root_ + "/Docs/.hidden.txt", "secret");
        Write(root_ + "/Docs/.cache/z.txt", "zz");
        Write(root_ + "/Docs/A/.h", "h");
    }

    // Hidden files and folders inside a chosen folder are not walked; the ids are a pre-order.
    void walkAndListing()
    {
        FileNodeTree tree;
        tree.AddPath(root_ + "/Docs", 0, 0);
        QCOMPARE(tree.MakeListing(), QStringLiteral("[Docs]\n    [A]\n        x.txt\n    y.txt\n"));
        const QMap<int, FileNode>& nodes = tree.Nodes();
        // A folder gets its id before its content, and its sub-folders come before its files: Docs
        // is 1, A is 2, x.txt is 3 and y.txt is 4.
        QCOMPARE(nodes.keys(), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(tree.LastId(), 4);
        const FileNode docs = nodes[1], a = nodes[2], x = nodes[3], y = nodes[4];
        // folderPart ends with a slash, so folderPart and name joined give the full path.
        QCOMPARE(docs.folderPart, root_ + "/");
        QCOMPARE(docs.file, false);
        QCOMPARE(docs.parentId, 0);
        QCOMPARE(a.parentId, 1);
        QCOMPARE(a.depth, 1);
        QCOMPARE(x.folderPart, root_ + "/Docs/A/");
        QCOMPARE(x.size, qint64(5));
        QCOMPARE(x.file, true);
        QCOMPARE(x.parentId, 2);
        QCOMPARE(x.depth, 2);
        QCOMPARE(y.parentId, 1);
        QCOMPARE(y.depth, 1);
        // Folders carry no bytes of their own, so the total is what the files hold.
        QCOMPARE(docs.size, qint64(0));
        // 5 bytes of x.txt and 3 of y.txt; the skipped hidden files do not count.
        QCOMPARE(tree.TotalSize(), qint64(8));
    }

    // Hidden entries are skipped when a walk comes across them, not when the path itself was
    // chosen.
    void hiddenFileChosenDirectly()
    {
        FileNodeTree tree;
        tree.AddPath(root_ + "/Docs/.hidden.txt", 0, 0);
        QCOMPARE(Names(tree), QStringList{".hidden.txt"});
        QCOMPARE(tree.Nodes().first().size, qint64(6));
    }

    void emptySubFolder()
    {
        QVERIFY(QDir(root_).mkpath("Docs/Empty"));
        FileNodeTree tree;
        tree.AddPath(root_ + "/Docs", 0, 0);
        // The four nodes of walkAndListing and the empty folder, which gets a node although it
        // holds nothing.
        QCOMPARE(tree.Nodes().size(), 5);
        const QStringList names = Names(tree);
        QVERIFY(names.contains("Empty"));
        // Sub-folders with their content come before the folder's files.
        QCOMPARE(names.last(), QStringLiteral("y.txt"));
    }

    void backslashesAndTrailingSeparator()
    {
        FileNodeTree slashes, backslashes;
        slashes.AddPath(root_ + "/Docs/A", 0, 0);
        // The closing separator has to go before the name is split off, or the name would be empty
        // instead of A.
        backslashes.AddPath(root_ + "\\Docs\\A\\", 0, 0);
        QCOMPARE(backslashes.MakeListing(), slashes.MakeListing());
        QCOMPARE(backslashes.Nodes()[1].folderPart, slashes.Nodes()[1].folderPart);
        QCOMPARE(backslashes.Nodes()[1].name, QStringLiteral("A"));
    }

    void twoChosenFolders()
    {
        Write(root_ + "/Other/o.txt", "o");
        FileNodeTree tree;
        tree.AddPath(root_ + "/Docs", 0, 0);
        tree.AddPath(root_ + "/Other", 0, 0);
        // Docs and its content take the ids 1 to 4, so the second folder goes on with 5 and its
        // file with 6.
        QCOMPARE(tree.Nodes()[5].name, QStringLiteral("Other"));
        QCOMPARE(tree.Nodes()[5].parentId, 0);
        QCOMPARE(tree.Nodes()[6].parentId, 5);
    }

    // A link to a folder is listed as a folder but not entered, otherwise x.txt of A would appear
    // as well. A walk that followed links could also run in a circle.
    void linkedFolderHasNoContent()
    {
        QVERIFY(QFile::link(root_ + "/Docs/A", root_ + "/Docs/Link"));
        FileNodeTree tree;
        tree.AddPath(root_ + "/Docs/Link", 0, 0);
        QCOMPARE(Names(tree), QStringList{"Link"});
        QCOMPARE(tree.Nodes().first().file, false);
    }

    // QDir takes an empty path for the current folder, which must not be walked by mistake.
    void emptyPathAddsNothing()
    {
        FileNodeTree tree;
        tree.AddPath(QString(), 0, 0);
        QVERIFY(tree.Nodes().isEmpty());
        QCOMPARE(tree.LastId(), 0);
    }

    void receivedNodes()
    {
        FileNodeTree tree;
        // Ids come with the nodes and may arrive in any order: a.txt with id 2 is added first but
        // is listed after b.txt with id 1.
        tree.AddNode("/save/", "a.txt", 100, true, 0, 2);
        tree.AddNode("/save/", "b.txt", 50, true, 0, 1);
        QCOMPARE(Names(tree), (QStringList{"b.txt", "a.txt"}));
        QCOMPARE(tree.Nodes()[2].depth, 0);
        QCOMPARE(tree.TotalSize(), qint64(150));
        // A node sent twice replaces the first, in the total too.
        tree.AddNode("/save/", "c.txt", 7, true, 0, 2);
        QCOMPARE(Names(tree), (QStringList{"b.txt", "c.txt"}));
        // 150 less the 100 of the replaced a.txt, plus 7.
        QCOMPARE(tree.TotalSize(), qint64(57));
        tree.AddNode("/save/", "huge", std::numeric_limits<qint64>::max(), true, 0, 3);
        tree.AddNode("/save/", "huger", std::numeric_limits<qint64>::max(), true, 0, 4);
        // The true sum is beyond qint64; the total stops at the largest value and does not wrap to
        // a negative one.
        QCOMPARE(tree.TotalSize(), std::numeric_limits<qint64>::max());
    }

    void threadWalks()
    {
        FileNodeTree tree;
        FileTreeThread thread;
        // The thread gets a bare pointer. The tree is declared first, so it is destroyed after the
        // thread.
        thread.SetPaths(&tree, {root_ + "/Docs", root_ + "/Docs/.hidden.txt"});
        QSignalSpy finished(&thread, &FileTreeThread::sig_FileTreeThreadFinish);
        thread.start();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        // The paths are walked in the order given. The hidden file appears once, because it was
        // chosen, and not as part of Docs.
        QCOMPARE(Names(tree), (QStringList{"Docs", "A", "x.txt", "y.txt", ".hidden.txt"}));
    }

    // Once Stop returns the walk no longer writes, so the dialog may delete the tree.
    void stoppedThread()
    {
        // Each of 20 folders gets 10 sub-folders; 45, for example, makes Many/5/45.
        for (int i = 0; i < 200; ++i)
            QVERIFY(QDir(root_).mkpath(QStringLiteral("Many/%1/%2").arg(i % 20).arg(i)));
        auto tree = std::make_unique<FileNodeTree>();
        FileTreeThread thread;
        thread.SetPaths(tree.get(), {root_ + "/Many"});
        thread.start();
        // This may come before the walk has begun, in its middle or after its end, so the test can
        // only set an upper bound for the nodes.
        thread.Stop();
        QVERIFY(thread.isFinished());
        // Many itself, 20 folders and 200 sub-folders make 221 nodes for a complete walk.
        QVERIFY(tree->Nodes().size() <= 221);
        // The tree goes while the thread object still exists, which is allowed only because its
        // run has ended.
        tree.reset();
    }

private:
    // Deletes its folder from the disk when it is replaced or destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
    QString root_;
};

QObject* NewFileNodeTreeTest()
{
    return new TestFileNodeTree;
}

#include "tst_filenodetree.moc"
