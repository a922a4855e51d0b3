// The test program stands in for Palettra: its application object and the editors' resources.
#pragma once

namespace symbology::testing {

// Registers the editors' resources with the test module and starts its application, once.
void PrepareEditorsTestModule();

}  // namespace symbology::testing
