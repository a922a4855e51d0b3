// Registration scripts: the registry keys a server writes when it is
// registered and removes when it is unregistered.
//
//   HKCR
//   {
//     ovraX.Thing.1 = s 'Thing Class' { CLSID = s '{...}' }
//     NoRemove CLSID
//     {
//       ForceRemove {...} = s 'Thing Class'
//       {
//         InprocServer32 = s '%MODULE%' { val ThreadingModel = s 'Apartment' }
//       }
//     }
//   }
//
// Keys may carry ForceRemove (replaced whole on registration, removed whole on
// unregistration), NoRemove (never removed) or Delete (removed on
// registration). Values: s text, e expandable text, d number, b hex bytes,
// m text list separated by "\0". %NAME% is replaced, %% is a percent sign.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "com/HResult.h"

namespace com {

using Replacements = std::map<std::string, std::string>;

// Runs the script; a malformed script fails with DISP_E_EXCEPTION before
// anything is written, a refused registry write with its Windows code.
HRESULT RegisterScript(std::string_view script, const Replacements& replacements);
HRESULT UnregisterScript(std::string_view script, const Replacements& replacements);

}  // namespace com
