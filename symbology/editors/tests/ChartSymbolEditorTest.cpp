// The chart symbol editor: EditSymbol's results, the caption its class gives, the units and the
// class's properties.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestModuleApp.h"
#include "TestPages.h"
#include "com/ClassRegistry.h"
#include "display/Charts.h"
#include "display/SimpleSymbols.h"
#include "geometry/GeometryInterfaces.h"
#include "modulestartup/ModuleApp.h"
#include "morrow/Profile.h"
#include "symbology/editors/ChartSymbolEditor.h"
#include "symbology/editors/EditorClasses.h"
#include "symbology/framework/PageCategories.h"
#include "ui/Form.h"
#include "ui/ModuleState.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace symbology {
namespace chart_symbol_editor_test {

namespace st = symbology::testing;

// Actions are queued under this name, so it has to equal the name the chart editor's dialog goes
// by; with another name no action in this suite would reach the dialog.
constexpr const char* kChartEditorDialog = "Dialog2043";

// A chart without ObjectClone, and one whose clone is no chart.
class ChartEditorTestUnclonable : public com::ComObject<ChartSymbol> {};
class ChartEditorTestOddClone : public com::ComObject<ChartSymbol, IClone> {
 public:
  // Reports success while handing out a line symbol, so a caller that checks only the HRESULT
  // would go on with an object that is no chart. Detach passes the reference to the caller, as an
  // out parameter requires.
  HRESULT Clone(IClone** clone) override {
    com::ComPtr<IClone> line;
    com::CreateObject(display::SimpleLineSymbolClass::kClsid, &line);
    *clone = line.Detach();
    return S_OK;
  }
  HRESULT Assign(IClone*) override { return E_NOTIMPL; }
  HRESULT IsEqual(IClone*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT IsIdentical(IClone*, VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// Members are built in the order they are declared, and the constructor body runs after them, so
// services, registry root, toolkit and module state are in place before the host form is made or
// shown. Destruction runs backwards, so the form goes first.
class ChartSymbolEditorFixture : public ::testing::Test {
 protected:
  ChartSymbolEditorFixture() {
    st::PrepareEditorsTestModule();
    parent_.Show();
    st::TestPageState page;
    page.title = "Bar Chart";
    st::RegisterTestPages(kSymbolPropertyPagesCategory, {page});
  }
  // The registered pages are reached through free functions and not through the fixture, so they
  // are reset here to keep one test's page records out of the next.
  ~ChartSymbolEditorFixture() override { st::ResetTestPages(); }

  // Queue before starting the edit: the action runs while the dialog is open, and the tests read
  // what it captured by reference once the edit has returned.
  static void OnDialog(std::function<void(ui::Form&)> act) {
    ui::Script().QueueAction(kChartEditorDialog, std::move(act));
  }
  com::ComPtr<ChartSymbol> NewBarChart() {
    com::ComPtr<ChartSymbol> chart;
    EXPECT_EQ(com::CreateObject(display::BarChartSymbolClass::kClsid, &chart), S_OK);
    return chart;
  }
  // The class's edit of `chart` with the title put first unless null.
  HRESULT EditThroughClass(com::ComPtr<ChartSymbol>& chart, const char* title,
                           VARIANT_BOOL showUnits = VARIANT_TRUE) {
    com::ComPtr<chart_symbol_editor::SymbolEditing> editor;
    EXPECT_EQ(CreateObjectRoot<ChartSymbolEditor>(nullptr, chart_symbol_editor::SymbolEditing::kIid,
                                                  editor.ReleaseAndGetVoidAddress()),
              S_OK);
    // Null keeps the title the class starts with, whereas an empty string is put and replaces it.
    // The caption test depends on this difference.
    if (title) editor->put_Title(com::Bstr(title));
    editor->put_ShowUnits(showUnits);
    // Edit takes the address of a raw pointer and may swap the object behind it. Detach lets the
    // raw pointer carry the chart's reference in, and Attach takes back whatever comes out without
    // another AddRef; using Get would leave the smart pointer releasing a chart that had been
    // replaced.
    ChartSymbol* raw = chart.Detach();
    const HRESULT hr = editor->Edit(&raw, static_cast<OLE_HANDLE>(parent_.hWnd()), &changed_);
    chart.Attach(raw);
    return hr;
  }

  win::testing::ScopedServices services_;
  win::testing::ScopedRegistryRoot registry_;
  ui::testing::ScopedToolkit toolkit_;
  ui::ModuleStateScope moduleState_{TheModuleApp().State()};
  ui::Form parent_{"frmHost"};
  // Starts true, so a false read after an edit was written by the editor and is not just the
  // initial value.
  VARIANT_BOOL changed_ = VARIANT_TRUE;
};

TEST_F(ChartSymbolEditorFixture, argument_failures_leave_the_flag_false_and_open_nothing) {
  CChartSymbolEditor editor(parent_.hWnd());
  EXPECT_EQ(editor.EditSymbol(nullptr, &changed_, VARIANT_TRUE), E_POINTER);
  EXPECT_EQ(changed_, VARIANT_FALSE);

  const auto bar = NewBarChart();
  ChartSymbol* held = bar.Get();
  // With no flag to write to, the call must still leave the caller's pointer alone.
  EXPECT_EQ(editor.EditSymbol(&held, nullptr, VARIANT_TRUE), E_POINTER);
  EXPECT_EQ(held, bar.Get());

  ChartSymbol* none = nullptr;
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(editor.EditSymbol(&none, &changed_, VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(changed_, VARIANT_FALSE);

  // Both objects are valid charts, so the refusal comes from cloning: the first offers no IClone,
  // the second clones into something else.
  com::ComPtr<ChartEditorTestUnclonable> unclonable;
  com::MakeObject(&unclonable);
  com::ComPtr<ChartEditorTestOddClone> oddClone;
  com::MakeObject(&oddClone);
  for (ChartSymbol* chart :
       {static_cast<ChartSymbol*>(unclonable.Get()), static_cast<ChartSymbol*>(oddClone.Get())}) {
    // A borrowed pointer without a reference of its own is enough here, because a refused edit
    // must not replace or release the chart.
    held = chart;
    changed_ = VARIANT_TRUE;
    EXPECT_EQ(editor.EditSymbol(&held, &changed_, VARIANT_TRUE), E_INVALIDARG);
    EXPECT_EQ(held, chart);
    EXPECT_EQ(changed_, VARIANT_FALSE);
  }
  // No action was queued in this test, so a dialog opened by one of the calls above would show up
  // among the unanswered forms.
  EXPECT_TRUE(ui::Records().unansweredForms.empty());

  // Through the class: no answer slot, no dialog.
  com::ComPtr<chart_symbol_editor::SymbolEditing> byClass;
  CreateObjectRoot<ChartSymbolEditor>(nullptr, chart_symbol_editor::SymbolEditing::kIid,
                                      byClass.ReleaseAndGetVoidAddress());
  held = bar.Get();
  EXPECT_EQ(byClass->Edit(&held, 0, nullptr), E_POINTER);
  EXPECT_EQ(held, bar.Get());
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

TEST_F(ChartSymbolEditorFixture, cancel_leaves_the_chart_and_ok_hands_back_the_edited_clone) {
  // This second reference keeps the original alive after the edit swaps `chart`, so comparing the
  // two addresses later is meaningful.
  const auto bar = NewBarChart();
  com::ComPtr<ChartSymbol> chart = bar;
  OnDialog(ui::act::Click("2"));
  EXPECT_EQ(EditThroughClass(chart, nullptr), S_OK);
  EXPECT_EQ(changed_, VARIANT_FALSE);
  EXPECT_EQ(chart.Get(), bar.Get());

  // The same chart goes in again, this time closed through button 1. The flag turns true and the
  // pointer changes, while the clone still answers BarChartSymbol.
  OnDialog(ui::act::Click("1"));
  EXPECT_EQ(EditThroughClass(chart, nullptr), S_OK);
  EXPECT_EQ(changed_, VARIANT_TRUE);
  EXPECT_NE(chart.Get(), bar.Get());
  EXPECT_TRUE(chart.As<BarChartSymbol>());
  // The page got the clone alone.
  ASSERT_FALSE(st::TestPage(0).objects.empty());
  // Identity is compared through COM, since the page's pointer and the chart's may belong to
  // different interfaces of one object.
  EXPECT_TRUE(com::IsSameObject(st::TestPage(0).objects.back().Get(), chart.Get()));
}

TEST_F(ChartSymbolEditorFixture, the_caption_is_the_class_title_unless_that_is_empty) {
  // A null title is never put, so the class's own title shows; an empty one is put, and the dialog
  // falls back to "Editor"; any other text appears unchanged.
  const struct {
    const char* title;
    const char* caption;
  } kChartEditorCaptions[] = {{nullptr, "Chart Symbol Editor"}, {"", "Editor"}, {"Pies", "Pies"}};
  for (const auto& each : kChartEditorCaptions) {
    SCOPED_TRACE(each.caption);
    std::string caption;
    // Starts true so that the test fails if the queued action never runs. It stays true if either
    // of the two controls is visible.
    bool typeShown = true;
    OnDialog([&](ui::Form& dialog) {
      caption = dialog.Caption();
      typeShown = dialog.FindControl("2772")->Visible() || dialog.FindControl("2818")->Visible();
    });
    com::ComPtr<ChartSymbol> chart = NewBarChart();
    EditThroughClass(chart, each.title);
    EXPECT_EQ(caption, each.caption);
    EXPECT_FALSE(typeShown);
  }
}

TEST_F(ChartSymbolEditorFixture, units_hidden_work_in_points_and_are_still_written_on_close) {
  // The stored 7 must be ignored while units are hidden: the page receives 2, and closing writes
  // that 2 over the 7.
  morrow::QwWriteProfileInt("ChartSymbolEditor", "Units", 7);
  bool hidden = false;
  OnDialog([&](ui::Form& dialog) { hidden = !dialog.FindControl("2773")->Visible(); });
  com::ComPtr<ChartSymbol> chart = NewBarChart();
  EditThroughClass(chart, nullptr, VARIANT_FALSE);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(st::TestPage(0).units.back(), 2);
  EXPECT_EQ(morrow::QwGetProfileInt("ChartSymbolEditor", "Units", 0), 2);

  // Stored again because the first edit left 2 behind. With units shown, the profile value reaches
  // the page.
  morrow::QwWriteProfileInt("ChartSymbolEditor", "Units", 7);
  EditThroughClass(chart, nullptr, VARIANT_TRUE);
  EXPECT_EQ(st::TestPage(0).units.back(), 7);
}

TEST_F(ChartSymbolEditorFixture, zoom_stops_at_four_times_and_half_the_screen_resolution) {
  double largest = 0;
  double smallest = 0;
  OnDialog([&](ui::Form& dialog) {
    // A reference cast throws if the open form is not the chart editor, so a wrong dialog cannot
    // pass unnoticed.
    auto& editor = dynamic_cast<CChartSymbolEditor&>(dialog);
    // Entry 0 is already the largest zoom, so pressing 2752 must not go past 4 * 96 = 384.
    // Likewise entry 4 is the smallest, and 2753 must stay at 0.5 * 96 = 48.
    ui::act::Select("2758", 0)(dialog);
    ui::act::Click("2752")(dialog);
    editor.PreviewTransformation()->Resolution(&largest);
    ui::act::Select("2758", 4)(dialog);
    ui::act::Click("2753")(dialog);
    editor.PreviewTransformation()->Resolution(&smallest);
  });
  com::ComPtr<ChartSymbol> chart = NewBarChart();
  EditThroughClass(chart, nullptr);
  EXPECT_EQ(largest, 4 * 96.0);
  EXPECT_EQ(smallest, 0.5 * 96.0);
}

TEST_F(ChartSymbolEditorFixture, the_class_starts_with_its_own_title_and_units_shown) {
  com::ComPtr<chart_symbol_editor::SymbolEditing> editor;
  ASSERT_EQ(CreateObjectRoot<ChartSymbolEditor>(nullptr, chart_symbol_editor::SymbolEditing::kIid,
                                                editor.ReleaseAndGetVoidAddress()),
            S_OK);
  com::Bstr title;
  EXPECT_EQ(editor->get_Title(&title), S_OK);
  EXPECT_EQ(title, "Chart Symbol Editor");
  // Preset to the opposite of the expected answer, so the check proves that the getter wrote it.
  VARIANT_BOOL showUnits = VARIANT_FALSE;
  EXPECT_EQ(editor->get_ShowUnits(&showUnits), S_OK);
  EXPECT_EQ(showUnits, VARIANT_TRUE);
  EXPECT_EQ(editor->get_Title(nullptr), E_POINTER);
  EXPECT_EQ(editor->get_ShowUnits(nullptr), E_POINTER);
}

}  // namespace chart_symbol_editor_test
}  // namespace symbology
