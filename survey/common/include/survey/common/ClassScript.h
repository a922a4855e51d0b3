// Registration scripts of the survey servers' classes: com::kClassScript (com/ClassScript.h)
// under the survey servers' namespace, with the words of a class key's Programmable subkey.
#pragma once

#include "com/ClassScript.h"

namespace survey {

using com::kClassScript;
using com::ScriptText;

// The word of a class key's empty Programmable subkey, and of its absence.
inline constexpr ScriptText kProgrammableKey = "Programmable";
inline constexpr ScriptText kNoProgrammableKey = "";

}  // namespace survey
