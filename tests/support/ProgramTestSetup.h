#pragma once

#include <QString>

// The start of a test program that runs the client's windows against the loopback service.

// Before the application object: every server role on its loopback address.
void PointProgramAtLoopbackService();

// After the application object: the edition's names, no quitting with the last window, the
// edition settings with a free peer-to-peer port (test runs share the machine), the customer data
// and the recording notification area (ProgramTray). With an account, also the installation's
// configuration and that account's, for windows tested without a sign-in.
void ConfigureProgramForTests(const QString& account = QString());
