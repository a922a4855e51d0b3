// OverApplicationObject: a fixture of the tree's with the real application object in place of
// its fake, for the main window's tests, which see the application object answer the project's
// events.
#pragma once

#include <memory>

#include "foundation/IVxObjApp.h"
#include "mainwin/VXO.h"

namespace designer::testing {

template <class Fixture>
class OverApplicationObject : public Fixture {
 protected:
  std::shared_ptr<IVxObjApp> NewApplicationObject() override { return std::make_shared<VXO>(); }
};

}  // namespace designer::testing
