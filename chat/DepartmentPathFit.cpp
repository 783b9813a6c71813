/*
 * Shortens a chain of department names until it fits a width, measuring each candidate in the same
 * 9 point font and taking the first that fits.
 */
#include "DepartmentPathFit.h"

#include "common/widgets/TextMeasure.h"

namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kPointSize = 9;

int TextWidth(const QRect& rect, const QString& text)
{
    return TextRect(kPointSize, false, rect, kFlags, text).width();
}

QString ElideRight(const QString& text, int width)
{
    return ElideText(kPointSize, false, text, Qt::ElideRight, width);
}

} // namespace

QString JoinDepartmentPath(const QStringList& names)
{
    return names.join(QStringLiteral(" > "));
}

QString FitDepartmentPath(const QStringList& names, const QRect& rect)
{
    if (names.isEmpty())
        return QString();
    if (names.size() == 1)
        return ElideRight(names.first(), rect.width());
    const QString whole = JoinDepartmentPath(names);
    if (rect.width() >= TextWidth(rect, whole))
        return whole;

    const QString dots = QStringLiteral("...");
    QStringList shortened = names;
    while (shortened.size() >= 2) {
        // With A, B, C, D the tries are A > B > ... > D, then A > ... > D, then ... > D, because
        // the previous dots are removed before the next name up is replaced.
        const int at = shortened.size() - 2;
        shortened[at] = dots;
        const QString joined = JoinDepartmentPath(shortened);
        if (rect.width() > TextWidth(rect, joined))
            return joined;
        if (shortened.size() == 3) {
            const QString elided = ElideText(kPointSize, false, joined, Qt::ElideLeft, rect.width());
            // Two separators still present mean that the cut fell inside the top name.
            if (elided.count(QLatin1Char('>')) >= 2)
                return elided;
        }
        shortened.removeAt(at);
    }
    return ElideRight(names.last(), rect.width());
}
