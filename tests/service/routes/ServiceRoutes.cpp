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
    RegisterUploadRoutes(service);
    RegisterUpdateRoutes(service);
    RegisterThumbnailRoutes(service);
    RegisterFeedReadRoutes(service);
    RegisterFeedGroupReadRoutes(service);
    RegisterChatReadRoutes(service);
    RegisterStorageReadRoutes(service);
    RegisterDeleteRoutes(service);
    RegisterPostRoutes(service);
    RegisterFeedGroupRoutes(service);
    RegisterTagRoutes(service);
    RegisterChatRoutes(service);
    RegisterStorageRoutes(service);
    RegisterCustomerDirectoryRoutes(service);
}
