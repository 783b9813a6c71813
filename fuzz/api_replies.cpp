// Feeds arbitrary bytes into the completion of one call that reads a reply: the first byte
// chooses the call, the second its HTTP status and its page mode, the rest is the body of a
// finished reply. Whatever comes, the record is filled with defaults or values, the callback runs
// once, and nothing crashes, leaks or hangs.
//
// Run with NORVANE_FUZZ_SEEDS_FROM=<folder of reply bodies> and NORVANE_FUZZ_SEEDS_TO=<folder>,
// it writes the seed corpus instead: a body named after a call (get_feed.json) behind the bytes
// that choose that call with status 200, any other body behind the bytes of every call.
#include "ReplyDriver.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace {

// Counts the callbacks of the whole run. Complete compares it before and after a call, and also
// passes its address as the context.
int g_callbacks = 0;

// Each result type gets its own instance, so a completion is given a callback of the signature it
// expects. It counts and leaves the record unread.
template<class Ret>
void Callback(void*, Ret*)
{
    ++g_callbacks;
}

// Both objects are made once in LLVMFuzzerInitialize and serve every input, so whatever state the
// api object keeps carries over from one input to the next.
Norvaneapi* g_api = nullptr;
QTemporaryDir* g_dir = nullptr;

// The result type and the completion are template arguments, so each pair becomes a plain function
// of one common signature, which the Calls table can hold.
template<class Ret, ApiCompletion finished>
void Complete(const QByteArray& body, int status, int mode)
{
    // For most result types both branches below are compiled out and neither parameter is used,
    // hence the maybe_unused marks.
    const auto prepare = [&]([[maybe_unused]] ApiReply& r, [[maybe_unused]] Ret& ret) {
        if constexpr (std::is_same_v<Ret, get_file_Ret>) {
            // The get_file completion is given an open file to work with. Every input uses the
            // same name; QSaveFile writes to a temporary file and puts it under that name only on
            // commit.
            r.file = std::make_unique<QSaveFile>(g_dir->filePath(QStringLiteral("download")));
            r.file->open(QIODevice::WriteOnly);
        } else if constexpr (std::is_same_v<Ret, get_feeds_Ret> || std::is_same_v<Ret, get_messages_Ret> ||
                             std::is_same_v<Ret, get_inform_feeds_Ret>) {
            // Only these three records take the mode. For the other calls, inputs that differ in
            // nothing but the mode run the same way.
            ret.arg.mode = mode; // a page newer than its anchor is sorted
        }
    };
    const int before = g_callbacks;
    RunCompletion<Ret>(*g_api, finished, body, status, prepare, &Callback<Ret>, &g_callbacks);
    // RunCompletion returns only after the completion has run, so the callback must have come by
    // now. Testing for exactly one more catches a missing callback as well as a second one.
    if (g_callbacks != before + 1)
        __builtin_trap(); // every completion calls back exactly once
}

// One fuzzed call: the name that seed files are matched by, and the function that runs its
// completion.
struct Call
{
    const char* name;
    void (*complete)(const QByteArray& body, int status, int mode);
};

// The position in this table is the first byte of an input: 0 is get_feeds, 1 is get_feed.
// Reordering or inserting entries makes stored inputs reach other calls, and a new length also
// changes where bytes beyond the end wrap to. The index must fit into one byte, because Header
// writes it as a single char.
const Call Calls[] = {
    {"get_feeds", &Complete<get_feeds_Ret, &Norvaneapi::get_feeds_finished>},
    {"get_feed", &Complete<get_feed_Ret, &Norvaneapi::get_feed_finished>},
    {"get_feed_files", &Complete<get_feed_files_Ret, &Norvaneapi::get_feed_files_finished>},
    {"get_feed_likes", &Complete<get_feed_likes_Ret, &Norvaneapi::get_feed_likes_finished>},
    {"get_feed_markup", &Complete<get_feed_markup_Ret, &Norvaneapi::get_feed_markup_finished>},
    {"get_feed_replies", &Complete<get_feed_replies_Ret, &Norvaneapi::get_feed_replies_finished>},
    {"get_feed_replies_count", &Complete<get_feed_replies_count_Ret, &Norvaneapi::get_feed_replies_count_finished>},
    {"get_feed_reply_summary", &Complete<get_feed_reply_summary_Ret, &Norvaneapi::get_feed_reply_summary_finished>},
    {"get_feed_search", &Complete<get_feed_search_Ret, &Norvaneapi::get_feed_search_finished>},
    {"get_feed_summary", &Complete<get_feed_summary_Ret, &Norvaneapi::get_feed_summary_finished>},
    {"get_inform_feeds", &Complete<get_inform_feeds_Ret, &Norvaneapi::get_inform_feeds_finished>},
    {"get_feedgroups", &Complete<get_feedgroups_Ret, &Norvaneapi::get_feedgroups_finished>},
    {"get_feedgroups_star", &Complete<get_feedgroups_star_Ret, &Norvaneapi::get_feedgroups_star_finished>},
    {"get_feedgroup", &Complete<get_feedgroup_Ret, &Norvaneapi::get_feedgroup_finished>},
    {"get_feedgroup_base", &Complete<get_feedgroup_base_Ret, &Norvaneapi::get_feedgroup_base_finished>},
    {"get_feedgroup_users", &Complete<get_feedgroup_users_Ret, &Norvaneapi::get_feedgroup_users_finished>},
    {"get_feedgroup_files", &Complete<get_feedgroup_files_Ret, &Norvaneapi::get_feedgroup_files_finished>},
    {"delete_feed", &Complete<delete_feed_Ret, &Norvaneapi::delete_feed_finished>},
    {"delete_feed_like", &Complete<delete_feed_like_Ret, &Norvaneapi::delete_feed_like_finished>},
    {"delete_feed_reply", &Complete<delete_feed_reply_Ret, &Norvaneapi::delete_feed_reply_finished>},
    {"delete_feedgroup_user", &Complete<delete_feedgroup_user_Ret, &Norvaneapi::delete_feedgroup_user_finished>},
    {"delete_feedgroup_user_prepare",
     &Complete<delete_feedgroup_user_prepare_Ret, &Norvaneapi::delete_feedgroup_user_prepare_finished>},
    {"delete_inform_feeds", &Complete<delete_inform_feeds_Ret, &Norvaneapi::delete_inform_feeds_finished>},
    {"delete_relay", &Complete<delete_relay_Ret, &Norvaneapi::delete_relay_finished>},
    {"delete_room", &Complete<delete_room_Ret, &Norvaneapi::delete_room_finished>},
    {"delete_user_team", &Complete<delete_user_team_Ret, &Norvaneapi::delete_user_team_finished>},
    {"get_rooms", &Complete<get_rooms_Ret, &Norvaneapi::get_rooms_finished>},
    {"get_room", &Complete<get_room_Ret, &Norvaneapi::get_room_finished>},
    {"get_messages", &Complete<get_messages_Ret, &Norvaneapi::get_messages_finished>},
    {"get_message", &Complete<get_message_Ret, &Norvaneapi::get_message_finished>},
    {"get_message_search", &Complete<get_message_search_Ret, &Norvaneapi::get_message_search_finished>},
    {"get_messages_status", &Complete<get_messages_status_Ret, &Norvaneapi::get_messages_status_finished>},
    {"get_room_files", &Complete<get_room_files_Ret, &Norvaneapi::get_room_files_finished>},
    {"get_relay_user", &Complete<get_relay_user_Ret, &Norvaneapi::get_relay_user_finished>},
    {"get_storage", &Complete<get_storage_Ret, &Norvaneapi::get_storage_finished>},
    {"get_storage_files", &Complete<get_storage_files_Ret, &Norvaneapi::get_storage_files_finished>},
    {"get_storage_stash", &Complete<get_storage_stash_Ret, &Norvaneapi::get_storage_stash_finished>},
    {"get_file", &Complete<get_file_Ret, &Norvaneapi::get_file_finished>},
    {"post_feed", &Complete<post_feed_Ret, &Norvaneapi::post_feed_finished>},
    {"put_feed", &Complete<put_feed_Ret, &Norvaneapi::put_feed_finished>},
    {"post_feed_reply", &Complete<post_feed_reply_Ret, &Norvaneapi::post_feed_reply_finished>},
    {"put_feed_reply", &Complete<put_feed_reply_Ret, &Norvaneapi::put_feed_reply_finished>},
    {"post_feed_like", &Complete<post_feed_like_Ret, &Norvaneapi::post_feed_like_finished>},
    {"put_feed_watch", &Complete<put_feed_watch_Ret, &Norvaneapi::put_feed_watch_finished>},
    {"post_feedgroup", &Complete<post_feedgroup_Ret, &Norvaneapi::post_feedgroup_finished>},
    {"post_feedgroup_join", &Complete<post_feedgroup_join_Ret, &Norvaneapi::post_feedgroup_join_finished>},
    {"put_feedgroup", &Complete<put_feedgroup_Ret, &Norvaneapi::put_feedgroup_finished>},
    {"put_feedgroup_admins", &Complete<put_feedgroup_admins_Ret, &Norvaneapi::put_feedgroup_admins_finished>},
    {"put_feedgroup_base", &Complete<put_feedgroup_base_Ret, &Norvaneapi::put_feedgroup_base_finished>},
    {"put_feedgroups_star", &Complete<put_feedgroups_star_Ret, &Norvaneapi::put_feedgroups_star_finished>},
    {"put_inform_feed_reset", &Complete<put_inform_feed_reset_Ret, &Norvaneapi::put_inform_feed_reset_finished>},
    {"get_tag_feeds", &Complete<get_tag_feeds_Ret, &Norvaneapi::get_tag_feeds_finished>},
    {"get_tag_users", &Complete<get_tag_users_Ret, &Norvaneapi::get_tag_users_finished>},
    {"post_message", &Complete<post_message_Ret, &Norvaneapi::post_message_finished>},
    {"post_room", &Complete<post_room_Ret, &Norvaneapi::post_room_finished>},
    {"post_room_join", &Complete<post_room_join_Ret, &Norvaneapi::post_room_join_finished>},
    {"put_room", &Complete<put_room_Ret, &Norvaneapi::put_room_finished>},
    {"post_relay", &Complete<post_relay_Ret, &Norvaneapi::post_relay_finished>},
    {"post_files", &Complete<post_files_Ret, &Norvaneapi::post_files_finished>},
    {"post_files_premium", &Complete<post_files_premium_Ret, &Norvaneapi::post_files_premium_finished>},
    {"post_storage_files", &Complete<post_storage_files_Ret, &Norvaneapi::post_storage_files_finished>},
    {"post_storage_folder", &Complete<post_storage_folder_Ret, &Norvaneapi::post_storage_folder_finished>},
};

// The success statuses of the calls, and failures the service may explain in the body.
constexpr int Statuses[] = {200, 201, 204, 304, 400, 401, 403, 404, 500};
// Status and mode share one byte as status index times Modes plus mode. The 9 statuses and 3 modes
// give the values 0 to 26. Status 200 has to stay first in Statuses, since the seeds are written
// with status index 0.
constexpr int Modes = 3; // the newest page, the page older and the page newer than the anchor
// Header writes this many bytes and LLVMFuzzerTestOneInput skips as many, so the two must change
// together.
constexpr size_t HeaderBytes = 2;

// The reverse of the decoding in LLVMFuzzerTestOneInput. Status index 5 (401) with mode 2 gives 5
// * 3 + 2 = 17, which is read back as 17 / 3 = 5 and 17 % 3 = 2.
QByteArray Header(size_t call, size_t status, int mode)
{
    return QByteArray(1, char(call)) + char(status * Modes + size_t(mode));
}

// The file is named by the hash of its content, so writing the same input again replaces the file
// with equal bytes instead of adding a duplicate. A file that can't be opened is skipped.
void WriteSeed(const QString& folder, const QByteArray& input)
{
    const QByteArray name = QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex();
    QFile seed(QDir(folder).filePath(QString::fromLatin1(name)));
    if (seed.open(QIODevice::WriteOnly))
        seed.write(input);
}

void WriteSeeds(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files)) {
        QFile source(file.filePath());
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QByteArray body = source.readAll();
        bool named = false;
        for (size_t i = 0; i < std::size(Calls); ++i) {
            // completeBaseName cuts only the last suffix and the whole name must match:
            // get_feed.json belongs to get_feed and not to get_feeds, while get_feed.2.json
            // matches no call and is written for all of them.
            if (file.completeBaseName() == QLatin1String(Calls[i].name)) {
                WriteSeed(to, Header(i, 0, 0) + body);
                named = true;
            }
        }
        // The test of named in the loop condition skips this loop for a body that found its call.
        // Any other body is written once per call, and the differing first byte gives each copy
        // its own file name.
        for (size_t i = 0; !named && i < std::size(Calls); ++i)
            WriteSeed(to, Header(i, 0, 0) + body);
    }
}

} // namespace

// libFuzzer runs this once before the first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Static, so the application object outlives this function and is there for every input. It
    // keeps a reference to argc, which therefore has to stay valid too; here that is the caller's
    // own variable.
    static QCoreApplication app(*argc, *argv);
    const QString seedsFrom = qEnvironmentVariable("NORVANE_FUZZ_SEEDS_FROM");
    if (!seedsFrom.isEmpty()) {
        WriteSeeds(seedsFrom, qEnvironmentVariable("NORVANE_FUZZ_SEEDS_TO"));
        // Writing seeds ends the process here, before the api object and the folder are made, so
        // no input is run in that mode.
        std::exit(0);
    }
    g_api = new Norvaneapi;
    g_dir = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Both choosing bytes are needed; an input of exactly two bytes is valid and gives an empty
    // body.
    if (size < HeaderBytes)
        return 0;
    // The remainder makes every byte value choose an existing call, so no input is wasted on a bad
    // index.
    const Call& call = Calls[data[0] % std::size(Calls)];
    // With 27 combinations, byte 255 becomes 255 % 27 = 12, which is status index 4 (400) and mode
    // 0.
    const size_t selector = data[1] % (std::size(Statuses) * Modes);
    // fromRawData doesn't copy, so the body points into the fuzzer's buffer. That holds because
    // complete runs the completion and deletes the reply before it returns, while the buffer is
    // still valid.
    const QByteArray body =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data + HeaderBytes), int(size - HeaderBytes));
    call.complete(body, Statuses[selector / Modes], int(selector % Modes));
    return 0;
}
