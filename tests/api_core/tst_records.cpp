/*
 * Builds the record types of Norvaneapi.h directly, with no api object or request, and checks
 * their defaults, their common bases, deep copying and destruction through a base pointer. The
 * slots share no state, so they can run in any order. The class has internal linkage, so the
 * factory function at the end hands it out as a plain QObject.
 */
#include "ApiCoreTests.h"

#include "Norvaneapi.h"

#include <QtTest>

#include <memory>

namespace {

class RecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultsThatAreNotZero()
    {
        // All bits set, 18446744073709551615, so an unfilled owner differs from an owner of 0.
        // postReader expects the same value for an owner sent as null.
        QCOMPARE(file_info().owner, ~quint64(0));
        QCOMPARE(tag_feed_info().feedgroup, ~quint64(0));
        QCOMPARE(room_info().state, 1);
        QCOMPARE(feedgroup_user_info().membertype, 1);
        QCOMPARE(noti_info().type, -1);
        QCOMPARE(server_group_info().product, QStringLiteral("Norvane"));
        QCOMPARE(server_group_info().auth.scheme, 2);
        QCOMPARE(get_feeds_Arg().mode, -1);
        QCOMPARE(get_inform_feeds_Arg().spare, true);
        QCOMPARE(post_feed_Arg().type, 1);
        QCOMPARE(delete_feedgroup_user_prepare_Ret().membertype, 1);
        QCOMPARE(get_feedgroup_Ret().membertype, 1);
        QCOMPARE(get_room_Ret().room.state, 1);
        const get_feeds_Ret ret;
        QCOMPARE(ret.code, 0);
        QCOMPARE(ret.timedOut, false);
        QCOMPARE(ret.arg.retry, 0);
        QVERIFY(ret.arg.url.isEmpty());
    }

    void everyArgumentStartsWithTheCommonHeader()
    {
        get_feeds_Arg arg;
        arg.url = QStringLiteral("u");
        arg.retry = 2;
        // The values are read back through the base, so a url or retry declared again in the
        // derived type would make these checks fail.
        const common_Arg& header = arg;
        QCOMPARE(header.url, QStringLiteral("u"));
        QCOMPARE(header.retry, 2);
        post_files_premium_Arg premium;
        QCOMPARE(premium.stash, -1);
    }

    void folderCopiesItsWholeTree()
    {
        folder_info root;
        root.id = QStringLiteral("r");
        folder_info child;
        child.name = QStringLiteral("c");
        child.folders.append(folder_info());
        root.folders.append(child);

        folder_info copy = root;
        // Non-const access detaches the vector if the copy still shares it, so the copy must keep
        // "c" here.
        root.folders[0].name = QStringLiteral("changed");
        QCOMPARE(copy.id, QStringLiteral("r"));
        QCOMPARE(copy.folders.size(), 1);
        QCOMPARE(copy.folders[0].name, QStringLiteral("c"));
        QCOMPARE(copy.folders[0].folders.size(), 1);

        // Destroyed through its base: the tree goes with it (the sanitizer build checks the leak).
        std::unique_ptr<file_info> owned(new folder_info(copy));
        QCOMPARE(owned->owner, ~quint64(0));
    }

    void resultIsDestroyedThroughItsBase()
    {
        auto* ret = new get_feeds_Ret;
        ret->feeds.append(feed_info());
        ret->feeds[0].files.append(file_info());
        ret->arg.filetype = QStringLiteral("media");
        std::unique_ptr<common_Ret> owned(ret);
        QCOMPARE(static_cast<get_feeds_Ret*>(owned.get())->feeds.size(), 1);
    }
};

} // namespace

// Returned without a parent, so the caller owns the object.
QObject* NewRecordsTest()
{
    return new RecordsTest;
}

#include "tst_records.moc"
