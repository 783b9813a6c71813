// The sentences of the notices, by kind: who did what, where.
#include "FeedInformListItemDelegate.h"

#include "common/session/SessionStore.h"
#include "common/session/TeamPool.h"

namespace {

bool IsMine(quint64 user)
{
    return user == SessionStore::GetInstance()->GetMyUserIndex();
}

// The count includes the actor, so 0 and 1 both mean a notice about one member.
bool Merged(const noti_info& info)
{
    return info.joincount >= 2;
}

} // namespace

// Answers a reference in either case, so the sentence builders can use the name without a null
// check.
const user_info& FeedInformListItemDelegate::FindUserOrEmpty(quint64 team, quint64 user)
{
    TeamPool* pool = TeamPool::GetInstance();
    if (const user_info* found = pool->FindUser(team, user))
        return *found;
    return pool->GetEmptyUserInfo(team, user, 0);
}

// The actor is named separately and therefore taken off: a joincount of 3 gives n = 2.
// PaintSentence calls this again to find the same words and make them bold, so the text must come
// out identical in both places.
QString FeedInformListItemDelegate::OthersText(const noti_info& info)
{
    return Merged(info) ? tr("%n others", nullptr, info.joincount - 1) : QString();
}

// False for 2 and for 5 to 8, true for every other number, unknown types included. Painting and
// row height both ask here; if they disagreed, rows would have a gap or be cut off.
bool FeedInformListItemDelegate::HasContentLine(int type)
{
    return type != 2 && (type < 5 || type > 8);
}

// The names go into one arg() call, which fills all places in a single pass. Chained calls would
// replace a "%1" that happens to be part of a member's or group's name.
QString FeedInformListItemDelegate::MakeFeedText(const noti_info& info, const user_info& actor)
{
    if (!Merged(info))
        return tr("%0 wrote a new post in %1.").arg(actor.name, info.groupname);
    return tr("%0 wrote a new post in %1 with %2.").arg(actor.name, info.groupname, OthersText(info));
}

// There are four wordings: the post is the member's own or someone else's, and the notice is
// merged or not. The author's name is used only for someone else's post.
QString FeedInformListItemDelegate::MakeReplyText(const noti_info& info, const user_info& actor,
                                                  const user_info& author)
{
    if (IsMine(info.feeduser)) {
        if (!Merged(info))
            return tr("%0 was reply in your posting.").arg(actor.name);
        return tr("%0 was reply in your posting with %1.").arg(actor.name, OthersText(info));
    }
    if (!Merged(info))
        return tr("%0 was reply in %1's posting.").arg(actor.name, author.name);
    return tr("%0 was reply in %1's posting with %2.").arg(actor.name, author.name, OthersText(info));
}

QString FeedInformListItemDelegate::MakeLikeText(const noti_info& info, const user_info& actor)
{
    // A like reaches the member only for the member's own posts; any other has no sentence.
    if (!IsMine(info.feeduser))
        return QString();
    if (!Merged(info))
        return tr("%0 like your posting.").arg(actor.name);
    return tr("%0 like your posting with %1.").arg(actor.name, OthersText(info));
}

// Has no merged wording, so joincount makes no difference here.
QString FeedInformListItemDelegate::MakeTagFeedText(const noti_info& info, const user_info& actor)
{
    return tr("%0 was tagging you in %1.").arg(actor.name, info.groupname);
}

QString FeedInformListItemDelegate::MakeTagReplyText(const noti_info& info, const user_info& actor)
{
    if (!Merged(info))
        return tr("%0 was tagging you in reply in %1.").arg(actor.name, info.groupname);
    return tr("%0 was tagging you in reply in %1 with %2.").arg(actor.name, info.groupname, OthersText(info));
}

// For type 7 the content is a keyword that picks the sentence, and any other keyword gives an
// empty one. For type 8 it is a name to show: content "Old" with group name "New" reads "name Old
// to New".
QString FeedInformListItemDelegate::MakeGroupText(const noti_info& info, const user_info& actor)
{
    switch (info.type) {
    case 5:
        return tr("%0 invite you in %1.").arg(actor.name, info.groupname);
    case 6:
        return tr("%0 banish you in %1.").arg(actor.name, info.groupname);
    case 7:
        if (info.content == QLatin1String("join"))
            return tr("%0 set the manager in %1.").arg(actor.name, info.groupname);
        if (info.content == QLatin1String("exit"))
            return tr("%0 release the manager in %1.").arg(actor.name, info.groupname);
        return QString();
    case 8:
        return tr("%0 change notice board's name %1 to %2.").arg(actor.name, info.content, info.groupname);
    default:
        return QString();
    }
}

// Here info.user stands for the owner of the watched post, not for someone acting on it, so the
// test is on user and not on feeduser.
QString FeedInformListItemDelegate::MakeWatchText(const noti_info& info, const user_info& actor)
{
    if (IsMine(info.user))
        return tr("you start watching your post.");
    return tr("you start watching %0's post.").arg(actor.name);
}

// The author is looked up only for type 1, the one sentence that may name two members. An unknown
// type gives an empty sentence; its row is still painted with avatar, team and time.
QString FeedInformListItemDelegate::MakeSentence(const noti_info& info)
{
    const user_info& actor = FindUserOrEmpty(info.team, info.user);
    switch (info.type) {
    case 0:
        return MakeFeedText(info, actor);
    case 1:
        return MakeReplyText(info, actor, FindUserOrEmpty(info.team, info.feeduser));
    case 2:
        return MakeLikeText(info, actor);
    case 3:
        return MakeTagFeedText(info, actor);
    case 4:
        return MakeTagReplyText(info, actor);
    case 5:
    case 6:
    case 7:
    case 8:
        return MakeGroupText(info, actor);
    case 9:
        return MakeWatchText(info, actor);
    default:
        return QString();
    }
}
