/*
 * Builds the host window and puts the shared toolkit state, the fonts and the string service into
 * a known condition before and after each test, so that no test sees what another left behind.
 */
#include "PanelTestHost.h"

#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "schematic/UserInterfaces.h"
#include "ui/Application.h"
#include "ui/Constants.h"

namespace designer::testing {

PanelTestHost::PanelTestHost()
    : ui::Form("frmPanelTest"),
      cmbList(*this, "cmbList", ui::vbComboDropDownList),
      controller_(std::make_shared<ControlManager>()) {
  cmbList.SetSorted(true);
}

void PanelTest::SetUp() {
  ui::App().Reset();
  schematic::testing::ClearFonts();
  com::ComPtr<Resource> service;
  ASSERT_EQ(S_OK, com::MakeObject(&service));
  Start::g_oResource = service;
  host = std::make_unique<PanelTestHost>();
}

void PanelTest::TearDown() {
  // The host is destroyed first, while the string service and the toolkit it was built on are
  // still in place.
  host.reset();
  Start::Reset();
  ui::App().Reset();
  schematic::testing::ClearFonts();
}

}  // namespace designer::testing
