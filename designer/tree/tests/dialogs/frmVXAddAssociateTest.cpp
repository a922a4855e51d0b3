// The add model, associate user data and associate property dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/frmVXAddModel.h"
#include "dialogs/frmVXAssociateProperty.h"
#include "dialogs/frmVXAssociateUserData.h"
#include "grid/ModelTree.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "tree/testing/DialogTest.h"
#include "ui/Node.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace frmVXAddAssociateTestFile {

using ui::act::Click;
using ui::act::Type;
using Texts = std::vector<std::string>;

// Callers name the dialog type, since it cannot be deduced from a lambda. The cast is unchecked,
// so the action must be queued for a form of that same type.
template <class Dialog>
ui::FormAction Check(std::function<void(Dialog&)> check) {
  return [check](ui::Form& form) { check(static_cast<Dialog&>(form)); };
}

// This works for the lists that offer Count and Item. Neither type is deduced from the result, so
// callers name both. The order of the list is kept, and the tests compare it.
template <class List, class Item>
Texts NamesIn(List* list) {
  Texts names;
  LONG count = 0;
  EXPECT_EQ(list->Count(&count), S_OK);
  // The lists count from 1, so the last valid index is `count` itself.
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<Item> item;
    EXPECT_EQ(list->Item(i, item.ReleaseAndGetAddressOf()), S_OK);
    com::Bstr name;
    item->Name(&name);
    names.push_back(name.str());
  }
  return names;
}

class frmVXAddModelTest : public DialogTest<frmVXAddModel> {
 protected:
  // Pump gets one bounded and one discrete filter because the dialog can add to three kinds of
  // receiver: an element type takes flag models, and the two filters take pattern models.
  void SetUp() override {
    DialogTest::SetUp();
    pump_ = ElementType("Pump", kVxLink);
    com::ComPtr<IVxProperty> pressure;
    ASSERT_EQ(pump_->CreateProperty("Pressure", kVxBoundedProperty, 2, 0,
                                    pressure.ReleaseAndGetAddressOf()),
              S_OK);
    // CreateProperty hands back the general property interface. The filter is made through the
    // bounded one, so the property is asked for that first; the discrete filter below works the
    // same way.
    ASSERT_EQ(pressure.As<IVxBoundedProperty>()->CreateBoundedFilter(
                  1, "Low", com::Variant(0), com::Variant(1), bounded_.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IVxProperty> state;
    ASSERT_EQ(
        pump_->CreateProperty("State", kVxDiscreteProperty, 1, 0, state.ReleaseAndGetAddressOf()),
        S_OK);
    ASSERT_EQ(state.As<IVxDiscreteProperty>()->CreateDiscreteFilter(
                  1, "On", com::Variant(1), discrete_.ReleaseAndGetAddressOf()),
              S_OK);
  }
  com::ComPtr<IVxFlagModel> FlagModel(const char* name) {
    com::ComPtr<IVxFlagModel> made;
    EXPECT_EQ(edit_->CreateFlagModel(name, made.ReleaseAndGetAddressOf()), S_OK);
    return made;
  }
  com::ComPtr<IVxPatternModel> PatternModel(const char* name) {
    com::ComPtr<IVxPatternModel> made;
    EXPECT_EQ(edit_->CreatePatternModel(name, 1021, "", made.ReleaseAndGetAddressOf()), S_OK);
    return made;
  }
  // Opens the dialog as the panels do: the receiver, `fwhat` and the project, no container.
  frmVXAddModel& OpenFor(int16_t what, const std::vector<ui::FormAction>& actions) {
    frmVXAddModel& dialog = Instance();
    // The actions have to be waiting before the modal Show, which returns only when the dialog has
    // closed.
    for (const ui::FormAction& action : actions) ui::Script().QueueAction(dialog.Name(), action);
    dialog.Setfwhat(what);
    // Just the receiver that belongs to `what` is set here. It has to be in place before Show,
    // because the dialog leaves out the models the receiver already has.
    if (what == frmVXAddModel::kPatternModelOfBoundedFilter) dialog.SetBoundedProp(bounded_);
    if (what == frmVXAddModel::kPatternModelOfDiscreteFilter) dialog.SetDiscreteProp(discrete_);
    if (what == frmVXAddModel::kFlagModelOfElementType) dialog.SetGraType(pump_);
    dialog.SetProject(Start::Program().g_oProject);
    dialog.Show(ui::vbModal, &Editor());
    return dialog;
  }
  // This checks the offered names in order and that the first one is already selected, so a plain
  // click on OK adds it. An empty list has no selection, which is index -1. The names are captured
  // by value because the action runs after the caller's list is gone.
  static ui::FormAction Offers(const Texts& names) {
    return Check<frmVXAddModel>([names](frmVXAddModel& dialog) {
      EXPECT_EQ(ui::testing::ItemTexts(dialog.m_combo), names);
      EXPECT_EQ(dialog.m_combo.ListIndex(), names.empty() ? -1 : 0);
    });
  }

  com::ComPtr<IVxElementType> pump_;
  com::ComPtr<IVxBoundedFilter> bounded_;
  com::ComPtr<IVxDiscreteFilter> discrete_;
};

// The project holds no two models whose names differ only in letter case, so the case rules of
// the comparison cannot be met here.
TEST_F(frmVXAddModelTest, flag_models_not_carried_are_offered_and_added) {
  FlagModel("Gauge");
  // Valve is on Pump from the start, which is why the dialog offers only Gauge and Meter.
  ASSERT_EQ(pump_->AddFlagModel(FlagModel("Valve").Get(), 2056), S_OK);
  FlagModel("Meter");
  frmVXAddModel& dialog = OpenFor(frmVXAddModel::kFlagModelOfElementType,
                                  {Check<frmVXAddModel>([](frmVXAddModel& shown) {
                                     EXPECT_EQ(shown.Caption(), "Add Flag Model");
                                     EXPECT_EQ(shown.HelpContextID(), 1334);
                                   }),
                                   Offers({"Gauge", "Meter"}), Click("m_btnOK")});
  EXPECT_FALSE(dialog.IsLoaded());
  // The dialog lets go of the element type and the project when it closes.
  EXPECT_FALSE(dialog.GraType());
  EXPECT_FALSE(dialog.Project());
  com::ComPtr<IVxFlagModelList> carried;
  ASSERT_EQ(pump_->FlagModels(carried.ReleaseAndGetAddressOf()), S_OK);
  // OK took the preselected Gauge and added it after Valve, which was there before.
  EXPECT_EQ((NamesIn<IVxFlagModelList, IVxFlagModel>(carried.Get())), (Texts{"Valve", "Gauge"}));
  // Adding a model does not mark the project as changed here, in contrast to the two associate
  // dialogs further down.
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

TEST_F(frmVXAddModelTest, pattern_models_not_on_the_filter_are_offered_and_added) {
  // Arrow goes on the bounded filter only, so the two cases start from different states.
  ASSERT_EQ(bounded_->AddPatternModel(PatternModel("Arrow").Get()), S_OK);
  PatternModel("Dot");
  PatternModel("Cross");
  struct Case {
    int16_t what;
    IVxFilter* filter;
    Texts offered;
    Texts after;
  };
  // The bounded filter already has Arrow, so Dot and Cross are offered and OK adds Dot. The
  // discrete filter has nothing yet, so the three models are offered and OK adds Arrow. What one
  // filter carries has no effect on the offer for the other.
  const std::vector<Case> cases = {
      {frmVXAddModel::kPatternModelOfBoundedFilter,
       bounded_.Get(),
       {"Dot", "Cross"},
       {"Arrow", "Dot"}},
      {frmVXAddModel::kPatternModelOfDiscreteFilter,
       discrete_.Get(),
       {"Arrow", "Dot", "Cross"},
       {"Arrow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenFor(c.what, {Check<frmVXAddModel>([](frmVXAddModel& shown) {
                       EXPECT_EQ(shown.Caption(), "Add Pattern Model");
                       EXPECT_EQ(shown.HelpContextID(), 1335);
                     }),
                     Offers(c.offered), Click("m_btnOK")});
    com::ComPtr<IVxPatternModelList> carried;
    // Both kinds of filter give their models through the common filter interface, so one check
    // serves the two cases.
    ASSERT_EQ(c.filter->PatternModels(carried.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ((NamesIn<IVxPatternModelList, IVxPatternModel>(carried.Get())), c.after);
  }
}

TEST_F(frmVXAddModelTest, an_empty_list_closes_unchanged_and_a_failure_stays_open) {
  // The project has no flag model yet, so there is nothing to select. OK then simply closes the
  // dialog without a message.
  frmVXAddModel& dialog =
      OpenFor(frmVXAddModel::kFlagModelOfElementType, {Offers({}), Click("m_btnOK")});
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_TRUE(Boxes().empty());

  FlagModel("Meter");
  // The failure is planted after the first opening, so it meets the second, where Meter is
  // available to add.
  com::testing::FailCall("IVxElementType.AddFlagModel", E_FAIL);
  // The failed OK leaves the dialog open, so the script needs the click on Cancel to end the modal
  // Show.
  OpenFor(frmVXAddModel::kFlagModelOfElementType,
          {Click("m_btnOK"),
           Check<frmVXAddModel>([](frmVXAddModel& shown) { EXPECT_TRUE(shown.IsLoaded()); }),
           Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
}

class frmVXAssociateUserDataTest : public DialogTest<frmVXAssociateUserData> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    base_ = ElementType("Base");
    // Owner is made with Base as its parent, so the attributes of Base count as inherited.
    ASSERT_EQ(edit_->CreateElementType("Owner", kVxNode, base_.Get(), VARIANT_FALSE,
                                       owner_.ReleaseAndGetAddressOf()),
              S_OK);
    // B exists on both element types. The dialog has to list it once, so the four attributes give
    // the three entries A, B and C.
    Attribute(owner_.Get(), "A", kVxFieldAttribute);
    Attribute(owner_.Get(), "B", kVxFieldAttribute);
    Attribute(base_.Get(), "B", kVxFieldAttribute);
    Attribute(base_.Get(), "C", kVxFieldAttribute);
  }
  frmVXAssociateUserData& OpenOn(const std::vector<ui::FormAction>& actions) {
    // The element type is set before the dialog opens, because the list of attributes is filled
    // from it.
    Instance().SetGraType(owner_.Get());
    return Open(actions);
  }

  com::ComPtr<IVxElementType> base_;
  com::ComPtr<IVxElementType> owner_;
};

TEST_F(frmVXAssociateUserDataTest, lists_own_and_ancestor_attributes_once) {
  OpenOn({Check<frmVXAssociateUserData>([](frmVXAssociateUserData& dialog) {
    EXPECT_EQ(dialog.Caption(), "Associate User Data");
    EXPECT_EQ(dialog.HelpContextID(), 1303);
    // Owner's attributes come first, followed by what Base adds to them.
    EXPECT_EQ(ui::testing::ItemTexts(dialog.m_combo), (Texts{"A", "B", "C"}));
  })});
}

TEST_F(frmVXAssociateUserDataTest, ok_associates_marks_and_selects_the_couple) {
  // The attribute belongs to Base while the association is made on Owner, so this also shows that
  // an inherited attribute can be used.
  Attribute(base_.Get(), "OWNER_ID", kVxFieldAttribute);
  Editor().Show();
  // The three clicks on OK go through the checks in order. The first finds no name. The second has
  // a name but no attribute. The third has both, associates them and closes the dialog.
  frmVXAssociateUserData& dialog =
      OpenOn({Click("m_btnOK"), Type("m_textName", " Owner "), Click("m_btnOK"),
              Check<frmVXAssociateUserData>([](frmVXAssociateUserData& shown) {
                // The blanks around the typed name are removed, and the trimmed text is written
                // back into the box even though that OK was refused.
                EXPECT_EQ(shown.m_textName.Text(), "Owner");
                shown.m_combo.SetText("OWNER_ID");
              }),
              Click("m_btnOK")});
  // Three clicks gave two messages, so the last one went through without a complaint.
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].prompt, "The user data must have a name");
  EXPECT_EQ(Boxes()[1].prompt, "The attribute must have a name");
  EXPECT_EQ(Boxes()[1].title, "Try again");
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_FALSE(dialog.GraType());
  com::ComPtr<IVxUserDataList> associated;
  // The association is looked up on Owner, the element type given to the dialog, and not on Base
  // where the attribute was made.
  ASSERT_EQ(owner_->AssociatedUserDatas("OWNER_ID", associated.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ((NamesIn<IVxUserDataList, IVxUserData>(associated.Get())), Texts{"Owner"});
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  ASSERT_NE(Editor().CurrentNode(), nullptr);
  // The node of the couple shows the user data first and the attribute in parentheses.
  EXPECT_EQ(Editor().CurrentNode()->Text(), "Owner - (OWNER_ID)");
}

class frmVXAssociatePropertyTest : public DialogTest<frmVXAssociateProperty> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    pump_ = ElementType("Pump");
    Attribute(pump_.Get(), "ATTR", kVxFieldAttribute);
    for (const char* name : {"P1", "P2", "P3"}) {
      com::ComPtr<IVxProperty> made;
      ASSERT_EQ(
          pump_->CreateProperty(name, kVxTextualProperty, 3, 0, made.ReleaseAndGetAddressOf()),
          S_OK);
      // P1 is associated before the dialog opens, so it must be missing from the offer, which
      // leaves P2 and P3.
      if (std::string(name) == "P1") {
        ASSERT_EQ(pump_->AssociateProperty(made.Get(), "ATTR"), S_OK);
      }
    }
  }
  frmVXAssociateProperty& OpenOn(const std::vector<ui::FormAction>& actions) {
    // As with the user data dialog, the element type has to be set before opening, since both
    // lists depend on it.
    Instance().SetGraType(pump_.Get());
    return Open(actions);
  }

  com::ComPtr<IVxElementType> pump_;
};

TEST_F(frmVXAssociatePropertyTest, offers_the_properties_not_associated_and_selects_the_couple) {
  Editor().Show();
  frmVXAssociateProperty& dialog =
      OpenOn({Check<frmVXAssociateProperty>([](frmVXAssociateProperty& shown) {
                EXPECT_EQ(shown.Caption(), "Associate Property...");
                EXPECT_EQ(shown.HelpContextID(), 1302);
                EXPECT_EQ(ui::testing::ItemTexts(shown.m_combo), (Texts{"P2", "P3"}));
                // The attribute stays on offer although P1 is already associated with it, because
                // one attribute can have several properties.
                EXPECT_EQ(ui::testing::ItemTexts(shown.m_comboAttribute), (Texts{"ATTR"}));
              }),
              // Neither attribute nor property: the attribute is asked for first.
              Click("m_btnOK"), Check<frmVXAssociateProperty>([](frmVXAssociateProperty& shown) {
                shown.m_comboAttribute.SetText("ATTR");
              }),
              Click("m_btnOK"), Check<frmVXAssociateProperty>([](frmVXAssociateProperty& shown) {
                shown.m_combo.SetText("P2");
              }),
              Click("m_btnOK")});
  // The first click lacks both values and the second lacks the property, which gives one message
  // each. The third click succeeds.
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].prompt, "The attribute must have a name");
  EXPECT_EQ(Boxes()[1].prompt, "The property must have a name");
  EXPECT_FALSE(dialog.IsLoaded());
  com::ComPtr<IVxPropertyList> associated;
  ASSERT_EQ(pump_->AssociatedProperties("ATTR", associated.ReleaseAndGetAddressOf()), S_OK);
  // P2 joins P1 on the attribute and does not replace it.
  EXPECT_EQ((NamesIn<IVxPropertyList, IVxProperty>(associated.Get())), (Texts{"P1", "P2"}));
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  ASSERT_NE(Editor().CurrentNode(), nullptr);
  // The editor selects the new couple, P2 with ATTR, and not the one that P1 already formed with
  // the same attribute.
  EXPECT_EQ(Editor().CurrentNode()->Text(), "P2 - (ATTR)");
}

TEST_F(frmVXAssociatePropertyTest, a_failing_association_stays_open_under_unable_to_update) {
  // SetUp associates P1 through the same call, so the failure can be planted only after it has
  // run.
  com::testing::FailCall("IVxElementType.AssociateProperty", E_FAIL);
  OpenOn({Check<frmVXAssociateProperty>([](frmVXAssociateProperty& shown) {
            shown.m_combo.SetText("P3");
            shown.m_comboAttribute.SetText("ATTR");
          }),
          Click("m_btnOK"), Check<frmVXAssociateProperty>([](frmVXAssociateProperty& shown) {
            EXPECT_TRUE(shown.IsLoaded());
          }),
          Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
  // An association that failed leaves the project unmarked, whereas the successful one in the test
  // above marks it.
  EXPECT_FALSE(Start::Program().g_oVXO->Modified());
}

}  // namespace frmVXAddAssociateTestFile
}  // namespace designer::testing
