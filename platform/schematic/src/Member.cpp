#include "Member.h"

#include <map>
#include <mutex>

#include "schematic/Testing.h"

namespace schematic {
namespace {

struct Injection {
  HRESULT hr;
  std::string description;
  int times;
};

std::mutex& InjectionMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, Injection, std::less<>>& Injections() {
  static std::map<std::string, Injection, std::less<>> injections;
  return injections;
}

}  // namespace

void ThrowIfInjected(std::string_view member) {
  std::lock_guard lock(InjectionMutex());
  auto& injections = Injections();
  if (injections.empty()) return;
  auto it = injections.find(member);
  if (it == injections.end()) return;
  Injection injection = it->second;
  if (it->second.times > 0 && --it->second.times == 0) injections.erase(it);
  throw com::ComError(injection.hr, injection.description, std::string(member));
}

void Refuse(HRESULT hr, const std::string& description) {
  throw com::ComError(hr, description, "Schematic");
}

namespace testing {

void FailMember(const std::string& member, HRESULT hr, const std::string& description, int times) {
  std::lock_guard lock(InjectionMutex());
  if (times == 0) return;
  Injections()[member] = Injection{hr, description, times};
}

void ClearMemberFailures() {
  std::lock_guard lock(InjectionMutex());
  Injections().clear();
}

}  // namespace testing
}  // namespace schematic
