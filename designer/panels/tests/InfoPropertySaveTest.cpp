// The property panel's Save: the rows that check, rename, re-associate or re-create, and the
// rows that store one effect, committed as the user commits them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InfoPropertyTest.h"
#include "grid/VexloUtilsCoupleName.h"
#include "schematic/AttributeInterfaces.h"
#include "ui/MessageBox.h"

namespace designer::testing {
namespace {

using Code = GraphicParameterCode;
using Entries = std::vector<std::string>;

// Commits edits through the panel's rows and checks four places that must agree: the property, the
// grid cell, the message boxes and the refreshes sent to the host's tree. An edit arrives by
// typing, by choosing from a list or by a direct call to Save, which works on the row entered
// last. Refused edits must leave both the property and its cell as they were. Failures are
// injected by naming a COM call, and this has to be done before the edit that makes the call.
class InfoPropertySaveTest : public InfoPropertyTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the element type below is created through what it
    // prepares.
    InfoPropertyTest::SetUp();
    pipes = ElementType("Pipes", kVxLink);
    com::ComPtr<IVxAttribute> made;
    for (const char* name : {"Diameter", "Length"}) {
      ASSERT_EQ(S_OK, pipes->CreateAttribute(name, 1, made.ReleaseAndGetAddressOf()));
    }
  }

  std::string NameOf(IVxProperty* property) {
    com::Bstr name;
    EXPECT_EQ(S_OK, property->Name(&name));
    return name.str();
  }
  std::string AttributeOf(IVxProperty* property) {
    com::ComPtr<IVxAttribute> attribute;
    // Success is tested with SUCCEEDED because a property without an attribute may answer with a
    // success code other than S_OK and a null pointer. "(none)" keeps that case apart from an
    // attribute with an empty name.
    EXPECT_TRUE(SUCCEEDED(property->Attribute(attribute.ReleaseAndGetAddressOf())));
    if (!attribute) return "(none)";
    com::Bstr name;
    EXPECT_EQ(S_OK, attribute->Name(&name));
    return name.str();
  }
  std::string FlagModelOf(IVxProperty* property) {
    com::ComPtr<IVxFlagModel> model;
    EXPECT_TRUE(SUCCEEDED(property->FlagModel(model.ReleaseAndGetAddressOf())));
    if (!model) return "(none)";
    com::Bstr name;
    EXPECT_EQ(S_OK, model->Name(&name));
    return name.str();
  }
  LONG FlagModelCount(IVxElementType* type) {
    com::ComPtr<IVxFlagModelList> models;
    EXPECT_EQ(S_OK, type->FlagModels(models.ReleaseAndGetAddressOf()));
    LONG count = -1;
    EXPECT_EQ(S_OK, models->Count(&count));
    return count;
  }
  LONG PropertyCount(IVxElementType* type) {
    com::ComPtr<IVxPropertyList> properties;
    EXPECT_EQ(S_OK, type->Properties(properties.ReleaseAndGetAddressOf()));
    LONG count = -1;
    EXPECT_EQ(S_OK, properties->Count(&count));
    return count;
  }
  // Joins title and prompt, so one comparison checks the number of boxes, their order and both
  // texts.
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : Boxes()) texts.push_back(box.title + ": " + box.prompt);
    return texts;
  }

  com::ComPtr<IVxElementType> pipes;
};

TEST_F(InfoPropertySaveTest, a_name_equal_to_a_property_of_the_type_ignoring_case_is_refused) {
  auto pipe = Property(pipes.Get(), "Pipe", kVxBoundedProperty);
  Property(pipes.Get(), "Flow", kVxBoundedProperty);
  Show(pipe);
  // "pipe" differs from the shown property's own name in case alone and is refused as well. The
  // message quotes the existing spelling, not the typed one: "FLOW" is answered with 'Flow'.
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"pipe", "'Pipe' already exists"},
      {"FLOW", "'Flow' already exists"},
      {"", "The property must have a name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Emptied for each case, so the count of one below belongs to this edit.
    ui::Records().messageBoxes.clear();
    ASSERT_NO_FATAL_FAILURE(TypeInto("Name", c.typed));
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ(c.message, Boxes()[0].prompt);
    EXPECT_EQ("Try again", Boxes()[0].title);
    EXPECT_EQ(ui::vbExclamation, Boxes()[0].icon);
    EXPECT_EQ("Pipe", NameOf(pipe.Get()));
    EXPECT_EQ("Pipe", ValueOf("Name"));
  }
  EXPECT_TRUE(host->refreshes.empty());
}

TEST_F(InfoPropertySaveTest, a_rename_writes_the_cell_and_refreshes_the_tree_with_the_tree_text) {
  auto pipe = Property(pipes.Get(), "Pipe", kVxBoundedProperty);
  Show(pipe);
  ASSERT_NO_FATAL_FAILURE(TypeInto("Name", "Pipe2"));
  EXPECT_EQ("Pipe2", NameOf(pipe.Get()));
  EXPECT_EQ("Pipe2", ValueOf("Name"));
  EXPECT_EQ(std::vector<std::string>{"Pipe2"}, host->refreshes);

  ASSERT_EQ(S_OK, pipes->AssociateProperty(pipe.Get(), "Diameter"));
  ASSERT_NO_FATAL_FAILURE(TypeInto("Name", "Pipe3"));
  // The tree text is the name followed by the attribute in brackets. Without an attribute it is
  // the name alone, as in the first rename.
  EXPECT_EQ("Pipe3 - (Diameter)", host->refreshes.back());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoPropertySaveTest, a_flag_model_must_exist_and_joins_the_element_type_once) {
  com::ComPtr<IVxFlagModel> fm1, fm9;
  ASSERT_EQ(S_OK, edit->CreateFlagModel("FM1", fm1.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, edit->CreateFlagModel("FM9", fm9.ReleaseAndGetAddressOf()));
  auto pipe = Property(pipes.Get(), "Pipe", kVxBoundedProperty);
  Show(pipe);

  // Listed when the row was entered, gone from the project when chosen.
  ASSERT_NO_FATAL_FAILURE(Enter("Display Flag Model"));
  // Deleted after the row was entered, so the list still offers a model that the project no longer
  // has.
  ASSERT_EQ(S_OK, fm9->Delete());
  const Entries listed = ListEntries();
  const auto fm9Entry = std::find(listed.begin(), listed.end(), "FM9");
  ASSERT_NE(fm9Entry, listed.end());
  // Picked by its position in the list captured above, without entering the row again.
  ASSERT_TRUE(host->m_infCombo.UserSelect(static_cast<int32_t>(fm9Entry - listed.begin())));
  EXPECT_EQ(std::vector<std::string>{"Try again: Incorrect name: 'FM9'"}, BoxTexts());
  EXPECT_EQ("(none)", FlagModelOf(pipe.Get()));
  EXPECT_EQ("", ValueOf("Display Flag Model"));
  // The refused model must not have reached the element type either, so the check comes before
  // anything is added to the type.
  EXPECT_EQ(0, FlagModelCount(pipes.Get()));

  ui::Records().messageBoxes.clear();
  ASSERT_NO_FATAL_FAILURE(Choose("Display Flag Model", "FM1"));
  EXPECT_EQ("FM1", FlagModelOf(pipe.Get()));
  EXPECT_EQ("FM1", ValueOf("Display Flag Model"));
  EXPECT_EQ(1, FlagModelCount(pipes.Get()));
  ASSERT_NO_FATAL_FAILURE(Choose("Display Flag Model", ""));
  EXPECT_EQ("(none)", FlagModelOf(pipe.Get()));
  EXPECT_EQ("", ValueOf("Display Flag Model"));
  ASSERT_NO_FATAL_FAILURE(Choose("Display Flag Model", "FM1"));
  // Still 1: choosing the model again gives it back to the property without adding it to the
  // element type a second time.
  EXPECT_EQ(1, FlagModelCount(pipes.Get()));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoPropertySaveTest, the_attribute_name_associates_and_refreshes_only_on_a_change) {
  auto pipe = Property(pipes.Get(), "Pipe", kVxBoundedProperty);
  Show(pipe);

  // Nothing to dissociate: no write, no refresh.
  ASSERT_NO_FATAL_FAILURE(Enter("Attribute Name"));
  // A marker planted in the cell. Had Save written the row it would have replaced the marker, so
  // finding it afterwards shows that an empty choice on an unassociated property is skipped.
  Grid().SetTextMatrix(Grid().RowSel(), 1, "stale");
  panel->Save();
  EXPECT_EQ("stale", ValueOf("Attribute Name"));
  EXPECT_TRUE(host->refreshes.empty());
  Grid().SetTextMatrix(Grid().RowSel(), 1, "");

  ASSERT_NO_FATAL_FAILURE(Choose("Attribute Name", "Diameter"));
  EXPECT_EQ("Diameter", AttributeOf(pipe.Get()));
  ASSERT_NO_FATAL_FAILURE(Choose("Attribute Name", ""));
  EXPECT_EQ("(none)", AttributeOf(pipe.Get()));
  EXPECT_EQ("", ValueOf("Attribute Name"));
  EXPECT_EQ("Pipe", host->refreshes.back());

  ASSERT_NO_FATAL_FAILURE(Choose("Attribute Name", "Diameter"));
  // The number of refreshes is remembered because the next Save must not add one: the tree text
  // would come out the same.
  const size_t refreshes = host->refreshes.size();
  // The same attribute again: dissociated and associated, the tree left alone.
  panel->Save();
  EXPECT_EQ("Diameter", AttributeOf(pipe.Get()));
  EXPECT_EQ(refreshes, host->refreshes.size());

  ASSERT_NO_FATAL_FAILURE(Choose("Attribute Name", "Length"));
  EXPECT_EQ("Length", AttributeOf(pipe.Get()));
  EXPECT_EQ("Length", ValueOf("Attribute Name"));
  EXPECT_EQ("Pipe - (Length)", host->refreshes.back());
  EXPECT_TRUE(Boxes().empty());
}

// Starts from a direct property with every optional part filled in, so a test can tell what
// survives when a new graphic effect makes Save delete the property and create another.
class InfoPropertyGraphicEffectTest : public InfoPropertySaveTest {
 protected:
  // Direct "D" driving the line width, on attribute "A", with legend notes, status 1 and a flag
  // model.
  void SetUp() override {
    InfoPropertySaveTest::SetUp();
    com::ComPtr<IVxAttribute> a;
    ASSERT_EQ(S_OK, pipes->CreateAttribute("A", 1, a.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, pipes->CreateProperty("D", kVxDirectProperty, 1, 1002,
                                          direct.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, pipes->AssociateProperty(direct.Get(), "A"));
    ASSERT_EQ(S_OK, direct->SetEffect(1185, com::Variant("notes")));
    ASSERT_EQ(S_OK, direct->SetEffect(1046, com::Variant(int32_t{1})));
    com::ComPtr<IVxFlagModel> model;
    ASSERT_EQ(S_OK, edit->CreateFlagModel("FM1", model.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, direct->SetFlagModel(model.Get()));
    // Shown last, so the grid is filled from the finished property. Save later reads the attribute
    // from its cell.
    Show(direct);
  }

  // The panel's property: its kind, value type, effect code and attribute.
  std::string Shown() {
    // Asks the panel for its property instead of using the fixture's own pointer, because a new
    // graphic effect swaps the object. The starting property reads "D 2064 1 1002 A": name, kind,
    // value type, effect code, attribute.
    const com::ComPtr<IVxProperty>& shown = peer.Property();
    if (!shown) return "(none)";
    LONG kind = 0;
    EXPECT_EQ(S_OK, shown->Kind(&kind));
    LONG effectCode = 0;
    EXPECT_EQ(S_OK, shown.As<IVxTypedProperty>()->EffectCode(&effectCode));
    return NameOf(shown.Get()) + " " + std::to_string(kind) + " " +
           com::ToText(EffectOf(shown.Get(), Code::ValueType)) + " " + std::to_string(effectCode) +
           " " + AttributeOf(shown.Get());
  }

  com::ComPtr<IVxProperty> direct;
};

TEST_F(InfoPropertyGraphicEffectTest,
       a_new_effect_replaces_the_property_keeping_name_and_attribute) {
  ASSERT_NO_FATAL_FAILURE(Choose("Graphic Effect", "Text Size"));
  // Compared with the start, the value type goes from 1 to 2 and the effect code from 1002 to
  // 1010, while name, kind and attribute are carried over. The flag model, legend notes and status
  // are not.
  EXPECT_EQ("D 2064 2 1010 A", Shown());
  EXPECT_EQ("Text Size", ValueOf("Graphic Effect"));
  const com::ComPtr<IVxProperty>& made = peer.Property();
  EXPECT_EQ("(none)", FlagModelOf(made.Get()));
  for (Code gone : {Code::LegendNotes, Code::PropertyStatus})
    EXPECT_EQ(com::Variant("(unset)"), EffectOf(made.Get(), gone));
  // One property remains, so the old one was removed and not left beside the new one.
  EXPECT_EQ(1, PropertyCount(pipes.Get()));
  EXPECT_TRUE(host->refreshes.empty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoPropertyGraphicEffectTest,
       an_empty_attribute_cell_leaves_the_new_property_unassociated) {
  ASSERT_NO_FATAL_FAILURE(Enter("Graphic Effect"));
  // Emptied in the grid alone, while the property keeps attribute "A". The new property ends up
  // without one, which shows that Save takes the attribute from the cell and not from the old
  // property.
  Grid().SetTextMatrix(host->CtrlManager()->GetRow("Attribute Name"), 1, "");
  ASSERT_NO_FATAL_FAILURE(Choose("Graphic Effect", "Text Size"));
  EXPECT_EQ("D 2064 2 1010 (none)", Shown());
}

TEST_F(InfoPropertyGraphicEffectTest, a_failed_creation_makes_the_old_property_again) {
  // One creation fails, so the attempt with the new effect is lost and the next call, which
  // restores the old property, succeeds. The result has value type 1 and effect code 1002 again.
  com::testing::FailCall("IVxElementType.CreateProperty", E_FAIL, 1, 1, "No room");
  ASSERT_NO_FATAL_FAILURE(Choose("Graphic Effect", "Text Size"));
  EXPECT_EQ(std::vector<std::string>{"Unable to update (InfoProperty.Save): No room"}, BoxTexts());
  EXPECT_EQ("D 2064 1 1002 A", Shown());
  EXPECT_EQ(1, PropertyCount(pipes.Get()));

  // When that fails too, the panel holds nothing.
  ui::Records().messageBoxes.clear();
  // Two failures in a row hit both the new property and the restoring one. The old property is
  // already deleted by then, so the type ends with none, and the user sees one message for both
  // failures.
  com::testing::FailCall("IVxElementType.CreateProperty", E_FAIL, 1, 2, "No room");
  ASSERT_NO_FATAL_FAILURE(Choose("Graphic Effect", "Text Angle"));
  EXPECT_EQ(1u, Boxes().size());
  EXPECT_EQ("(none)", Shown());
  EXPECT_EQ(0, PropertyCount(pipes.Get()));
  // With no property held, entering a row must bring up no text box and no further message.
  ASSERT_NO_FATAL_FAILURE(Enter("Name"));
  EXPECT_FALSE(host->m_infTxtBox.Visible());
  EXPECT_EQ(1u, Boxes().size());
}

// One row of each rule, on the tab of its group and on the All tab.
TEST_F(InfoPropertySaveTest, each_row_stores_its_effect_by_its_rule) {
  vxo->hiddenLabels = {""};
  auto flow = Property(pipes.Get(), "Flow", kVxBoundedProperty);
  LONG arial = -1;
  // The index depends on the font list, so it is looked up and not written into the table.
  ASSERT_EQ(S_OK, host->CtrlManager()->VxFont()->FontIndex("Arial", &arial));
  // The cases run in order on one property, so an empty choice removes what an earlier case
  // stored. List rows store a number, such as 12 for "Top Left", and typed rows store the text
  // itself, such as "12". "(unset)" stands for an effect that is not there.
  const struct {
    const char* tab;
    const char* label;
    bool list;
    const char* input;
    Code code;
    com::Variant stored;
  } cases[] = {
      {"General", "Status", true, "Enabled", Code::PropertyStatus, com::Variant(int32_t{1})},
      {"General", "Status", true, "Disabled", Code::PropertyStatus, com::Variant(int32_t{0})},
      {"General", "Status", true, "", Code::PropertyStatus, com::Variant("(unset)")},
      {"Effects", "Text Font", true, "Arial", Code::TextFont,
       com::Variant(static_cast<int16_t>(arial))},
      {"Effects", "Text Font", true, "", Code::TextFont, com::Variant("(unset)")},
      {"Effects", "Text Alignment", true, "Top Left", Code::TextAlignment,
       com::Variant(int32_t{12})},
      {"Effects", "Text Alignment", true, "", Code::TextAlignment, com::Variant("(unset)")},
      {"Others", "Label Absolute Position", false, "12", Code::LabelAbsolutePosition,
       com::Variant("12")},
      {"Others", "Label Relative Position", false, "7", Code::LabelRelativePosition,
       com::Variant("7")},
      {"All", "Legend Notes", false, "", Code::LegendNotes, com::Variant("(unset)")},
      {"All", "Status", true, "Enabled", Code::PropertyStatus, com::Variant(int32_t{1})},
      {"All", "Text Size", false, "9", Code::TextSize, com::Variant("9")},
      {"All", "Decimal Precision", false, "2", Code::DecimalPrecision, com::Variant("2")},
  };
  Show(flow);
  // Written straight to the property to give the empty Legend Notes case something to remove.
  ASSERT_EQ(S_OK, flow->SetEffect(1185, com::Variant("notes")));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.label + " '" + c.input + "'");
    SelectTab(c.tab);
    if (c.list) {
      ASSERT_NO_FATAL_FAILURE(Choose(c.label, c.input));
    } else {
      ASSERT_NO_FATAL_FAILURE(TypeInto(c.label, c.input));
    }
    EXPECT_EQ(c.stored, EffectOf(flow.Get(), c.code));
    // The cell keeps the user's wording even where the stored value is a number: "Enabled" is
    // shown while 1 is stored.
    EXPECT_EQ(c.input, ValueOf(c.label));
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoPropertySaveTest, an_unset_status_is_not_removed_again) {
  auto flow = Property(pipes.Get(), "Flow", kVxBoundedProperty);
  Show(flow);
  // Makes each removal fail from the first call on, so trying to remove a status that was never
  // set would end in a message box.
  com::testing::FailCall("IVxProperty.RemoveEffect", E_FAIL, 1, -1);
  ASSERT_NO_FATAL_FAILURE(Enter("Status"));
  panel->Save();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ("", ValueOf("Status"));
}

TEST_F(InfoPropertySaveTest, a_refused_effect_is_reported_and_nothing_is_redrawn) {
  auto flow = Property(pipes.Get(), "Flow", kVxBoundedProperty);
  auto diagram = OpenDiagram("Network");
  Show(flow);
  SelectTab("Effects");
  ASSERT_NO_FATAL_FAILURE(Enter("Text Color"));
  // Redraws and button colour are read after the row is entered, so changes caused by entering it
  // are not counted against Save.
  const LONG redraws = Redraws(diagram.Get());
  const int32_t painted = host->m_infColorBtn.BackColor();
  // Fails a single call: the first Save is refused and the second one, with the same text, goes
  // through. That makes the two outcomes directly comparable.
  com::testing::FailCall("IVxProperty.SetEffect", E_FAIL, 1, 1, "Read only");
  host->m_infTxtBox.SetText("255");
  panel->Save();
  EXPECT_EQ(std::vector<std::string>{"Unable to update (InfoProperty.Save): Read only"},
            BoxTexts());
  EXPECT_EQ("", ValueOf("Text Color"));
  EXPECT_EQ(painted, host->m_infColorBtn.BackColor());
  EXPECT_EQ(redraws, Redraws(diagram.Get()));

  // Accepted, the colour button and the diagrams follow.
  host->m_infTxtBox.SetText("255");
  panel->Save();
  EXPECT_EQ("255", ValueOf("Text Color"));
  // The number in the cell is also the button's background colour, so 255 must show up in both.
  EXPECT_EQ(255, host->m_infColorBtn.BackColor());
  EXPECT_EQ(redraws + 1, Redraws(diagram.Get()));
}

TEST_F(InfoPropertySaveTest, without_a_property_save_does_nothing) {
  // A null property is a valid state for the panel, the same one that a failed re-creation leaves
  // behind, so Save has to return without a message.
  Show(com::ComPtr<IVxProperty>());
  panel->Save();
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace designer::testing
