// IgnoringFailures: runs one named step whose failure the caller ignores, so that the steps after
// it still run (shutdown, the editor-launch timer, a window's layout). A failure it swallows
// still leaves a trace: IgnoredFailures() lists it, and the program's log, where one is open,
// gets the line "-- Ignored     - <step>: <message>".
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace designer {

struct IgnoredFailure {
  std::string step;     // what the caller named
  std::string message;  // what the failure said
  bool operator==(const IgnoredFailure&) const = default;
};

// Keeps the failure and writes its log line; never throws, as it runs inside a handler.
void RecordIgnoredFailure(std::string_view step, std::string_view message) noexcept;

// The failures swallowed since the last ClearIgnoredFailures, oldest first; only the latest
// kKeptIgnoredFailures are kept, so that a step failing at every tick of a timer costs nothing.
inline constexpr size_t kKeptIgnoredFailures = 256;
std::vector<IgnoredFailure> IgnoredFailures();
void ClearIgnoredFailures();

template <class Step>
void IgnoringFailures(std::string_view step, Step&& run) {
  try {
    run();
  } catch (const std::exception& failure) {
    RecordIgnoredFailure(step, failure.what());
  }
}

}  // namespace designer
