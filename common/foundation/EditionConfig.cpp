/*
 * Holds the program's one current set of edition settings and the function that makes its customer
 * data. Environment overrides are read while the object is built, so a later change of a variable
 * shows only after CreateEditionConfig runs again. The maker must be registered before the first
 * GetCustomData call.
 */
#include "EditionConfig.h"

#include <QtGlobal>

#include <memory>

namespace {

std::unique_ptr<EditionConfig> currentEdition;
CustomDataMaker customDataMaker = nullptr;

// A variable that is unset or holds only blanks leaves the edition's value in place.
QString HostOverride(const char* variable, const QString& edition)
{
    const QString value = qEnvironmentVariable(variable).trimmed();
    return value.isEmpty() ? edition : value;
}

int PortOverride()
{
    bool ok = false;
    // "8443" gives 8443, while "0", "70000", "abc" and an unset variable give 443.
    const int port = qEnvironmentVariable("NORVANE_SERVICE_PORT").trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : EditionConfig::DefaultServicePort;
}

} // namespace

// Members are initialised in the order of their declaration, so webUrl_ must stay declared before
// the addresses built from it. Strings not listed here, such as linkUrl_, start empty.
EditionConfig::EditionConfig()
    : firmName_(QStringLiteral("QUORLIND"))
    , productName_(QStringLiteral("PALVEX"))
    , appGuid_(QStringLiteral("{6B1D3F0A-9C42-4E7B-A815-3D2F7C90E4B1}"))
    , versionInfoUrl_(
          HostOverride("NORVANE_VERSION_INFO_URL", QStringLiteral("https://palvex.example.com/app/VersionInfo.dat")))
    , setupUrl_(HostOverride("NORVANE_SETUP_URL", QStringLiteral("https://palvex.example.com/app/PALVEXSetup.exe")))
    , dispatcherHost_(HostOverride("NORVANE_DISPATCHER_HOST", QStringLiteral("auth.palvex.example.com")))
    , authHost_(HostOverride("NORVANE_AUTH_HOST", QStringLiteral("auth.palvex.example.com")))
    , edgeHost_(HostOverride("NORVANE_EDGE_HOST", QStringLiteral("edge.palvex.example.com")))
    , eventHost_(HostOverride("NORVANE_EVENT_HOST", QStringLiteral("event.palvex.example.com")))
    , fileHost_(HostOverride("NORVANE_FILE_HOST", QStringLiteral("edge.palvex.example.com")))
    , servicePort_(PortOverride())
    , extraCaFile_(qEnvironmentVariable("NORVANE_CA_FILE"))
    , clientId_(QStringLiteral("p"))
    , clientSecret_(QStringLiteral("x"))
    , webUrl_(QStringLiteral("https://palvex.example.com"))
    , cloudUrl_(QStringLiteral("https://cloud.palvex.example.com"))
    , adminUrl_(webUrl_ + QStringLiteral("/admin"))
    , noticeUrl_(webUrl_ + QStringLiteral("/notice"))
    , guideUrl_(webUrl_ + QStringLiteral("/guide"))
    , extraUrl_(webUrl_)
    , resourceFolder_(QStringLiteral("customer/palvex/"))
{}

EditionConfig::~EditionConfig() = default;

void EditionConfig::SetButtonController(std::shared_ptr<HCustomBtnController_base> controller)
{
    buttonController_ = std::move(controller);
}

CustomData* EditionConfig::GetCustomData()
{
    if (!customData_) {
        // A wiring fault of the program, not a run-time condition: callers rely on an object.
        if (!customDataMaker)
            qFatal("EditionConfig::GetCustomData: no customer data maker registered");
        // Kept for the life of this object, so a maker registered later affects only an object
        // that has no customer data yet.
        customData_ = customDataMaker();
    }
    return customData_.get();
}

bool CreateEditionConfig()
{
    // The old settings are destroyed before the new ones are built. Pointers obtained earlier from
    // GetEditionConfig or GetCustomData must not be used after this.
    currentEdition.reset();
    currentEdition = std::make_unique<EditionConfig>();
    return true;
}

void SetCustomDataMaker(CustomDataMaker maker)
{
    customDataMaker = maker;
}

EditionConfig* GetEditionConfig()
{
    return currentEdition.get();
}
