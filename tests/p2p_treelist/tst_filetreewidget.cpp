/*
 * Builds small file trees in memory and checks what the tree model and its view make of them:
 * parents, ids, paths, column texts, icons and expanded folders. Nodes go into a FileNodeTree,
 * whose map BuildTree() turns into items that are then looked up by id; AddItem() adds single
 * items to the same registry. The model also keeps cursors that walk the items once. Most checks
 * read through the model's data(), as a view would.
 */
#include "common/widgets/FileTypeIcons.h"
#include "transfer/FileNodeTree.h"
#include "transfer/FileTreeModel.h"
#include "transfer/FileTreeWidget.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

// The sender's tree of a chosen folder Docs holding folder A (with x.txt) and y.txt.
QMap<int, FileNode> SentNodes()
{
    // The last two arguments are the parent's id and the node's own id, with 0 for no parent: Docs
    // is 1, A is 2 inside 1, x.txt is 3 inside 2, y.txt is 4 inside 1.
    FileNodeTree tree;
    tree.AddNode("/home/me/", "Docs", 0, false, 0, 1);
    tree.AddNode("/home/me/Docs/", "A", 0, false, 1, 2);
    tree.AddNode("/home/me/Docs/A/", "x.txt", 1234567, true, 2, 3);
    tree.AddNode("/home/me/Docs/", "y.txt", 0, true, 1, 4);
    return tree.Nodes();
}

// Asks for the default display role, so the tests compare the text a view would draw.
QString Text(const FileTreeModel& model, const FileTreeWidgetItem* item, int column)
{
    return model.data(model.IndexOf(item, column)).toString();
}

} // namespace

class TestFileTreeWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(Norvane);
        // Fixes the decimal point and the unit names, so "1.2 MB" does not depend on the machine's
        // settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        InitFileTypeIcons();
    }

    void columns()
    {
        FileTreeWidget widget;
        const QHeaderView* header = widget.header();
        QCOMPARE(header->count(), 3);
        QCOMPARE(header->defaultSectionSize(), FileTreeWidget::DefaultSectionSize);
        QCOMPARE(header->sectionResizeMode(FileTreeModel::FileColumn), QHeaderView::Interactive);
        QCOMPARE(header->sectionResizeMode(FileTreeModel::SizeColumn), QHeaderView::Interactive);
        // No translator is installed here, so the headers show their source texts.
        const FileTreeModel* model = widget.Model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("File"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Size"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Progress"));
        QVERIFY(widget.styleSheet().contains(QStringLiteral("QScrollBar")));
    }

    void englishProgressColumnReadsStatus()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/Norvane/Norvane_en.qm")));
        // Installed before the widget is made and removed as soon as the text is read, because
        // columns() expects "Progress" for this same header.
        QCoreApplication::installTranslator(&english);
        FileTreeWidget widget;
        const QString text = widget.Model()->headerData(2, Qt::Horizontal).toString();
        QCoreApplication::removeTranslator(&english);
        QCOMPARE(text, QStringLiteral("Status"));
    }

    void buildTree()
    {
        FileTreeWidget widget;
        widget.resize(640, 300);
        widget.show();
        FileTreeModel& model = *widget.Model();
        model.BuildTree(SentNodes());
        // Without a parent index only top-level rows count, so four nodes give one row.
        QCOMPARE(model.rowCount(), 1);
        FileTreeWidgetItem* docs = model.ItemById(1);
        FileTreeWidgetItem* a = model.ItemById(2);
        FileTreeWidgetItem* x = model.ItemById(3);
        QVERIFY(docs && a && x);
        QCOMPARE(x->Parent(), a);
        QCOMPARE(a->Parent(), docs);
        QCOMPARE(x->ParentId(), 2);
        QCOMPARE(x->FullPath(), QStringLiteral("/home/me/Docs/A/x.txt"));
        QCOMPARE(x->Transferred(), qint64(0));
        // The relative path starts at the topmost ancestor, so "/home/me/" is dropped and Docs is
        // kept.
        QCOMPARE(GetItemRelativePath(x), QStringLiteral("Docs/A/x.txt"));
        QCOMPARE(GetItemRelativePath(docs), QStringLiteral("Docs"));
        // Nothing here expands the folders; the widget does so by itself when the tree is built.
        QVERIFY(widget.isExpanded(model.IndexOf(docs)));
        QVERIFY(widget.isExpanded(model.IndexOf(a)));

        QCOMPARE(Text(model, x, FileTreeModel::FileColumn), QStringLiteral("x.txt"));
        // 1234567 bytes come to 1.23 or 1.18 depending on whether a unit step is 1000 or 1024, and
        // both round to 1.2.
        QCOMPARE(Text(model, x, FileTreeModel::SizeColumn), QStringLiteral("1.2 MB"));
        QCOMPARE(Text(model, x, FileTreeModel::ProgressColumn), QStringLiteral("0%"));
        QCOMPARE(model.data(model.IndexOf(x, FileTreeModel::SizeColumn), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        // Folders show neither size nor progress, while a file starts at "0%".
        QCOMPARE(Text(model, a, FileTreeModel::SizeColumn), QString());
        QCOMPARE(Text(model, a, FileTreeModel::ProgressColumn), QString());
        const QIcon folderIcon = model.data(model.IndexOf(a), Qt::DecorationRole).value<QIcon>();
        // Equal cache keys mean the very same icon is shared, not one that merely looks alike.
        QCOMPARE(folderIcon.cacheKey(), GetFileTypeIcon("A", true).cacheKey());
        const QIcon fileIcon = model.data(model.IndexOf(x), Qt::DecorationRole).value<QIcon>();
        QCOMPARE(fileIcon.cacheKey(), GetFileTypeIcon("x.txt", false).cacheKey());
    }

    void receivedEntryWithoutParentIsTopLevel()
    {
        FileNodeTree tree;
        // Parent 42 is not in the tree. The entry must still be shown, at the top level and with
        // its parent id set to 0.
        tree.AddNode("/save/", "orphan.txt", 3, true, 42, 5);
        tree.AddNode("/save/", "Folder", 0, false, 0, 1);
        FileTreeWidget widget;
        widget.Model()->BuildTree(tree.Nodes());
        QCOMPARE(widget.Model()->rowCount(), 2);
        QCOMPARE(widget.Model()->ItemById(5)->Parent(), nullptr);
        QCOMPARE(widget.Model()->ItemById(5)->ParentId(), 0);
    }

    void addItem()
    {
        FileTreeWidget widget;
        FileTreeModel& model = *widget.Model();
        // An id of 0 asks the model to assign one, and counting starts at 1.
        FileTreeWidgetItem* folder = model.AddItem(nullptr, false, "F", "/p/F", 0, 0);
        QCOMPARE(folder->Id(), 1);
        FileTreeWidgetItem* file = model.AddItem(folder, true, "f.txt", "/p/F/f.txt", 5, 0);
        QCOMPARE(file->Id(), 2);
        QCOMPARE(file->ParentId(), 1);
        QVERIFY(widget.isExpanded(model.IndexOf(folder)));
        QCOMPARE(model.rowCount(model.IndexOf(folder)), 1);
        // A second item of one id takes its place in the registry.
        FileTreeWidgetItem* again = model.AddItem(nullptr, true, "g.txt", "/p/g.txt", 1, 2);
        // The later item wins the lookup for id 2, and an id that was never given out yields null.
        QCOMPARE(model.ItemById(2), again);
        QCOMPARE(model.ItemById(99), nullptr);
    }

    void cursors()
    {
        FileTreeModel model;
        // Asked twice, since a cursor on an empty model must stay at its end and not run past it.
        QCOMPARE(model.NextListItem(), nullptr);
        QCOMPARE(model.NextListItem(), nullptr);

        FileTreeModel filled;
        filled.BuildTree(SentNodes());
        QList<int> ids;
        while (FileTreeWidgetItem* item = filled.NextReceiveItem())
            ids.append(item->Id());
        // Parents come before their children, so a receiver walking this way can make each folder
        // before the files in it.
        QCOMPARE(ids, (QList<int>{1, 2, 3, 4}));
        filled.AddItem(nullptr, true, "late.txt", "/late.txt", 1, 9);
        // A cursor that has reached the end stays there, even when an item is added later.
        QCOMPARE(filled.NextReceiveItem(), nullptr);
    }

    void progress()
    {
        FileTreeModel model;
        model.BuildTree(SentNodes());
        FileTreeWidgetItem* x = model.ItemById(3);
        // Created after BuildTree(), so only the changes below are counted.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.SetProgressText(x, QStringLiteral("100 %"));
        // Setting the byte count on the item emits nothing, so the one signal comes from
        // SetProgressText() and names just the progress cell.
        x->SetTransferred(1234567);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toModelIndex(), model.IndexOf(x, FileTreeModel::ProgressColumn));
        QCOMPARE(Text(model, x, FileTreeModel::ProgressColumn), QStringLiteral("100 %"));
        QCOMPARE(x->Transferred(), qint64(1234567));
    }
};

QTEST_MAIN(TestFileTreeWidget)
#include "tst_filetreewidget.moc"
