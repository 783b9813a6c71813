/*
 * Turns the birthday text of a record into numbers, and those into translated display text; both
 * functions must be given the same withYear.
 */
#include "ProfileBirthday.h"

#include "api/ItemRecords.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

bool ReadPart(const QString& text, int& out)
{
    bool ok = false;
    out = text.toInt(&ok, 10);
    return ok;
}

} // namespace

bool ParseBirthday(const user_info& record, bool withYear, int& year, int& month, int& day)
{
    // With the year, "1990-05-17" gives 1990, 5 and 17, while "05-17" fails on the count of parts.
    // Since every dash separates, no part can carry a minus sign.
    const QStringList parts = record.birthday.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.size() != (withYear ? 3 : 2))
        return false;
    int at = 0;
    if (withYear && !ReadPart(parts.at(at++), year))
        return false;
    if (!ReadPart(parts.at(at++), month) || !ReadPart(parts.at(at), day))
        return false;
    return (!withYear || year >= 1) && month >= 1 && day >= 1;
}

QString BirthdayDisplayText(const user_info& record, bool withYear)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ParseBirthday(record, withYear, year, month, day))
        return QString();
    if (withYear)
        return QCoreApplication::translate("ProfileBirthday", "%0year %1month %2day").arg(year).arg(month).arg(day);
    return QCoreApplication::translate("ProfileBirthday", "%1month %2day").arg(month).arg(day);
}
