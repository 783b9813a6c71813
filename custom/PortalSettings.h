#pragma once

#include <QString>

// Where the groupware portals of a customer build answer: a deployment's settings, handed to the
// portal button controller by the edition that creates it.
struct PortalSettings
{
    QString firstQueryUrl;    // plain queries of the first portal (detection and counts)
    QString firstPageUrl;     // the first portal's pages and sign-in, https
    QString secondQueryUrl;   // plain queries of the second portal
    QString secondPageUrl;    // the second portal's pages and sign-in, https
    QString secondPageFolder; // folder of the second portal's pages, e.g. "/mail/b"
    QString firstMailServer;  // named in the detection reply of a member of the first portal
    QString secondMailServer; // the same for the second portal
};
