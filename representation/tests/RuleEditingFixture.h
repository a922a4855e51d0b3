// What the tests of the rule editing members share: Rendula attached (for its strings), a
// geodatabase with a polygon representation class, an editor editing it with a recording
// screen display, selections of representations, and windows that record the messages sent to
// them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RendulaApp.h"
#include "com/FailureInjection.h"
#include "com/Object.h"
#include "display/Editor.h"
#include "display/Representation.h"
#include "display/View.h"
#include "display/testing/RepresentationGeodatabase.h"
#include "rendula/RuleEditContext.h"
#include "ui/Form.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedServices.h"
#include "win/testing/ScopedTempDir.h"

namespace representation::testing {

using com::ComPtr;
using display::testing::CreateForTest;

// A square of `size` with its lower-left corner at (x, y).
inline ComPtr<IGeometry> Square(double x, double y, double size = 10) {
  auto ring = CreateForTest<IPointCollection>(geometry::kClsidPolygon);
  for (const auto& [dx, dy] :
       {std::pair{0.0, 0.0}, {0.0, size}, {size, size}, {size, 0.0}, {0.0, 0.0}}) {
    auto point = CreateForTest<IPoint>(geometry::kClsidPoint);
    point->PutCoords(x + dx, y + dy);
    ring->AddPoint(point.Get());
  }
  return ring.As<IGeometry>();
}

// A window that keeps the messages sent to it.
class RecordingWindow {
 public:
  explicit RecordingWindow(std::string name) : form_(std::move(name)) {
    form_.Move(0, 0, 4000, 3000);
    form_.OnMessage = [this](win::UINT message, win::WPARAM,
                             win::LPARAM) -> std::optional<win::LRESULT> {
      messages_.push_back(message);
      return std::nullopt;
    };
  }
  win::HWND Handle() const { return form_.hWnd(); }
  ui::Form& Window() { return form_; }
  // How often `message` came.
  long Count(win::UINT message) const {
    return std::count(messages_.begin(), messages_.end(), message);
  }

 private:
  ui::Form form_;
  std::vector<win::UINT> messages_;
};

class RuleEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AttachRendula());
    RuleEditContext::s_SymbId2UIStatus.clear();
    RuleEditContext::s_ErrorUIStatus = {};
    RuleEditContext::s_WndsToWarn.clear();
    ASSERT_EQ(com::MakeObject(&editor_), S_OK);
    ASSERT_EQ(com::MakeObject(&screen_), S_OK);
    editor_->SetDisplay(screen_.Get());
  }
  void TearDown() override {
    com::testing::ClearFailures();
    editor_->StopEditing(false);
    DetachRendula();
  }

  // The editor edits the geodatabase (after the features are made).
  void StartEditing() { ASSERT_EQ(editor_->StartEditing(gdb_.Workspace().Get()), S_OK); }

  std::string Path() const { return dir_.File("rules.gdb"); }

  // A stored feature of the square's shape, given the rule.
  ComPtr<IRepresentation> NewRepresentation(double x, double y, LONG ruleId) {
    ComPtr<IFeature> feature = gdb_.NewFeature(x);
    EXPECT_EQ(feature->SetShape(Square(x, y).Get()), S_OK);
    EXPECT_EQ(feature->Store(), S_OK);
    ComPtr<IRepresentation> representation = gdb_.RepresentationOf(feature.Get());
    EXPECT_EQ(representation->SetRuleID(ruleId), S_OK);
    return representation;
  }

  ComPtr<IEnumRepresentation> Selection(std::initializer_list<ComPtr<IRepresentation>> items) {
    auto selection = CreateForTest<IEnumRepresentation>(display::RepresentationEnumeration::kClsid);
    for (const auto& item : items) selection->Add(item.Get());
    return selection;
  }

  ComPtr<IRepresentationRule> Rule(LONG id) const {
    ComPtr<IRepresentationRule> rule;
    EXPECT_EQ(gdb_.Rules()->Rule(id, rule.ReleaseAndGetAddressOf()), S_OK);
    return rule;
  }

  const std::vector<std::string>& Operations() const { return editor_->Operations(); }

  win::testing::ScopedServices services_;
  ui::testing::ScopedToolkit toolkit_;
  win::testing::ScopedTempDir dir_;
  display::testing::RepresentationGeodatabase gdb_{Path()};
  ComPtr<display::Editor> editor_;
  ComPtr<display::ScreenDisplay> screen_;
};

}  // namespace representation::testing
