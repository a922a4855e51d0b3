// The engine's one state per process and the order of its entry points. Each entry point
// checks the order, does its work and turns any failure into 0 with its reason in the error
// file; nothing escapes to the caller.
#include "adjustengine/Move3.h"

#include <memory>
#include <optional>

#include <fmt/format.h>

#include "EngineError.h"
#include "EngineFiles.h"
#include "Network.h"
#include "NetworkAdjustment.h"
#include "ProvisionalCoordinates.h"
#include "QualityReport.h"
#include "ResultRecords.h"
#include "adjustengine/Testing.h"
#include "com/FailureInjection.h"

namespace adjustengine {
namespace {

// The last entry point that succeeded. Each one but Release runs from exactly one stage, so a
// second Adjust needs a Release and the whole sequence again.
enum class Stage { Released, Initialized, StationsSet, ObservationsSet, Provisional, Adjusted };

// Names the call that reached a stage, for the order error: Adjust straight after SetStations
// reports "after SetStations, not COGO".
const char* StageCall(Stage stage) {
  switch (stage) {
    case Stage::Released:
      return "Release";
    case Stage::Initialized:
      return "Initialize";
    case Stage::StationsSet:
      return "SetStations";
    case Stage::ObservationsSet:
      return "SetObservations";
    case Stage::Provisional:
      return "COGO";
    case Stage::Adjusted:
      break;
  }
  return "Adjust";
}

// Filled stage by stage. Both record pointers are the caller's arrays, borrowed by the Set calls
// and handed to WriteResults in Adjust, so they must stay alive and in place until then.
struct Engine {
  Stage stage = Stage::Released;
  std::optional<EngineSettings> settings;
  _STATION* stationRecords = nullptr;
  std::vector<StationInput> stations;
  _OBSERVATION* observationRecords = nullptr;  // element 0
  std::unique_ptr<Network> network;
  std::optional<Datum> datum;
  std::optional<NetworkState> provisional;

  // Empty until Initialize has stored its file settings: a call that fails before that reports it
  // by returning 0 alone.
  std::optional<EngineFiles> Files() const {
    if (!settings) return std::nullopt;
    return EngineFiles(*settings);
  }
};

Engine& State() {
  static Engine engine;
  return engine;
}

struct TestSupport {
  bool recording = false;
  std::vector<testing::Call> calls;
  testing::AdjustHook adjustHook;
};

// Counts a call of the entry point `name`: whether a test made it fail ("Move3.<name>").
bool FailsNow(const std::string& name) {
  return com::TakeFailure("Move3." + name).has_value();
}

TestSupport& Support() {
  static TestSupport support;
  return support;
}

testing::Call NewCall(const char* name, int32_t count = 0) {
  testing::Call call;
  call.name = name;
  call.count = count;
  return call;
}

// Runs `body` as the entry point `call.name`, which may run only after the stage `after`;
// `body` moves the engine to its next stage.
template <typename Body>
int RunEntryPoint(testing::Call call, Stage after, Body body) {
  TestSupport& support = Support();
  std::size_t recorded = support.calls.size();
  std::string name = call.name;
  // Recorded before the checks, so that refused calls appear too, with result 0.
  if (support.recording) support.calls.push_back(std::move(call));
  Engine& engine = State();
  int result = 0;
  try {
    if (FailsNow(name)) throw EngineError("Move3::" + name + " failed on demand.");
    // The bodies set the stage as their last step, so a call that throws leaves it as it was and
    // can be repeated without a Release.
    if (engine.stage != after) {
      throw EngineError(fmt::format("Move3::{} was called out of order: after {}, not {}.", name,
                                    StageCall(engine.stage), StageCall(after)));
    }
    body(engine);
    result = 1;
  } catch (const std::exception& error) {
    if (auto files = engine.Files()) files->AppendError(error.what());
  }
  if (support.recording) support.calls[recorded].result = result;
  return result;
}

}  // namespace
}  // namespace adjustengine

namespace Move3 {

using adjustengine::Engine;
using adjustengine::Stage;

int Initialize(_SETTINGS& settings) {
  adjustengine::testing::Call call = adjustengine::NewCall("Initialize");
  call.settings = settings;
  return adjustengine::RunEntryPoint(std::move(call), Stage::Released, [&](Engine& engine) {
    // Order matters: the old errors are cleared, then the file settings are stored, so that a
    // failure while reading the remaining settings already finds its error file. The stage stays
    // Released in that case.
    adjustengine::EngineSettings read = adjustengine::ReadEngineFiles(settings);
    adjustengine::EngineFiles(read).ClearErrors();
    engine.settings = read;
    adjustengine::ReadEngineSettings(settings, *engine.settings);
    engine.stage = Stage::Initialized;
  });
}

int SetStations(_STATION* stations, int32_t count) {
  adjustengine::testing::Call call = adjustengine::NewCall("SetStations", count);
  if (stations != nullptr && count > 0) call.stations.assign(stations, stations + count);
  return adjustengine::RunEntryPoint(std::move(call), Stage::Initialized, [&](Engine& engine) {
    engine.stations = adjustengine::ReadStations(stations, count);
    engine.stationRecords = stations;
    engine.stage = Stage::StationsSet;
  });
}

int SetObservations(_OBSERVATION* element0, int32_t count) {
  adjustengine::testing::Call call = adjustengine::NewCall("SetObservations", count);
  // The array runs two elements beyond the count: with 3 observations, elements 0 to 4 are copied.
  // The caller's array must hold them all, even for a count of 0.
  if (element0 != nullptr && count >= 0) call.observations.assign(element0, element0 + count + 2);
  return adjustengine::RunEntryPoint(std::move(call), Stage::StationsSet, [&](Engine& engine) {
    auto observations =
        adjustengine::ReadObservations(element0, count, int32_t(engine.stations.size()));
    engine.network = std::make_unique<adjustengine::Network>(*engine.settings, engine.stations,
                                                             std::move(observations));
    engine.datum.emplace(*engine.network);
    engine.observationRecords = element0;
    engine.stage = Stage::ObservationsSet;
  });
}

int COGO(int32_t /*window*/) {
  return adjustengine::RunEntryPoint(
      adjustengine::NewCall("COGO"), Stage::ObservationsSet, [&](Engine& engine) {
        std::vector<std::string> log;
        auto files = engine.Files();
        // The log is written on both paths, so a failed computation still leaves the lines
        // gathered up to there; the rethrow lets RunEntryPoint report the reason.
        try {
          engine.provisional =
              adjustengine::ComputeProvisionalCoordinates(*engine.network, *engine.datum, log);
        } catch (...) {
          files->WriteProvisionalLog(log);
          throw;
        }
        files->WriteProvisionalLog(log);
        engine.stage = Stage::Provisional;
      });
}

int Adjust(_STATISTICS& statistics, int32_t /*window*/) {
  return adjustengine::RunEntryPoint(
      adjustengine::NewCall("Adjust"), Stage::Provisional, [&](Engine& engine) {
        // The adjustment works on its own copy of the provisional state, so an Adjust repeated
        // after a failure starts from the same coordinates.
        adjustengine::NetworkAdjustment adjustment(*engine.network, *engine.datum,
                                                   *engine.provisional);
        adjustment.Run();
        adjustengine::QualityReport report(*engine.network, adjustment);
        // The caller's records are not passed on until the adjustment and the quality report have
        // both succeeded.
        adjustengine::WriteResults(*engine.network, adjustment, report, engine.stationRecords,
                                   engine.observationRecords, statistics);
        auto files = engine.Files();
        files->WriteAdjustmentLog(
            adjustengine::AdjustmentLogText(*engine.network, adjustment, report));
        files->WriteVarianceFile(adjustengine::VarianceText(*engine.network, report));
        // Runs once the results are written. The first observation stands at element 1, so the
        // span skips element 0. A hook that throws a std::exception makes Adjust return 0.
        if (const auto& hook = adjustengine::Support().adjustHook) {
          hook(statistics, {engine.stationRecords, engine.stations.size()},
               {engine.observationRecords + 1, engine.network->observations.size()});
        }
        engine.stage = Stage::Adjusted;
      });
}

// Does not go through RunEntryPoint, because it is allowed at every stage, even twice in a row.
int Release() {
  adjustengine::TestSupport& support = adjustengine::Support();
  int result = 1;
  if (adjustengine::FailsNow("Release")) {
    // Must precede the reset below, which drops the settings that locate the error file.
    if (auto files = adjustengine::State().Files())
      files->AppendError("Move3::Release failed on demand.");
    result = 0;
  }
  if (support.recording) {
    support.calls.push_back(adjustengine::NewCall("Release"));
    support.calls.back().result = result;
  }
  // Happens even on a demanded failure: the network is freed and the borrowed pointers are
  // forgotten, while the caller's arrays are left alone.
  adjustengine::State() = Engine{};
  return result;
}

}  // namespace Move3

namespace adjustengine::testing {

void SetRecording(bool on) {
  Support().recording = on;
}

const std::vector<Call>& Calls() {
  return Support().calls;
}

void SetAdjustHook(AdjustHook hook) {
  Support().adjustHook = std::move(hook);
}

// Goes further than Release: recording is switched off and the recorded calls and the hook are
// dropped as well.
void Reset() {
  State() = Engine{};
  Support() = TestSupport{};
}

}  // namespace adjustengine::testing
