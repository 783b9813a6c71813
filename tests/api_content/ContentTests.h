#pragma once

#include <QObject>

// The test classes of this area, run one after the other by main.
QObject* NewContentRequestsTest();
QObject* NewContentRepliesTest();
QObject* NewUploadsTest();
