#include "DirectorySettings.h"

#include "common/foundation/EditionConfig.h"

namespace {

QString Override(const char* variable, const QString& edition)
{
    const QString value = qEnvironmentVariable(variable).trimmed();
    return value.isEmpty() ? edition : value;
}

} // namespace

DirectorySettings DirectorySettings::Current()
{
    DirectorySettings settings;
    settings.endpoint =
        Override("NORVANE_DIRECTORY_URL",
                 QStringLiteral("https://directory.palvex.example.com/QuorlindCrsService/WebService/NORVANE.asmx"));
    settings.serviceNamespace =
        Override("NORVANE_DIRECTORY_NAMESPACE", QStringLiteral("http://directory.palvex.example.com/"));
    settings.makeCallUrl = Override("NORVANE_MAKECALL_URL", QStringLiteral("https://makecall.palvex.example.com"));
    settings.telephonyHost = Override("NORVANE_TELEPHONY_HOST", QStringLiteral("pbx.palvex.example.com"));
    bool portOk = false;
    const uint port = Override("NORVANE_TELEPHONY_PORT", QString()).toUInt(&portOk);
    if (portOk && port > 0 && port <= 0xffff)
        settings.telephonyPort = quint16(port);
    if (const EditionConfig* edition = GetEditionConfig())
        settings.caFile = edition->GetExtraCaFile();
    return settings;
}
