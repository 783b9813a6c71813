#pragma once

#include <QString>
#include <QStringList>

// Checks a file's code signature and, when asked, that it was signed by one of the accepted names:
// the common name of the signing certificate's subject must equal one of them exactly (the issuer
// never counts).
class SignVerifier
{
public:
    // Flag of Verify: also match the signer against the accepted names.
    static constexpr int kMatchSignerNames = 0x2;
    // Results of Verify.
    static constexpr int kAccepted = 0;
    static constexpr int kRefused = -1;

    virtual ~SignVerifier() = default;

    void SetSignerNames(const QStringList& names) { signerNames_ = names; }
    // kAccepted when the signature is valid and trusted (and, with kMatchSignerNames and a
    // non-empty name list, the signer is accepted); kRefused otherwise.
    int Verify(const QString& path, int flags) const;
    // Whether the file's valid signature comes from one of the accepted names.
    bool MatchSignerNames(const QString& path) const;

private:
    bool IsAcceptedName(const QString& signer) const { return signerNames_.contains(signer, Qt::CaseSensitive); }

    QStringList signerNames_;
};

// The publisher name that an installer's signing certificate must carry: the registry value
// "AcceptedPublisher" of the application's key, else the maker's built-in name.
QString AcceptedPublisherName();

// The updater's policy for a downloaded installer: an "exe", "msi" or "dll" file (any case) whose
// signature is valid, trusted and made by the accepted publisher.
bool CheckSetupSignature(const QString& path);
