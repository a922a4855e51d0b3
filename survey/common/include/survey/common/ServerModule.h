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

// The table texts come from: the satellite for the user's UI language when there is one and the
// language is not English, else the server's own table. A satellite library is loaded only from
// the server's own directory ("<directory>/<satellite>.so").
win::HMODULE ResourceModule();

}  // namespace survey
