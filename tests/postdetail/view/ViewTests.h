#pragma once

#include "ProgramService.h"

class QObject;
class QStringList;

// One test object per topic; main runs them in this order, signed in as the demo member.
QObject* NewDetailViewTest();
// The texts of the boxes the run closed so far; a test clears it before it expects one.
QStringList& ClosedBoxTexts();
// While it lives, the run leaves the boxes to the test that raises them.
class BoxesLeftToTest
{
public:
    BoxesLeftToTest();
    ~BoxesLeftToTest();
    BoxesLeftToTest(const BoxesLeftToTest&) = delete;
    BoxesLeftToTest& operator=(const BoxesLeftToTest&) = delete;
};
