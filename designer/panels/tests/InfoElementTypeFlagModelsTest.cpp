/*
 * Checks adding and deleting flag models through the panel's two buttons. The fixture puts two
 * models into the project and makes the group "Valves", which at first carries neither; each test
 * attaches what it needs, shows the type and clicks. The checks then compare three places that
 * must agree: the models the type carries, the models its properties show, and the panel's tabs
 * and rows. The add button opens a dialog, so its answer has to be queued before the click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/frmVXAddModel.h"
#include "panels/testing/InfoElementTypeTest.h"
#include "schematic/PropertyInterfaces.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"

namespace designer {
namespace {

using Names = std::vector<std::string>;

// Shared by the tests: "Valves" as the type shown, and helpers that read models back from the
// objects and not from the panel.
class InfoElementTypeFlagModelsTest : public testing::InfoElementTypeTest {
 protected:
  void SetUp() override {
    InfoElementTypeTest::SetUp();
    // Keeps "All" out of the tab lists, so the list expected after the last delete has five tabs.
    vxo->hiddenLabels = {"All"};
    for (const char* name : {"Valve", "Pump"}) {
      com::ComPtr<IVxFlagModel> model;
      ASSERT_EQ(S_OK, edit->CreateFlagModel(name, model.ReleaseAndGetAddressOf()));
    }
    valves = MakeType("Valves", kVxNode, true);
  }
  void TearDown() override {
    // The panel reports errors in message boxes, so a box left in the records fails the test even
    // if its own checks passed.
    for (const auto& box : ui::Records().messageBoxes)
      ADD_FAILURE() << box.title << ": " << box.prompt;
    InfoElementTypeTest::TearDown();
  }

  com::ComPtr<IVxFlagModel> ProjectModel(const char* name) {
    com::ComPtr<IVxFlagModel> model;
    EXPECT_EQ(S_OK, project->GetFlagModel(name, model.ReleaseAndGetAddressOf()));
    return model;
  }
  void Carry(const char* name) {
    ASSERT_EQ(S_OK, valves->AddFlagModel(ProjectModel(name).Get(), 2056));
  }
  // A property of "Valves" showing the flag model of that name.
  com::ComPtr<IVxProperty> Showing(const char* property, const char* model) {
    com::ComPtr<IVxProperty> made;
    EXPECT_EQ(S_OK, valves->CreateProperty(property, kVxDiscreteProperty, 3, 0,
                                           made.ReleaseAndGetAddressOf()));
    EXPECT_EQ(S_OK, made->SetFlagModel(ProjectModel(model).Get()));
    return made;
  }
  static std::string ModelShownBy(IVxProperty* property) {
    com::ComPtr<IVxFlagModel> model;
    // Accepts any success code, because a property without a model is a normal outcome here; the
    // null pointer then gives "(none)".
    EXPECT_TRUE(SUCCEEDED(property->FlagModel(model.ReleaseAndGetAddressOf())));
    if (!model) return "(none)";
    com::Bstr name;
    EXPECT_EQ(S_OK, model->Name(&name));
    return name.str();
  }
  Names CarriedModels() {
    com::ComPtr<IVxFlagModelList> models;
    EXPECT_EQ(S_OK, valves->FlagModels(models.ReleaseAndGetAddressOf()));
    LONG count = 0;
    EXPECT_EQ(S_OK, models->Count(&count));
    Names names;
    // The model list counts from 1, so the loop includes count itself.
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxFlagModel> model;
      EXPECT_EQ(S_OK, models->Item(i, model.ReleaseAndGetAddressOf()));
      com::Bstr name;
      EXPECT_EQ(S_OK, model->Name(&name));
      names.push_back(name.str());
    }
    return names;
  }
  // The user selects the flag model's row of the Flag Models tab and presses Delete.
  void Delete(const char* model) {
    // RowOf searches the rows of the selected tab, so the tab is checked first. The click then
    // makes the model's row current, which is the row the delete acts on.
    ASSERT_EQ(SelectedTab(), "Flag Models");
    ASSERT_TRUE(host->m_infHFGrid.UserClickCell(RowOf(model), 0));
    panel->ClickOnDelete();
  }

  com::ComPtr<IVxElementType> valves;
};

// "Pump" is already carried, so the dialog offers "Valve" alone and has it chosen. After OK the
// panel moves from Others to Flag Models and lists both.
TEST_F(InfoElementTypeFlagModelsTest, add_offers_the_models_not_carried_and_shows_the_one_added) {
  Carry("Pump");
  Show(valves);
  SelectTab("Others");
  Names offered;
  // The action runs while the dialog is open, so the dialog's fields must be read in here; the
  // names are copied out for the check after it closes.
  ui::Script().QueueAction("frmVXAddModel", [&](ui::Form& shown) {
    auto& dialog = dynamic_cast<frmVXAddModel&>(shown);
    EXPECT_EQ(dialog.fwhat(), frmVXAddModel::kFlagModelOfElementType);
    EXPECT_TRUE(com::IsSameObject(dialog.GraType().Get(), valves.Get()));
    EXPECT_TRUE(com::IsSameObject(dialog.Project().Get(), project.Get()));
    EXPECT_EQ(dialog.Owner(), host.get());
    for (int32_t i = 0; i < dialog.m_combo.ListCount(); ++i)
      offered.push_back(dialog.m_combo.List(i));
    EXPECT_EQ(dialog.m_combo.Text(), "Valve");
    ui::act::Click("m_btnOK")(shown);
  });
  panel->ClickOnFlag();
  // An empty script proves that the dialog did open and the queued checks ran.
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(offered, Names{"Valve"});
  EXPECT_EQ(CarriedModels(), (Names{"Pump", "Valve"}));
  EXPECT_EQ(SelectedTab(), "Flag Models");
  EXPECT_EQ(RowLabels(), (Names{"Pump", "Valve"}));
  EXPECT_TRUE(vxo->modified);
  EXPECT_EQ(host->refreshes, Names{""});
}

// Cancel adds no model, yet the project is still marked modified and the host refreshed once. The
// type has no Flag Models tab to go to, so Others stays selected.
TEST_F(InfoElementTypeFlagModelsTest,
       add_cancelled_marks_modified_and_rebuilds_no_tab_without_models) {
  Show(valves);
  SelectTab("Others");
  ui::Script().QueueAction("frmVXAddModel",
                           [](ui::Form& shown) { ui::act::Click("m_btnCancel")(shown); });
  panel->ClickOnFlag();
  EXPECT_TRUE(ui::Script().Empty());
  EXPECT_EQ(CarriedModels(), Names{});
  EXPECT_EQ(SelectedTab(), "Others");
  EXPECT_TRUE(vxo->modified);
  EXPECT_EQ(host->refreshes, Names{""});
}

// Deleting must also release the properties that show the model. "P1" shows "Valve" and loses it,
// while "P2" shows "Pump" and keeps it until that model is deleted in turn.
TEST_F(InfoElementTypeFlagModelsTest, delete_clears_the_model_from_properties_then_removes_it) {
  Carry("Valve");
  Carry("Pump");
  auto p1 = Showing("P1", "Valve");
  auto p2 = Showing("P2", "Pump");
  Show(valves);

  // Elsewhere than on the Flag Models tab nothing happens.
  panel->ClickOnDelete();
  EXPECT_EQ(SelectedTab(), "General");
  EXPECT_EQ(CarriedModels(), (Names{"Valve", "Pump"}));
  EXPECT_EQ(ModelShownBy(p1.Get()), "Valve");

  SelectTab("Flag Models");
  // Sets the preview to another name, so that finding "Valves" in it afterwards proves the delete
  // displayed the type again.
  ASSERT_EQ(S_OK, host->CtrlManager()->VxPreview()->ShowElementType("Other"));
  Delete("Valve");
  EXPECT_EQ(ModelShownBy(p1.Get()), "(none)");
  EXPECT_EQ(ModelShownBy(p2.Get()), "Pump");
  EXPECT_EQ(CarriedModels(), Names{"Pump"});
  EXPECT_EQ(SelectedTab(), "Flag Models");
  EXPECT_EQ(RowLabels(), Names{"Pump"});
  EXPECT_EQ(Shown(), "ElementType Valves");

  // The last one takes its tab along.
  Delete("Pump");
  EXPECT_EQ(ModelShownBy(p2.Get()), "(none)");
  EXPECT_EQ(CarriedModels(), Names{});
  EXPECT_EQ(SelectedTab(), "General");
  EXPECT_EQ(TabKeys(),
            (Names{"General", "Effects", "Frame", "Others", "Associated Diagram Types"}));
}

// The type loses the model behind the panel's back, so the grid still has a row for it. Deleting
// that row leaves the property "P1" as it was, since the type no longer carries the model.
TEST_F(InfoElementTypeFlagModelsTest, delete_of_a_model_gone_since_the_tab_showed_changes_nothing) {
  Carry("Valve");
  Carry("Pump");
  auto p1 = Showing("P1", "Valve");
  Show(valves);
  SelectTab("Flag Models");
  // Removes the model from the type only; it stays in the project, and "P1" goes on showing it.
  ASSERT_EQ(S_OK, valves->RemoveFlagModel(ProjectModel("Valve").Get()));
  Delete("Valve");
  EXPECT_EQ(ModelShownBy(p1.Get()), "Valve");
  EXPECT_EQ(CarriedModels(), Names{"Pump"});
  // The tabs rebuilt: the tab lists what the type carries now.
  EXPECT_EQ(SelectedTab(), "Flag Models");
  EXPECT_EQ(RowLabels(), Names{"Pump"});
}

}  // namespace
}  // namespace designer
