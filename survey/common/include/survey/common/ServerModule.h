// The survey server this library is compiled into.
//
// Every survey server compiles its own copy of the library and defines kServerModule once, so
// that each copy loads texts from its own server's string table.
#pragma once

#include "win/StringTable.h"

namespace survey {

struct ServerModuleNames {
  const char* module;     // the server's own string table ("Calcora")
  const char* satellite;  // its satellite by language ("ResCalcora")
};

// Defined by the server.
extern const ServerModuleNames kServerModule;

// The server's start-up, as it loads: the satellite for the user's UI language, when the
// language is not English and the satellite loads, becomes the server's resource module until
// shut-down; else the server's own table serves until then. A satellite library is loaded only
// from the server's own directory ("<directory>/<satellite>.so").
void StartUpServerModule();
// The server's shut-down, as it unloads: the satellite chosen at start-up is freed.
void ShutDownServerModule();

// The module texts come from: between start-up and shut-down the one chosen at start-up. A copy
// that was not started (compiled into a program, or a server without those hooks) chooses at
// every call as start-up does.
win::HMODULE ResourceModule();

}  // namespace survey
