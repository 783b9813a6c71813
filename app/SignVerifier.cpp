#include "SignVerifier.h"

#include "ApplicationKey.h"
#include "common/foundation/DataExchange.h"

namespace {
const QString kDefaultPublisher = QStringLiteral("QUORLIND Co., Ltd.");
} // namespace

int SignVerifier::Verify(const QString& path, int flags) const
{
    QString signer;
    if (!VerifyFileSignature(path, &signer))
        return kRefused;
    if ((flags & kMatchSignerNames) && !signerNames_.isEmpty() && !IsAcceptedName(signer))
        return kRefused;
    return kAccepted;
}

bool SignVerifier::MatchSignerNames(const QString& path) const
{
    QString signer;
    return VerifyFileSignature(path, &signer) && IsAcceptedName(signer);
}

QString AcceptedPublisherName()
{
    return OpenApplicationKey()->value(QStringLiteral("AcceptedPublisher"), kDefaultPublisher).toString();
}

bool CheckSetupSignature(const QString& path)
{
    const int slash = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString name = path.mid(slash + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (extension != QLatin1String("exe") && extension != QLatin1String("msi") && extension != QLatin1String("dll"))
        return false;
    SignVerifier verifier;
    verifier.SetSignerNames({AcceptedPublisherName()});
    return verifier.Verify(path, SignVerifier::kMatchSignerNames) >= 0;
}
