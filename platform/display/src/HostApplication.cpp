/*
 * Keeps one host name for the whole process, empty until it is set. SetHostApplicationName
 * replaces it, HostApplicationInfo::Name hands out a copy, and a mutex lets different threads do
 * both.
 */
#include "display/HostApplication.h"

#include <mutex>

#include "com/OutParam.h"

namespace display {
namespace {

struct HostName {
  std::mutex mutex;
  std::string name;
};

HostName& TheHostName() {
  static HostName host;
  return host;
}

}  // namespace

void SetHostApplicationName(std::string name) {
  HostName& host = TheHostName();
  std::lock_guard lock(host.mutex);
  host.name = std::move(name);
}

HRESULT HostApplicationInfo::Name(com::Bstr* name) {
  HostName& host = TheHostName();
  std::lock_guard lock(host.mutex);
  return com::Out(name, com::Bstr(host.name));
}

}  // namespace display
