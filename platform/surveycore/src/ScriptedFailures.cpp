#include "ScriptedFailures.h"

#include <map>
#include <mutex>
#include <string>

#include "surveycore/Failures.h"

namespace surveycore {
namespace {

struct Scripted {
  int callsLeft;  // the failing call is the one that brings this to 0
  HRESULT hr;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::multimap<std::string, Scripted>& Table() {
  static std::multimap<std::string, Scripted> table;
  return table;
}

}  // namespace

HRESULT ScriptedResult(const char* operation) {
  std::lock_guard<std::mutex> guard(Lock());
  HRESULT result = S_OK;
  auto [begin, end] = Table().equal_range(operation);
  for (auto it = begin; it != end;) {
    if (--it->second.callsLeft == 0) {
      result = it->second.hr;
      it = Table().erase(it);
    } else {
      ++it;
    }
  }
  return result;
}

namespace testing {

void FailCall(const std::string& operation, HRESULT hr, int nth) {
  std::lock_guard<std::mutex> guard(Lock());
  Table().emplace(operation, Scripted{nth < 1 ? 1 : nth, hr});
}

void ClearFailures() {
  std::lock_guard<std::mutex> guard(Lock());
  Table().clear();
}

}  // namespace testing
}  // namespace surveycore
