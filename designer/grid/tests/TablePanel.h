// TablePanel: a test panel that leaves every row to the controller's row editor table, as the
// real panels do for the rows they do not prepare themselves, and offers the symbol members.
#pragma once

#include <stdexcept>

#include "grid/ControlManager.h"
#include "grid/IInformationSymbol.h"
#include "grid/testing/TestPanel.h"

namespace designer::testing {

class TablePanel : public TestPanel, public IInformationSymbol {
 public:
  using TestPanel::TestPanel;

  void SetController(ControlManager* cm) { cm_ = cm; }

  ui::Control* SetEdtControl(int32_t rowSel) override {
    editorRequests.push_back(rowSel);
    return cm_->SetEdtControl(rowSel);
  }
  ui::Control* GetEdtControl(int32_t rowSel) override { return cm_->GetEdtControl(rowSel); }
  void Save() override {
    ++saveCalls;
    if (failingSaves > 0) {
      --failingSaves;
      throw std::runtime_error("save failed");
    }
    TestPanel::Save();
  }

  std::string SymbolName() override { return symbolName; }
  int16_t FontNumber() override { return fontNumber; }

  int saveCalls = 0;
  int failingSaves = 0;
  std::string symbolName = "Station";
  int16_t fontNumber = 3;

 private:
  ControlManager* cm_ = nullptr;
};

}  // namespace designer::testing
