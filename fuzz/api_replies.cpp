// Feeds arbitrary bytes as the body of a finished reply into the completion of every call that
// reads a reply: whatever comes, the record is filled with defaults or values, the
// callback runs once, and nothing crashes, leaks or hangs.
#include "ReplyDriver.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

int g_callbacks = 0;

template<class Ret>
void Callback(void*, Ret*)
{
    ++g_callbacks;
}

Norvaneapi* g_api = nullptr;
QTemporaryDir* g_dir = nullptr;

template<class Ret>
void Complete(ApiCompletion finished, const QByteArray& body, int status, int mode = 0)
{
    const auto prepare = [mode]([[maybe_unused]] ApiReply& r, [[maybe_unused]] Ret& ret) {
        if constexpr (std::is_same_v<Ret, get_file_Ret>) {
            r.file = std::make_unique<QSaveFile>(g_dir->filePath(QStringLiteral("download")));
            r.file->open(QIODevice::WriteOnly);
        } else if constexpr (std::is_same_v<Ret, get_feeds_Ret> || std::is_same_v<Ret, get_messages_Ret> ||
                             std::is_same_v<Ret, get_inform_feeds_Ret>) {
            ret.arg.mode = mode; // a recent page is sorted
        }
    };
    const int before = g_callbacks;
    RunCompletion<Ret>(*g_api, finished, body, status, prepare, &Callback<Ret>, &g_callbacks);
    if (g_callbacks != before + 1)
        __builtin_trap(); // every completion calls back exactly once
}

void CompleteAll(const QByteArray& body, int status, int mode)
{
    Complete<get_feeds_Ret>(&Norvaneapi::get_feeds_finished, body, status, mode);
    Complete<get_feed_Ret>(&Norvaneapi::get_feed_finished, body, status);
    Complete<get_feed_files_Ret>(&Norvaneapi::get_feed_files_finished, body, status);
    Complete<get_feed_likes_Ret>(&Norvaneapi::get_feed_likes_finished, body, status);
    Complete<get_feed_markup_Ret>(&Norvaneapi::get_feed_markup_finished, body, status);
    Complete<get_feed_replies_Ret>(&Norvaneapi::get_feed_replies_finished, body, status);
    Complete<get_feed_replies_count_Ret>(&Norvaneapi::get_feed_replies_count_finished, body, status);
    Complete<get_feed_reply_summary_Ret>(&Norvaneapi::get_feed_reply_summary_finished, body, status);
    Complete<get_feed_search_Ret>(&Norvaneapi::get_feed_search_finished, body, status);
    Complete<get_feed_summary_Ret>(&Norvaneapi::get_feed_summary_finished, body, status);
    Complete<get_inform_feeds_Ret>(&Norvaneapi::get_inform_feeds_finished, body, status, mode);
    Complete<get_feedgroups_Ret>(&Norvaneapi::get_feedgroups_finished, body, status);
    Complete<get_feedgroups_star_Ret>(&Norvaneapi::get_feedgroups_star_finished, body, status);
    Complete<get_feedgroup_Ret>(&Norvaneapi::get_feedgroup_finished, body, status);
    Complete<get_feedgroup_base_Ret>(&Norvaneapi::get_feedgroup_base_finished, body, status);
    Complete<get_feedgroup_users_Ret>(&Norvaneapi::get_feedgroup_users_finished, body, status);
    Complete<get_feedgroup_files_Ret>(&Norvaneapi::get_feedgroup_files_finished, body, status);
    Complete<delete_feed_Ret>(&Norvaneapi::delete_feed_finished, body, status);
    Complete<delete_feed_like_Ret>(&Norvaneapi::delete_feed_like_finished, body, status);
    Complete<delete_feed_reply_Ret>(&Norvaneapi::delete_feed_reply_finished, body, status);
    Complete<delete_feedgroup_user_Ret>(&Norvaneapi::delete_feedgroup_user_finished, body, status);
    Complete<delete_feedgroup_user_prepare_Ret>(&Norvaneapi::delete_feedgroup_user_prepare_finished, body, status);
    Complete<delete_inform_feeds_Ret>(&Norvaneapi::delete_inform_feeds_finished, body, status);
    Complete<delete_relay_Ret>(&Norvaneapi::delete_relay_finished, body, status);
    Complete<delete_room_Ret>(&Norvaneapi::delete_room_finished, body, status);
    Complete<delete_user_team_Ret>(&Norvaneapi::delete_user_team_finished, body, status);
    Complete<get_rooms_Ret>(&Norvaneapi::get_rooms_finished, body, status);
    Complete<get_room_Ret>(&Norvaneapi::get_room_finished, body, status);
    Complete<get_messages_Ret>(&Norvaneapi::get_messages_finished, body, status, mode);
    Complete<get_message_Ret>(&Norvaneapi::get_message_finished, body, status);
    Complete<get_message_search_Ret>(&Norvaneapi::get_message_search_finished, body, status);
    Complete<get_messages_status_Ret>(&Norvaneapi::get_messages_status_finished, body, status);
    Complete<get_room_files_Ret>(&Norvaneapi::get_room_files_finished, body, status);
    Complete<get_relay_user_Ret>(&Norvaneapi::get_relay_user_finished, body, status);
    Complete<get_storage_Ret>(&Norvaneapi::get_storage_finished, body, status);
    Complete<get_storage_files_Ret>(&Norvaneapi::get_storage_files_finished, body, status);
    Complete<get_storage_stash_Ret>(&Norvaneapi::get_storage_stash_finished, body, status);
    Complete<get_file_Ret>(&Norvaneapi::get_file_finished, body, status);
    Complete<post_feed_Ret>(&Norvaneapi::post_feed_finished, body, status);
    Complete<put_feed_Ret>(&Norvaneapi::put_feed_finished, body, status);
    Complete<post_feed_reply_Ret>(&Norvaneapi::post_feed_reply_finished, body, status);
    Complete<put_feed_reply_Ret>(&Norvaneapi::put_feed_reply_finished, body, status);
    Complete<post_feed_like_Ret>(&Norvaneapi::post_feed_like_finished, body, status);
    Complete<put_feed_watch_Ret>(&Norvaneapi::put_feed_watch_finished, body, status);
    Complete<post_feedgroup_Ret>(&Norvaneapi::post_feedgroup_finished, body, status);
    Complete<post_feedgroup_join_Ret>(&Norvaneapi::post_feedgroup_join_finished, body, status);
    Complete<put_feedgroup_Ret>(&Norvaneapi::put_feedgroup_finished, body, status);
    Complete<put_feedgroup_admins_Ret>(&Norvaneapi::put_feedgroup_admins_finished, body, status);
    Complete<put_feedgroup_base_Ret>(&Norvaneapi::put_feedgroup_base_finished, body, status);
    Complete<put_feedgroups_star_Ret>(&Norvaneapi::put_feedgroups_star_finished, body, status);
    Complete<put_inform_feed_reset_Ret>(&Norvaneapi::put_inform_feed_reset_finished, body, status);
    Complete<get_tag_feeds_Ret>(&Norvaneapi::get_tag_feeds_finished, body, status);
    Complete<get_tag_users_Ret>(&Norvaneapi::get_tag_users_finished, body, status);
    Complete<post_message_Ret>(&Norvaneapi::post_message_finished, body, status);
    Complete<post_room_Ret>(&Norvaneapi::post_room_finished, body, status);
    Complete<post_room_join_Ret>(&Norvaneapi::post_room_join_finished, body, status);
    Complete<put_room_Ret>(&Norvaneapi::put_room_finished, body, status);
    Complete<post_relay_Ret>(&Norvaneapi::post_relay_finished, body, status);
    Complete<post_files_Ret>(&Norvaneapi::post_files_finished, body, status);
    Complete<post_files_premium_Ret>(&Norvaneapi::post_files_premium_finished, body, status);
    Complete<post_storage_files_Ret>(&Norvaneapi::post_storage_files_finished, body, status);
    Complete<post_storage_folder_Ret>(&Norvaneapi::post_storage_folder_finished, body, status);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    g_api = new Norvaneapi;
    g_dir = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    // The success statuses of every call, and one page mode that keeps the order and one that sorts.
    CompleteAll(body, 200, 0);
    CompleteAll(body, 204, 2);
    CompleteAll(body, 201, 0);
    return 0;
}
