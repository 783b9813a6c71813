#pragma once

#include <QString>

struct AuthenticodeResult
{
    bool valid = false;
    QString signerSubject;    // RFC 2253 form of the signing certificate's subject
    QString signerCommonName; // its common name
    QString error;            // why the check failed, for the log
};

// Checks the Authenticode signature embedded in a PE file: the PKCS#7 SignedData of the certificate
// table, the signer's chain against the system trust plus the optional extra CA file (PEM), the
// code-signing usage of the signer, and the image digest recomputed over the file. Anything else
// (no signature, another format, trailing data) fails.
AuthenticodeResult VerifyAuthenticode(const QString& path, const QString& extraCaFile = QString());
