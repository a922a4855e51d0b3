// ProgramPolicy: the application object's fake over a new project, made the program's, answering
// the program's policy: the rows and tabs labelled Path and All are hidden in every panel.
#pragma once

#include <memory>

#include "grid/VXConst.h"
#include "testing/FakeVxo.h"

namespace designer::testing {

inline std::shared_ptr<FakeVxo> FakeVxoWithProgramPolicy() {
  auto vxo = FakeVxo::WithNewProject();
  const VXConst labels;
  vxo->hiddenLabels = {labels.Path(), labels.All()};
  return vxo;
}

}  // namespace designer::testing
