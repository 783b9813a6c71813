#include "ServiceRoutes.h"

void RegisterServiceRoutes(LoopbackService& service)
{
    RegisterIntrospectionRoutes(service);
    RegisterSessionRoutes(service);
    RegisterConfigRoutes(service);
    RegisterEventRoutes(service);
    RegisterTeamRoutes(service);
    RegisterProfileRoutes(service);
    RegisterPresenceRoutes(service);
    RegisterPostRoutes(service);
    RegisterFeedGroupRoutes(service);
    RegisterTagRoutes(service);
    RegisterChatRoutes(service);
    RegisterUploadRoutes(service);
    RegisterStorageRoutes(service);
}
