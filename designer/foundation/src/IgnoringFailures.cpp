/*
 * Keeps the latest ignored failures in one process-wide list behind a mutex, and also writes each
 * to the log file when logging is on. Recording lets no exception out, so it can be called from a
 * handler; reading returns a copy.
 */
#include "foundation/IgnoringFailures.h"

#include <deque>
#include <mutex>

#include "foundation/Start.h"
#include "foundation/Utilitaires.h"

namespace designer {
namespace {

struct IgnoredFailureList {
  std::mutex lock;
  std::deque<IgnoredFailure> kept;
};

// Built on the first call, so a failure recorded while other static objects are being set up still
// finds a list.
IgnoredFailureList& TheIgnoredFailures() {
  static IgnoredFailureList list;
  return list;
}

}  // namespace

void RecordIgnoredFailure(std::string_view step, std::string_view message) noexcept {
  try {
    IgnoredFailure failure{std::string(step), std::string(message)};
    const Start::ProgramState& program = Start::Program();
    if (program.g_bLogEnabled && !program.g_sLogFile.empty()) {
      Utilitaires::AppendLineToFile(program.g_sLogFile,
                                    "-- Ignored     - " + failure.step + ": " + failure.message);
    }
    IgnoredFailureList& list = TheIgnoredFailures();
    const std::lock_guard guard(list.lock);
    // The oldest entry makes room, so the list never exceeds kKeptIgnoredFailures.
    if (list.kept.size() == kKeptIgnoredFailures) list.kept.pop_front();
    list.kept.push_back(std::move(failure));
  } catch (const std::exception&) {
    // Out of memory inside a handler: the failure stays ignored, as the caller asked.
  }
}

std::vector<IgnoredFailure> IgnoredFailures() {
  IgnoredFailureList& list = TheIgnoredFailures();
  const std::lock_guard guard(list.lock);
  return {list.kept.begin(), list.kept.end()};
}

void ClearIgnoredFailures() {
  IgnoredFailureList& list = TheIgnoredFailures();
  const std::lock_guard guard(list.lock);
  list.kept.clear();
}

}  // namespace designer
