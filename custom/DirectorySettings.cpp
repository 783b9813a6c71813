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
    bool deadlineOk = false;
    const int deadline = Override("NORVANE_DIRECTORY_DEADLINE_S", QString()).toInt(&deadlineOk);
    if (deadlineOk && deadline > 0)
        settings.callDeadlineSeconds = deadline;
    bool maxOk = false;
    const qint64 maxAnswer = Override("NORVANE_DIRECTORY_MAX_ANSWER", QString()).toLongLong(&maxOk);
    if (maxOk && maxAnswer > 0)
        settings.maxAnswerBytes = maxAnswer;
    bool portOk = false;
    const uint port = Override("NORVANE_TELEPHONY_PORT", QString()).toUInt(&portOk);
    if (portOk && port > 0 && port <= 0xffff)
        settings.telephonyPort = quint16(port);
    if (const EditionConfig* edition = GetEditionConfig())
        settings.caFile = edition->GetExtraCaFile();
    return settings;
}
