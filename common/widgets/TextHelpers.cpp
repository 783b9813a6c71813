#include "TextHelpers.h"

#include "common/foundation/ToolTipGate.h"

#include <QElapsedTimer>
#include <QTextDocument>
#include <QToolTip>

void ShowToolTipOnce(const QPoint& point, const QString& text)
{
    static ToolTipGate gate;
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    if (!gate.admit(text, clock.elapsed()))
        return;
    // Tips carry names and post texts from the service: markup in them is shown as typed, never
    // rendered (a tag could otherwise make the tip load a file).
    QToolTip::showText(point, Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text);
}

bool IsValidEmailText(const QString& text)
{
    return text.contains(QLatin1Char('@')) && text.contains(QLatin1Char('.'));
}

void RemoveTrailingChar(QString& text)
{
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
}

QString FirstLineWithEllipsis(const QString& text, int lines)
{
    int p = -1;
    for (int i = 0; i < lines; ++i) {
        p = text.indexOf(QLatin1Char('\n'), p + 1);
        if (p < 0)
            break;
    }
    if (p < 0)
        return text;
    QString result = text.left(p);
    if (p + 1 < text.length())
        result += QStringLiteral("...");
    return result;
}
