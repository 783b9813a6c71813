#include "SessionTag.h"

#include <QCryptographicHash>

QString SessionTag(const QString& session)
{
    if (session.isEmpty())
        return QStringLiteral("-");
    const QByteArray digest = QCryptographicHash::hash(session.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.left(4).toHex());
}
