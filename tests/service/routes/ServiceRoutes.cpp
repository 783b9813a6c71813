#include "ServiceRoutes.h"

void RegisterServiceRoutes(LoopbackService& service)
{
    RegisterIntrospectionRoutes(service);
}
