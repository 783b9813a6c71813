#pragma once

#include "ProgramService.h"

class ProgramRun;
class QObject;
class QStringList;

// One test object per topic; main runs them in this order, signed in as the demo member.
QObject* NewDetailViewTest();
// The texts of the boxes the run closed so far; a test clears it before it expects one.
QStringList& ClosedBoxTexts();
// The run of the signed-in program the tests drive.
ProgramRun& TestProgram();
