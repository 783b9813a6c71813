#pragma once

#include <QString>

class LoopbackService;

// The route table of the stand-in service: every family of calls registers its handlers here.
void RegisterServiceRoutes(LoopbackService& service);

// Families, one file each.
void RegisterIntrospectionRoutes(LoopbackService& service);
void RegisterSessionRoutes(LoopbackService& service);
void RegisterConfigRoutes(LoopbackService& service);
void RegisterEventRoutes(LoopbackService& service);
void RegisterTeamRoutes(LoopbackService& service);
void RegisterProfileRoutes(LoopbackService& service);
void RegisterPresenceRoutes(LoopbackService& service);
void RegisterUpdateRoutes(LoopbackService& service);
void RegisterThumbnailRoutes(LoopbackService& service);
void RegisterFeedReadRoutes(LoopbackService& service);
void RegisterFeedGroupReadRoutes(LoopbackService& service);
void RegisterChatReadRoutes(LoopbackService& service);
void RegisterStorageReadRoutes(LoopbackService& service);
void RegisterDeleteRoutes(LoopbackService& service);
void RegisterPostRoutes(LoopbackService& service);
void RegisterFeedGroupRoutes(LoopbackService& service);
void RegisterTagRoutes(LoopbackService& service);
void RegisterChatRoutes(LoopbackService& service);
void RegisterUploadRoutes(LoopbackService& service);
void RegisterStorageRoutes(LoopbackService& service);
void RegisterCustomerDirectoryRoutes(LoopbackService& service);

// The directory service of customer builds: its XML namespace and its path on the auth address.
QString CustomerDirectoryNamespace();
QString CustomerDirectoryPath();
