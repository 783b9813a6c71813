#include "TlsTrust.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSslSocket>

namespace TlsTrust {

void TrustByDefault(const QList<QSslCertificate>& certificates)
{
    if (certificates.isEmpty())
        return;
    // Deprecated for QSslConfiguration::addCaCertificates(), which turns the on-demand look-up of
    // the system's certificates off; this one keeps it.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QSslSocket::addDefaultCaCertificates(certificates);
    QT_WARNING_POP
}

QSslConfiguration DefaultWith(const QList<QSslCertificate>& certificates)
{
    // One caller at a time changes the default for the moment it takes.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    TrustByDefault(certificates);
    const QSslConfiguration with = QSslConfiguration::defaultConfiguration();
    QSslConfiguration::setDefaultConfiguration(before);
    return with;
}

} // namespace TlsTrust
