// The entry points of the least-squares adjustment engine MOVE3OVRA. The engine holds one state
// per process from Initialize to Release; each call answers 1 for success and 0 otherwise,
// with the reason written to the error file named in the settings. The calls come in this
// order: Initialize, SetStations, SetObservations, COGO, Adjust, Release; a call out of that
// order answers 0, and Release answers 1 at any time.
#pragma once

#include <cstdint>

#include "adjustengine/Records.h"

namespace Move3 {

// Reads the settings (copied): work directory and file names, dimension, test levels and the
// spheroid; empties the error file.
int Initialize(_SETTINGS& settings);
// Keeps `stations` (count records) for the results of Adjust.
int SetStations(_STATION* stations, int32_t count);
// `element0` points at element 0 of count + 2 records; the observations are elements 1 to
// count. Their inputs are copied here, so the caller may reuse the result fields afterwards.
int SetObservations(_OBSERVATION* element0, int32_t count);
// Provisional coordinates of the free points. `window` is the owner window (unused).
int COGO(int32_t window);
// The network adjustment; writes the station results, the observation results and `statistics`.
int Adjust(_STATISTICS& statistics, int32_t window);
// Frees the engine state.
int Release();

}  // namespace Move3
