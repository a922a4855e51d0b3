// The effect and placement choosers: their lists by input type, the class in use, OK and double
// clicks, and lists built once per process.
#include "ClassChoosers.h"

#include "ChooserTestClasses.h"
#include "RuleEditingFixture.h"
#include "com/ClassIdentifier.h"
#include "display/RepresentationCategories.h"
#include "display/SymbolLayers.h"
#include "rendula/RendulaResources.h"
#include "ui/ModuleState.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace representation::testing::class_choosers_test {
namespace {

// Runs the modal choosers with a scripted user and checks their trees and the class they return.
// Run queues the action, opens the dialog and keeps the chosen class in chosen_, while its return
// value tells how the dialog was closed. The class lists outlive a dialog and even a test, so
// SetUp and TearDown both discard them; within one test, successive runs share them on purpose.
class ClassChoosersTest : public RuleEditingTest {
 protected:
  void SetUp() override {
    RuleEditingTest::SetUp();
    // Without this, a list built by an earlier test would be shown and the registrations below
    // would have no effect on it.
    ForgetChooserClassLists();
    RegisterChooserTestEffects();
    RegisterInCategory(display::CATID_GeometricEffects, {OffsetTraits::kClsid, AddTraits::kClsid,
                                                         CutTraits::kClsid, BufferTraits::kClsid});
    RegisterInCategory(display::CATID_MarkerPlacements, {display::OnPointPlacementClass::kClsid,
                                                         display::AlongLinePlacementClass::kClsid});
    com::testing::ResetCreationFailures();
  }
  void TearDown() override {
    // Clears any creation failure left behind when a test stops halfway.
    com::testing::ResetCreationFailures();
    // Keeps lists that name this test's classes from reaching later tests in the process.
    ForgetChooserClassLists();
    RuleEditingTest::TearDown();
  }

  static ComPtr<IUnknown> Identifier(const CLSID& clsid) {
    ComPtr<com::ClassIdentifier> identifier;
    EXPECT_EQ(com::MakeObject(&identifier), S_OK);
    identifier->SetGuid(clsid, 0);
    return identifier.As<IUnknown>();
  }

  // Runs the chooser with `act` as the user; its answer.
  template <class Chooser>
  intptr_t Run(LONG inputType, const CLSID& current,
               const std::function<void(Chooser&, ui::TreeView&)>& act) {
    // Must stand before the chooser, so that the module state is in force from its construction to
    // the end of DoModal.
    ui::ModuleStateScope moduleState(RendulaApp().State());
    Chooser chooser(0);
    chooser.SetInputType(inputType);
    // GUID_NULL stands for no class in use and is passed as a null pointer.
    chooser.SetCurrentClass(current == GUID_NULL ? nullptr : Identifier(current).Get());
    // Queued before DoModal, which does not return until the dialog has ended. The action may
    // capture locals by reference because it runs inside that call.
    ui::Script().QueueAction(chooser.Name(), [&](ui::Form&) {
      ui::TreeView& tree = *dynamic_cast<ui::TreeView*>(chooser.Item(
          std::is_same_v<Chooser, EffectChooserDialog> ? kEffectTree : kPlacementTree));
      act(chooser, tree);
    });
    const intptr_t answer = chooser.DoModal();
    // Read while the chooser still exists; it is destroyed on return.
    chosen_ = chooser.ChosenClass();
    return answer;
  }

  static std::vector<std::string> Texts(const ui::Node& group) {
    std::vector<std::string> texts;
    for (const ui::Node* node : group.ChildNodes()) texts.push_back(node->Text());
    return texts;
  }

  // As a member it is built before SetUp runs, so the registrations made there happen within its
  // lifetime.
  win::testing::ScopedRegistryRoot registry_;
  CLSID chosen_ = GUID_NULL;
};

TEST_F(ClassChoosersTest, effects_are_grouped_by_input_and_ordered_by_output_then_name) {
  const auto answer = Run<EffectChooserDialog>(
      4, CutTraits::kClsid, [](EffectChooserDialog& chooser, ui::TreeView& tree) {
        const auto& groups = tree.Roots();
        ASSERT_EQ(groups.size(), 3u);
        EXPECT_EQ(groups[0]->Text(), "Point input");
        EXPECT_EQ(groups[1]->Text(), "Line input");
        EXPECT_EQ(groups[2]->Text(), "Polygon input");
        EXPECT_EQ(groups[0]->Image(), "1");
        // None of the four effects accepts points, yet the group is still shown.
        EXPECT_EQ(Texts(*groups[0]), std::vector<std::string>{});
        // Output type comes first: Cut, Offset and add make lines (3), Buffer makes polygons (4).
        // Within the lines, capitals sort before small letters, so "Offset" precedes "add".
        EXPECT_EQ(Texts(*groups[1]), (std::vector<std::string>{"Cut", "Offset", "add", "Buffer"}));
        EXPECT_EQ(Texts(*groups[2]), (std::vector<std::string>{"Buffer", "Cut"}));
        ui::Node& lineCut = *groups[1]->ChildNodes()[0];
        ui::Node& polygonCut = *groups[2]->ChildNodes()[1];
        // The image follows the output: Cut makes a line here and a polygon in the other group, so
        // one class has two images.
        EXPECT_EQ(lineCut.Image(), "3");
        EXPECT_EQ(polygonCut.Image(), "2");
        EXPECT_FALSE(lineCut.Bold());
        // The class in use is bold only in the group of the current input, which is polygon (4).
        EXPECT_TRUE(polygonCut.Bold());
        EXPECT_EQ(std::vector<bool>(
                      {groups[0]->Expanded(), groups[1]->Expanded(), groups[2]->Expanded()}),
                  (std::vector<bool>{false, false, true}));

        ui::Control& ok = *chooser.Item(win::IDOK);
        tree.UserClickNode(polygonCut);
        // Choosing the class already in use would change nothing, so OK stays disabled and a
        // double click does not close the dialog.
        EXPECT_FALSE(ok.Enabled());
        tree.UserDblClickNode(polygonCut);
        EXPECT_TRUE(chooser.Visible());
        tree.UserClickNode(*groups[1]->ChildNodes()[1]);
        EXPECT_TRUE(ok.Enabled());
        // A group is not a class, so selecting it disables OK again.
        tree.UserClickNode(*groups[1]);
        EXPECT_FALSE(ok.Enabled());
        // Offset is accepted although it stands under line input and the current input is a
        // polygon.
        tree.UserDblClickNode(*groups[1]->ChildNodes()[1]);
      });
  EXPECT_EQ(answer, win::IDOK);
  EXPECT_EQ(chosen_, OffsetTraits::kClsid);
}

TEST_F(ClassChoosersTest, another_input_type_expands_and_bolds_nothing_and_lists_are_made_once) {
  Run<EffectChooserDialog>(4, GUID_NULL, [](EffectChooserDialog&, ui::TreeView&) {});
  const int created = com::testing::CreationCount(CutTraits::kClsid);
  EXPECT_GT(created, 0);
  // No group stands for input type 2, so even the class in use is not marked.
  Run<EffectChooserDialog>(2, CutTraits::kClsid, [](EffectChooserDialog&, ui::TreeView& tree) {
    for (const ui::Node* group : tree.Roots()) {
      EXPECT_FALSE(group->Expanded()) << group->Text();
      for (const ui::Node* entry : group->ChildNodes()) EXPECT_FALSE(entry->Bold());
    }
  });
  // The count is unchanged, so the second dialog used the list built by the first.
  EXPECT_EQ(com::testing::CreationCount(CutTraits::kClsid), created);
}

TEST_F(ClassChoosersTest, placements_are_listed_under_every_input_they_accept) {
  const auto answer = Run<PlacementChooserDialog>(
      3, display::OnPointPlacementClass::kClsid,
      [](PlacementChooserDialog& chooser, ui::TreeView& tree) {
        const auto& groups = tree.Roots();
        EXPECT_EQ(Texts(*groups[0]), std::vector<std::string>{"On point"});
        EXPECT_EQ(Texts(*groups[1]), std::vector<std::string>{"Along line"});
        // The image here is 5, not the output image that effects show.
        EXPECT_EQ(groups[1]->ChildNodes()[0]->Image(), "5");
        EXPECT_TRUE(groups[1]->Expanded());
        tree.UserClickNode(*groups[1]->ChildNodes()[0]);
        chooser.Item(win::IDOK)->UserClick();
      });
  EXPECT_EQ(answer, win::IDOK);
  EXPECT_EQ(chosen_, display::AlongLinePlacementClass::kClsid);
}

TEST_F(ClassChoosersTest, a_failed_first_build_is_kept_for_effects_and_repeated_for_placements) {
  // Without the category manager no class can be found, so the groups stay empty but are still
  // there.
  com::testing::FailCreation(CLSID_StdComponentCategoriesMgr, E_FAIL);
  Run<EffectChooserDialog>(3, GUID_NULL, [](EffectChooserDialog&, ui::TreeView& tree) {
    EXPECT_EQ(tree.Roots()[1]->Children(), 0);
  });
  Run<PlacementChooserDialog>(3, GUID_NULL, [](PlacementChooserDialog&, ui::TreeView& tree) {
    EXPECT_EQ(tree.Roots()[1]->Children(), 0);
  });
  com::testing::FailCreation(CLSID_StdComponentCategoriesMgr, S_OK);
  // The manager works again, but the effect chooser keeps the empty list from its first build.
  Run<EffectChooserDialog>(3, GUID_NULL, [](EffectChooserDialog&, ui::TreeView& tree) {
    EXPECT_EQ(tree.Roots()[1]->Children(), 0);
  });
  // The placement chooser tries again after a failed build and now finds "Along line".
  Run<PlacementChooserDialog>(3, GUID_NULL, [](PlacementChooserDialog&, ui::TreeView& tree) {
    EXPECT_EQ(tree.Roots()[1]->Children(), 1);
  });
}

}  // namespace
}  // namespace representation::testing::class_choosers_test
