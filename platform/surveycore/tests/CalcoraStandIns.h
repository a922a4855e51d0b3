// Small classes registered in process under the computation server's class identifiers, so
// that the survey objects, which aggregate them, hold their values in tests. They keep values
// as given and copy in the documented order; no arithmetic.
#pragma once

namespace surveycore_test {

// Registers the coordinate, polar measurement and instrument setup stand-ins.
void RegisterCalcoraStandIns();

}  // namespace surveycore_test
