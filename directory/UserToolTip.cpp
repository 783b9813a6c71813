/*
 * Builds a member's tooltip text from either of two records; both overloads hand their fields to
 * ToolTipText, which alone decides labels and line order.
 */
#include "UserToolTip.h"

#include "TreeItemData.h"
#include "api/ItemRecords.h"

#include <QCoreApplication>

namespace {

QString ToolTipText(const QString& name, const QString& jobTitle, const QString& position, const QString& phone,
                    const QString& mobile, const QString& email)
{
    // The labels are only marked for translation here; the loop translates them under the same
    // context. Name "Ann" with just the mobile "123" gives "Ann", then "CellPhone: 123" if
    // untranslated.
    const struct
    {
        const char* format;
        const QString& value;
    } lines[] = {
        {QT_TRANSLATE_NOOP("DepartmentTree", "Duty: %0"), jobTitle},
        {QT_TRANSLATE_NOOP("DepartmentTree", "Rank: %0"), position},
        {QT_TRANSLATE_NOOP("DepartmentTree", "DirectPhone: %0"), phone},
        {QT_TRANSLATE_NOOP("DepartmentTree", "CellPhone: %0"), mobile},
        {QT_TRANSLATE_NOOP("DepartmentTree", "Email: %0"), email},
    };
    QString text = name;
    for (const auto& line : lines) {
        if (!line.value.isEmpty())
            text += QLatin1Char('\n') + QCoreApplication::translate("DepartmentTree", line.format).arg(line.value);
    }
    return text;
}

} // namespace

QString MakeUserToolTip(const user_info& user)
{
    // The arguments are all strings: a swapped pair would compile and show under the wrong label.
    return ToolTipText(user.name, user.job_title, user.position, user.phone, user.mobile, user.email);
}

QString MakeUserToolTip(const TreeItemData& row)
{
    return ToolTipText(row.name, row.jobTitle, row.position, row.phone, row.mobile, row.email);
}
