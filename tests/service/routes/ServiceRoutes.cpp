#include "ServiceRoutes.h"

void RegisterServiceRoutes(LoopbackService& service)
{
    RegisterIntrospectionRoutes(service);
    RegisterTeamRoutes(service);
    RegisterProfileRoutes(service);
    RegisterPresenceRoutes(service);
    RegisterThumbnailRoutes(service);
}
