#include "MemberDutyText.h"

#include "common/foundation/UserConfig.h"

QString MemberDutyText(const QString& jobTitle, const QString& position)
{
    const UserConfig* config = GetUserConfig();
    const bool duty = (!config || config->GetShowDutyDepartmentTree()) && !jobTitle.isEmpty();
    const bool rank = (!config || config->GetShowRankDepartmentTree()) && !position.isEmpty();
    if (duty && rank)
        return QStringLiteral("%0/%1").arg(jobTitle, position);
    return duty ? jobTitle : rank ? position : QString();
}
