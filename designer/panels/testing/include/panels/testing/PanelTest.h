// PanelTest: a panel's fixture: the grid controller tests' project editor host, loaded, with
// the designer's string service for its labels.
#pragma once

#include <memory>

#include "com/ComError.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "grid/testing/GridTest.h"
#include "grid/testing/TestHosts.h"

namespace designer::testing {

// The number of the error `body` throws, S_OK when it throws none.
template <class Body>
HRESULT ErrorNumberOf(Body&& body) {
  try {
    body();
  } catch (const com::ComError& e) {
    return e.Number();
  }
  return S_OK;
}

class PanelTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    com::ComPtr<Resource> service;
    ASSERT_EQ(S_OK, com::MakeObject(&service));
    Start::Program().g_oResource = service;
    host = std::make_unique<ProjectEditorHost>(vxo, project);
    host->Show();
  }
  void TearDown() override {
    host.reset();
    Start::Reset();
    GridTest::TearDown();
  }

  std::unique_ptr<ProjectEditorHost> host;
};

}  // namespace designer::testing
