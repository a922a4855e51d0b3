// Test support of the adjustment engine: a record of the entry point calls with copies of the
// records as they stood when each call came in, a hook that edits Adjust's results, and a reset
// that releases the engine and clears them. An entry point fails on demand through
// com/FailureInjection.h: the armed call of "Move3.<name>" ("Move3.Initialize", ...,
// "Move3.Release") answers 0 (Release still frees the engine), with "failed on demand" in the
// error file.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "adjustengine/Records.h"

namespace adjustengine::testing {

struct Call {
  std::string name;   // "Initialize", "SetStations", ...
  int32_t count = 0;  // the count argument of SetStations and SetObservations
  int result = 0;
  std::optional<_SETTINGS> settings;       // Initialize
  std::vector<_STATION> stations;          // SetStations
  std::vector<_OBSERVATION> observations;  // SetObservations: elements 0 to count + 1
};

// Calls are recorded only while recording is on (off at start and after Reset), so a long-lived
// host does not collect them.
void SetRecording(bool on);
const std::vector<Call>& Calls();

// Runs after Adjust has written its results, before it answers 1. The observations are elements
// 1 to n.
using AdjustHook = std::function<void(_STATISTICS& statistics, std::span<_STATION> stations,
                                      std::span<_OBSERVATION> observations)>;
void SetAdjustHook(AdjustHook hook);

// Releases the engine, clears the calls and the hook and turns recording off.
void Reset();

}  // namespace adjustengine::testing
