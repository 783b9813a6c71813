#pragma once

class ProgramModule;
class WebEngine;

// The web engine (a module beside the program, loaded on the first web view or pasted HTML); null
// when it is not there, with the reason in WebEngineModule().ErrorText().
WebEngine* SharedWebEngine();
ProgramModule& WebEngineModule();

// Puts another module in place of the program's (tests); null goes back to it.
void ReplaceWebEngineModule(ProgramModule* module);
