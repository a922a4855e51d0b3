// PanelTestHost: a host window for the panel's tests: its own grid controller (with the label
// dictionary), a list combo, and no list buttons. PanelTest gives each test a fresh toolkit,
// the designer's string service and a host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/ComError.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"

namespace designer::testing {

class PanelTestHost : public ui::Form, public IContainer {
 public:
  PanelTestHost();

  void Refresh(const std::string&) override {}
  std::shared_ptr<ControlManager> CtrlManager() override { return controller_; }
  ui::CommandButton* BtnAdd() override { return nullptr; }
  ui::CommandButton* BtnDelete() override { return nullptr; }
  ui::CommandButton* BtnEdit() override { return nullptr; }
  ui::CommandButton* BtnAddFlag() override { return nullptr; }
  ui::CommandButton* BtnUp() override { return nullptr; }
  ui::CommandButton* BtnDown() override { return nullptr; }
  void Resize() override {}

  ui::ComboBox cmbList;

 private:
  std::shared_ptr<ControlManager> controller_;
};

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

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<PanelTestHost> host;
};

}  // namespace designer::testing
