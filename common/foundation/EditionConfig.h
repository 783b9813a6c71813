#pragma once

#include <QString>
#include <QVector>

#include <memory>
#include <tuple>

class CustomData;
class HCustomBtnController_base;

// The customer add-ons are defined above the foundation, so each object comes with the function that
// deletes it. A program or test that reaches the customer data registers its maker once at start-up.
using CustomDataMaker = std::shared_ptr<CustomData> (*)();

// One program-menu entry: menu text, program path ("%applicationdir%" is the program's folder),
// one argument ("%userid%" is the signed-in member's id).
using StringTriple = std::tuple<QString, QString, QString>;

// The settings of the build's edition, filled by the constructor. The service hosts, the service port
// and an extra CA file can be overridden from the environment (NORVANE_DISPATCHER_HOST,
// NORVANE_AUTH_HOST, NORVANE_EDGE_HOST, NORVANE_EVENT_HOST, NORVANE_FILE_HOST, NORVANE_SERVICE_PORT,
// NORVANE_CA_FILE), and so can the updater's two addresses (NORVANE_VERSION_INFO_URL,
// NORVANE_SETUP_URL); without them the edition's own values hold.
class EditionConfig
{
public:
    static constexpr int DefaultServicePort = 443;

    EditionConfig();
    ~EditionConfig();
    EditionConfig(const EditionConfig&) = delete;
    EditionConfig& operator=(const EditionConfig&) = delete;

    QString GetFirmName() const { return firmName_; }
    QString GetProductName() const { return productName_; }
    QString GetAppGuid() const { return appGuid_; }
    QString GetAnalyticsId() const { return analyticsId_; }
    QString GetVersionInfoUrl() const { return versionInfoUrl_; }
    QString GetSetupUrl() const { return setupUrl_; }

    QString GetAuthHost() const { return dispatcherHost_; } // the dispatcher role
    QString GetAuthHostAlt() const { return authHost_; }
    QString GetEdgeHost() const { return edgeHost_; }
    QString GetEventHost() const { return eventHost_; }
    QString GetEdgeHostAlt() const { return fileHost_; } // the file role
    QString GetDispatcherHost() const { return GetAuthHost(); }
    QString GetAuthServerHost() const { return GetAuthHostAlt(); }
    QString GetFileHost() const { return GetEdgeHostAlt(); }
    int GetServicePort() const { return servicePort_; }
    // A PEM file of CA certificates added to the system trust; empty when none.
    QString GetExtraCaFile() const { return extraCaFile_; }

    QString GetClientId() const { return clientId_; }
    QString GetClientSecret() const { return clientSecret_; }
    QString GetWebUrl() const { return webUrl_; }
    QString GetLinkUrl() const { return linkUrl_; }
    QString GetTeamMakeUrl() const { return teamMakeUrl_; }
    QString GetTeamInviteUrl() const { return teamInviteUrl_; }
    QString GetCloudUrl() const { return cloudUrl_; }
    QString GetAdminUrl() const { return adminUrl_; }
    QString GetNoticeUrl() const { return noticeUrl_; }
    // The service's guide page that the first-use guides link to.
    QString GetGuideUrl() const { return guideUrl_; }
    QString GetExtraUrl() const { return extraUrl_; }
    QString GetResourceFolder() const { return resourceFolder_; }

    int GetLoginKind() const { return loginKind; }
    bool GetKeepPassword() const { return keepPassword; }
    bool ShowBirthYear() const { return birthYearShown; }

    HCustomBtnController_base* GetButtonController() const { return buttonController_.get(); }
    // A customer build (or a test) puts in its controller of the head bar's customer buttons.
    void SetButtonController(std::shared_ptr<HCustomBtnController_base> controller);
    QVector<StringTriple> GetStringTriples() const { return stringTriples_; }
    // Created on the first call by the registered maker (GUI thread only); owned by the edition
    // settings; never null.
    CustomData* GetCustomData();

    // Switches and numbers read directly.
    bool analyticsEnabled = false;
    bool updateCheckEnabled = true;
    int p2pPort = 1416;
    int loginKind = 2; // 0 e-mail address, 1 employee id, 2 plain id
    bool keepPassword = false;
    int autoLockTime = 0; // "AutoLockTime" of an account that has none
    bool birthYearShown = true;
    bool customProfileEnabled = true;
    bool callActionsEnabled = true;
    bool favoritesEnabled = true;

private:
    QString firmName_;
    QString productName_;
    QString appGuid_;
    QString analyticsId_;
    QString versionInfoUrl_;
    QString setupUrl_;
    QString dispatcherHost_;
    QString authHost_;
    QString edgeHost_;
    QString eventHost_;
    QString fileHost_;
    int servicePort_ = DefaultServicePort;
    QString extraCaFile_;
    QString clientId_;
    QString clientSecret_;
    QString webUrl_;
    QString linkUrl_;
    QString teamMakeUrl_;
    QString teamInviteUrl_;
    QString cloudUrl_;
    QString adminUrl_;
    QString noticeUrl_;
    QString guideUrl_;
    QString extraUrl_;
    QString resourceFolder_;
    // Declared in reverse order of release: controller first, then customer data, then the entries.
    // Only the edition settings hold the add-ons; the shared pointers carry their deleters.
    QVector<StringTriple> stringTriples_;
    std::shared_ptr<CustomData> customData_;
    std::shared_ptr<HCustomBtnController_base> buttonController_;
};

// Replaces any existing edition settings with new ones; always true.
bool CreateEditionConfig();
// The maker of the customer data for every edition settings object from now on; without one,
// GetCustomData stops the program.
void SetCustomDataMaker(CustomDataMaker maker);
// Null until CreateEditionConfig has run.
EditionConfig* GetEditionConfig();
