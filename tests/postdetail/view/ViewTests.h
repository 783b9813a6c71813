#pragma once

#include "ProgramService.h"

class QObject;

// One test object per topic; main runs them in this order, signed in as the demo member.
QObject* NewDetailViewTest();
