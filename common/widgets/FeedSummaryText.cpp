/*
 * Turns a summary reply into one line of text, handling the failure codes first and looking up the
 * author in the TeamPool only on success.
 */
#include "FeedSummaryText.h"

#include "api/CallRecords.h"
#include "common/session/TeamPool.h"

#include <QCoreApplication>

QString FeedSummaryCaption(const get_feed_summary_Ret& ret)
{
    if (ret.code == 403)
        return QCoreApplication::translate("FeedSummary", "You do not have permission.");
    if (ret.code == 404)
        return QCoreApplication::translate("FeedSummary", "the post was deleted.");
    if (ret.code != 0)
        return QString();
    TeamPool* pool = TeamPool::GetInstance();
    const user_info* author = pool->FindUser(ret.team, ret.user);
    // An author the pool does not find leaves name and department empty; the number and text still
    // show.
    const QString name = author ? author->name : QString();
    const QString department = author ? author->department.name : QString();
    // One arg call fills all five places in a single pass, so a percent sign in the post's text is
    // not taken for a marker.
    return QStringLiteral("#%0 %1%2 : %3%4")
        .arg(QString::number(ret.arg.feed), name,
             department.isEmpty() ? QString() : QStringLiteral("(%0)").arg(department), ret.content,
             ret.shortened ? QStringLiteral("...") : QString());
}
