// Services: the process's injected services.
#include "win/Services.h"

namespace win {

Services& GetServices() {
  static Services services;
  return services;
}

void ResetServices() {
  GetServices() = Services{};
}

}  // namespace win
