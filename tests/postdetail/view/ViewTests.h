#pragma once

class QObject;
class SessionFixture;

// The stand-in service of the whole program run, started by main.
SessionFixture& Service();

// One test object per topic; main runs them in this order, signed in as the demo member.
QObject* NewDetailViewTest();
