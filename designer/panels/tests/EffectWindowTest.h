// EffectWindowTest: the effect windows over the application object's new project, with the
// designer's string service, the effect value labels, settings in a temporary registry and the
// element type "Valves", whose calling panel notes what the windows ask of it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/FailureInjection.h"
#include "com/Object.h"
#include "foundation/RegObject.h"
#include "foundation/Resource.h"
#include "foundation/Start.h"
#include "grid/IInformation.h"
#include "grid/VexloUtils.h"
#include "grid/testing/ProgramPolicy.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/Recorder.h"
#include "ui/TabStrip.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace designer::testing {

// The panel that opened a window: notes each Save and Display, then runs `heard` with it.
class CallingPanel final : public IInformation {
 public:
  // Both calls go through Hear, so a test can check their order in one list; the other overrides
  // do nothing or give a fixed answer.
  void Save() override { Hear("Save"); }
  void Display() override { Hear("Display"); }
  ui::Control* SetEdtControl(int32_t) override { return nullptr; }
  ui::Control* GetEdtControl(int32_t) override { return nullptr; }
  void ClickOnExtBtn(int32_t) override {}
  std::string InfoName() override { return "InfoElementType"; }
  void InitTab(const std::string&) override {}

  std::vector<std::string> calls;
  std::function<void(const std::string&)> heard;

 private:
  // Records the call before running `heard`, so the callback already finds it at the end of
  // `calls`. An empty `heard` is skipped, since calling an empty std::function throws.
  void Hear(const std::string& call) {
    calls.push_back(call);
    if (heard) heard(call);
  }
};

class EffectWindowTest : public ::testing::Test {
 protected:
  using Texts = std::vector<std::string>;

  // Fills the fields of Start::Program() first, then creates the project and, in it, the element
  // type. A failed ASSERT ends SetUp early; googletest then skips the test body but still runs
  // TearDown.
  void SetUp() override {
    schematic::testing::ClearFonts();
    com::ComPtr<Resource> resource;
    ASSERT_EQ(S_OK, com::MakeObject(&resource));
    Start::Program().g_oResource = resource;
    Start::Program().g_oRegistry = std::make_shared<RegObject>();
    // Class key and subkey are set once here. Store and Stored set just the value name, so they
    // rely on the shared object still pointing at this key.
    Start::Program().g_oRegistry->SetClassKey(win::HKEY_CURRENT_USER);
    Start::Program().g_oRegistry->SetSubKey(Start::kSettingsKey);
    Start::Program().g_oVXO = FakeVxoWithProgramPolicy();
    edit = Start::Program().g_oProject.As<IVxProjectEdit>();
    ASSERT_TRUE(edit);
    ASSERT_EQ(S_OK, edit->NewProject());
    VexloUtils::LoadEffectValueLabels();
    ASSERT_EQ(S_OK, edit->CreateElementType("Valves", kVxNode, nullptr, VARIANT_FALSE,
                                            valves.ReleaseAndGetAddressOf()));
  }
  // Runs before the members are destroyed, so Start::Reset still has the temporary registry root,
  // the services and the toolkit in place. Planned failures are cleared first so that none is left
  // for the clean-up or a later test.
  void TearDown() override {
    com::testing::ClearFailures();
    Start::Reset();
    schematic::testing::ClearFonts();
  }

  static Texts TabKeys(const ui::TabStrip& tabs) {
    Texts keys;
    for (const auto& tab : tabs.TabList()) keys.push_back(tab->Key());
    return keys;
  }
  static Texts RowLabels(const ui::HFlexGrid& grid) {
    Texts labels;
    for (int32_t row = 0; row < grid.Rows(); ++row) labels.push_back(grid.TextMatrix(row, 0));
    return labels;
  }
  static Texts Entries(const ui::ComboBox& list) {
    Texts entries;
    for (int32_t i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
    return entries;
  }
  // The message boxes shown, as "title: text".
  static Texts BoxTexts() {
    Texts texts;
    for (const auto& box : ui::Records().messageBoxes)
      texts.push_back(box.title + ": " + box.prompt);
    return texts;
  }
  void Store(const char* valueName, const com::Variant& value) {
    Start::Program().g_oRegistry->SetValueName(valueName);
    Start::Program().g_oRegistry->SetValue(value);
  }
  // The stored setting as text, "(none)" when missing.
  std::string Stored(const char* valueName) {
    // The default has to be set before the read; "(none)" keeps a missing value apart from one
    // stored as empty text.
    Start::Program().g_oRegistry->SetValueName(valueName);
    Start::Program().g_oRegistry->SetDefault(com::Variant("(none)"));
    return com::ToText(Start::Program().g_oRegistry->Value());
  }

  // Members are destroyed in reverse order: the calling panel and the COM pointers go first, then
  // the toolkit and the services, and the registry root last. Keep the scoped helpers above
  // whatever may use them.
  win::testing::ScopedRegistryRoot root;
  win::testing::ScopedServices services;
  ui::testing::ScopedToolkit toolkit;
  com::ComPtr<IVxProjectEdit> edit;
  com::ComPtr<IVxElementType> valves;
  std::shared_ptr<CallingPanel> caller = std::make_shared<CallingPanel>();
};

}  // namespace designer::testing
