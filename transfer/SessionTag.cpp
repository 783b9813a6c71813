#include "SessionTag.h"

#include <QCryptographicHash>

QString SessionTag(const QString& session)
{
    if (session.isEmpty())
        return QStringLiteral("-");
    const QByteArray digest = QCryptographicHash::hash(session.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.left(4).toHex());
}

QString LogTag(const char* className, const char* operation)
{
    return QLatin1String(className) + QStringLiteral("::") + QLatin1String(operation);
}
