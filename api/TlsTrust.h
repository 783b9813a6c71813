#pragma once

#include "NorvaneapiGlobal.h"

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

// Trust of extra certification authorities beside the system's. Qt looks the system's
// certificates up on demand during a handshake; a configuration given a CA list of its own stops
// doing so, and QSslConfiguration::systemCaCertificates() parses every system file (a tenth of a
// second). Only Qt's default configuration can carry extra authorities and still look up on demand.
namespace TlsTrust {

// Adds the authorities to Qt's default configuration, for every socket made from then on.
NORVANEAPI_EXPORT void TrustByDefault(const QList<QSslCertificate>& certificates);
// Qt's default configuration with the authorities added; the default itself is left as it was.
NORVANEAPI_EXPORT QSslConfiguration DefaultWith(const QList<QSslCertificate>& certificates);

} // namespace TlsTrust
