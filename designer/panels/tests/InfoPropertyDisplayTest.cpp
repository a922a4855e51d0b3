// The rows and values of the property panel's General, Effects, Others and All tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InfoPropertyTest.h"
#include "com/Object.h"
#include "schematic/AttributeInterfaces.h"
#include "ui/HFlexGrid.h"

namespace designer::testing {
namespace {

using Labels = std::vector<std::string>;

// A property of a kind the panel does not know, otherwise the property it wraps.
class OddKindProperty : public com::ComObject<IVxProperty, IEffectOwner> {
 public:
  // Takes over the reference to the wrapped property and keeps it for the wrapper's lifetime, so
  // the methods below can forward without a null check as long as a real property is passed in.
  explicit OddKindProperty(com::ComPtr<IVxProperty> inner) : inner_(std::move(inner)) {}

  HRESULT Name(com::Bstr* name) override { return inner_->Name(name); }
  HRESULT SetName(const com::Bstr& name) override { return inner_->SetName(name); }
  // The one method that does not forward. Name, element type, attribute and effects still come
  // from the wrapped property, so any difference in the panel is due to the kind.
  HRESULT Kind(LONG* kind) override {
    *kind = 2062;
    return S_OK;
  }
  HRESULT ElementType(IVxElementType** elementType) override {
    return inner_->ElementType(elementType);
  }
  HRESULT FlagModel(IVxFlagModel** flagModel) override { return inner_->FlagModel(flagModel); }
  HRESULT SetFlagModel(IVxFlagModel* flagModel) override { return inner_->SetFlagModel(flagModel); }
  HRESULT Attribute(IVxAttribute** attribute) override { return inner_->Attribute(attribute); }
  // Effects are read and written on the wrapped property, so a value set through either object is
  // seen through both.
  HRESULT GetEffect(LONG code, com::Variant* value) override {
    return inner_->GetEffect(code, value);
  }
  HRESULT SetEffect(LONG code, const com::Variant& value) override {
    return inner_->SetEffect(code, value);
  }
  HRESULT RemoveEffect(LONG code) override { return inner_->RemoveEffect(code); }
  HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) override {
    return inner_->IsEffectSet(code, isSet);
  }
  HRESULT Delete() override { return inner_->Delete(); }

 private:
  com::ComPtr<IVxProperty> inner_;
};

// Adds helpers that write effects by their raw code, so a test states the stored number and the
// label shown for it independently of the panel's own names.
class InfoPropertyDisplayTest : public InfoPropertyTest {
 protected:
  // A failed assertion here returns from Set alone. The calling test runs on with the effect
  // missing, though it is reported as failed.
  static void Set(IVxProperty* property, LONG code, const com::Variant& value) {
    ASSERT_EQ(S_OK, property->SetEffect(code, value));
  }
  // Gives the property a flag model, an attribute, legend notes and a status.
  void Furnish(IVxProperty* property) {
    com::ComPtr<IVxFlagModel> flagModel;
    ASSERT_EQ(S_OK, edit->CreateFlagModel("FM1", flagModel.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, property->SetFlagModel(flagModel.Get()));
    com::ComPtr<IVxElementType> owner;
    // The attribute is created on the property's own element type, since AssociateProperty finds
    // it there by name. It therefore has to exist before the association.
    ASSERT_EQ(S_OK, property->ElementType(owner.ReleaseAndGetAddressOf()));
    com::ComPtr<IVxAttribute> attribute;
    ASSERT_EQ(S_OK, owner->CreateAttribute("Diameter", 1, attribute.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, owner->AssociateProperty(property, "Diameter"));
    // These two effects appear as Legend Notes "Flow of water" and Status "Enabled", in the
    // property kinds that have those rows.
    Set(property, 1185, "Flow of water");
    Set(property, 1046, int32_t{1});
  }
};

TEST_F(InfoPropertyDisplayTest, a_direct_property_shows_its_definition_and_attribute_only) {
  auto diagram = OpenDiagram("North");
  // A diagram is open so that a redraw would have something to count. Taken before the property is
  // made and shown, the number must be the same at the end: displaying a property redraws nothing.
  const LONG redrawsBefore = Redraws(diagram.Get());
  auto property = PumpProperty(kVxDirectProperty, 1002);
  Furnish(property.Get());
  Show(property);

  // Furnish has also set a flag model and legend notes, yet neither has a row here: the kind of
  // the property decides the rows, not the effects it carries.
  EXPECT_EQ(RowLabels(), (Labels{"Definition", "Name", "Element Type Name", "Property Type",
                                 "Graphic Effect", "Status", "Attribute", "Attribute Name"}));
  EXPECT_EQ(ValueOf("Name"), "Flow");
  EXPECT_EQ(ValueOf("Element Type Name"), "Pump");
  EXPECT_EQ(ValueOf("Property Type"), "Direct");
  EXPECT_EQ(ValueOf("Graphic Effect"), "Line Width");
  EXPECT_EQ(ValueOf("Status"), "Enabled");
  EXPECT_EQ(ValueOf("Attribute Name"), "Diameter");
  // A direct property gets no preview, so both the frame and the preview inside the panel must be
  // hidden.
  EXPECT_FALSE(host->m_infFramePreview.Visible());
  EXPECT_FALSE(host->m_infPreview.Visible());
  EXPECT_EQ(Redraws(diagram.Get()), redrawsBefore);

  // A code that names no graphic effect.
  Show(Property(ElementType("Valve").Get(), "Angle", kVxDirectProperty, 1005));
  EXPECT_EQ(ValueOf("Graphic Effect"), "");
}

TEST_F(InfoPropertyDisplayTest, the_general_rows_follow_the_property_kind) {
  const Labels textual = {
      "Definition",     "Name",       "Element Type Name",  "Label Display Mode",
      "Property Type",  "Value Type", "Display Flag Model", "Attribute",
      "Attribute Name", "Legend",     "Legend Notes",       "Legend Visibility"};
  // Bounded and discrete properties differ from textual ones by a single row. Index 7 is where
  // "Attribute" stands in the textual list, so Status lands between Display Flag Model and that
  // section title.
  Labels bounded = textual;
  bounded.insert(bounded.begin() + 7, "Status");
  const struct {
    LONG kind;
    const Labels& rows;
    const char* type;
  } cases[] = {
      {kVxTextualProperty, textual, "Textual"},
      {kVxBoundedProperty, bounded, "Bounded"},
      {kVxDiscreteProperty, bounded, "Discrete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The kind is made part of the element type's name, giving each case a type of its own and
    // letting every property be called "Flow".
    Show(Property(ElementType("Pump" + std::to_string(c.kind)).Get(), "Flow", c.kind));
    EXPECT_EQ(RowLabels(), c.rows);
    EXPECT_EQ(ValueOf("Property Type"), c.type);
  }
}

// Row 0 is the section title "Definition" and row 1 is Name. FormatAt gives the bold flag and the
// alignment, so a section title is bold and left aligned while a label is plain and leans right
// against its value.
TEST_F(InfoPropertyDisplayTest, section_rows_are_bold_and_left_aligned_labels_right_aligned) {
  Show(PumpProperty(kVxTextualProperty));
  EXPECT_EQ(FormatAt(0, 0), std::make_pair(true, ui::flexAlignLeftCenter));
  EXPECT_EQ(FormatAt(1, 0), std::make_pair(false, ui::flexAlignRightCenter));
  EXPECT_EQ(FormatAt(1, 1), std::make_pair(false, ui::flexAlignLeftCenter));
  EXPECT_TRUE(Grid().Visible());
  EXPECT_TRUE(host->m_infTabStrip.Visible());
}

TEST_F(InfoPropertyDisplayTest, the_element_type_kind_decides_the_flag_model_and_placement_rows) {
  // The three label rows that links and sublinks get after the two common ones. A node on a link
  // gets the common ones alone, although its kind mentions a link.
  const Labels placement = {"Decimal Precision", "String Length", "Label Port Placement",
                            "Label Absolute Position", "Label Relative Position"};
  const Labels plain = {"Decimal Precision", "String Length"};
  const struct {
    LONG elementKind;
    bool flagModelRow;
    const Labels& others;
  } cases[] = {
      {kVxNode, true, plain},        {kVxDrawing, false, plain},   {kVxLink, true, placement},
      {kVxSubLink, true, placement}, {kVxNodeOnLink, true, plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elementKind);
    auto owner = ElementType("Type" + std::to_string(c.elementKind), c.elementKind);
    Show(Property(owner.Get(), "Flow", kVxBoundedProperty));
    // The selected tab survives Show, so from the second case on the panel would open on Others,
    // where the flag model row never stands.
    SelectTab("General");
    // No flag model is set here, so the cell is empty wherever the row exists. Comparing with "(no
    // row)" tests for the row itself and not for its value.
    EXPECT_EQ(ValueOf("Display Flag Model") != "(no row)", c.flagModelRow);
    SelectTab("Others");
    EXPECT_EQ(RowLabels(), c.others);
  }
}

TEST_F(InfoPropertyDisplayTest, an_unknown_property_kind_has_an_empty_property_type) {
  com::ComPtr<OddKindProperty> odd;
  // The wrapped property is textual, a kind that has no Status row of its own.
  ASSERT_EQ(S_OK, com::MakeObject(&odd, PumpProperty(kVxTextualProperty)));
  Show(com::ComPtr<IVxProperty>(odd.Get()));
  EXPECT_EQ(ValueOf("Property Type"), "");
  EXPECT_EQ(ValueOf("Name"), "Flow");
  // An empty string and not "(no row)": a kind the panel does not know still gets a Status row,
  // although the textual property underneath would not.
  EXPECT_EQ(ValueOf("Status"), "");
}

// Follows stored values to what the cells show: list values turn into labels, a font index into
// its name, a flag model and an attribute into their names, while numbers and texts appear as they
// are. It takes a bounded property of a link, because that combination has the Status row and the
// label placement rows together.
TEST_F(InfoPropertyDisplayTest, values_show_as_text_labels_and_names) {
  auto owner = ElementType("Pipe", kVxLink);
  auto property = Property(owner.Get(), "Size", kVxBoundedProperty);
  Furnish(property.Get());
  com::ComPtr<IVxFontList> fonts = host->CtrlManager()->VxFont();
  LONG courier = 0;
  // The index is not fixed in the test: AddFont reports it, and the Text Font effect below stores
  // it as a 16-bit integer.
  ASSERT_EQ(S_OK, fonts->AddFont("Courier New", &courier));
  Set(property.Get(), 1047, int32_t{2038});
  Set(property.Get(), 1048, int32_t{2});
  Set(property.Get(), 1233, int32_t{1});
  Set(property.Get(), 1015, int32_t{22});
  Set(property.Get(), 1012, 45.5);
  Set(property.Get(), 1232, int32_t{255});
  Set(property.Get(), 1011, static_cast<int16_t>(courier));
  Set(property.Get(), 1126, ";");
  Set(property.Get(), 1106, "P2");
  Set(property.Get(), 1054, int32_t{2066});
  // The two label positions differ in the sign of their code alone. Different texts, "12" and "7",
  // would reveal a mix-up.
  Set(property.Get(), -1227, "12");
  Set(property.Get(), 1227, "7");
  Show(property);

  const std::vector<std::pair<const char*, std::string>> general = {
      {"Label Display Mode", "Filter Name"}, {"Value Type", "Double"},
      {"Display Flag Model", "FM1"},         {"Status", "Enabled"},
      {"Attribute Name", "Diameter"},        {"Legend Notes", "Flow of water"},
      {"Legend Visibility", "Visible"},
  };
  for (const auto& [label, value] : general) EXPECT_EQ(ValueOf(label), value) << label;

  SelectTab("Effects");
  // Text Color, Text Size and Inter Line Spacing are not set above, so their cells must be empty,
  // while the background color shows its plain number.
  const std::vector<std::pair<const char*, std::string>> effects = {
      {"Text Alignment", "Top Center"},
      {"Text Angle", "45.5"},
      {"Text Background Color", "255"},
      {"Text Color", ""},
      {"Text Font", "Courier New"},
      {"Text Separator", ";"},
      {"Text Size", ""},
      {"Inter Line Spacing", ""},
      {"Label Port", "P2"},
  };
  for (const auto& [label, value] : effects) EXPECT_EQ(ValueOf(label), value) << label;

  SelectTab("Others");
  EXPECT_EQ(ValueOf("Label Port Placement"), "Above");
  EXPECT_EQ(ValueOf("Label Absolute Position"), "12");
  EXPECT_EQ(ValueOf("Label Relative Position"), "7");
}

// -1 stands for "no value" in Decimal Precision and String Length and shows as empty. String
// Length is a text read by its leading number: "-1.0" counts as -1, "12abc" shows 12, and "abc"
// has no number and shows 0. Label Port Placement has labels for 2066 and 2065; other numbers,
// such as 0 and 1, show empty.
TEST_F(InfoPropertyDisplayTest, precision_length_and_placement_show_empty_for_their_blank_values) {
  auto property = Property(ElementType("Pipe", kVxSubLink).Get(), "Size", kVxTextualProperty);
  const struct {
    LONG code;
    com::Variant stored;
    const char* label;
    const char* shown;
  } cases[] = {
      {1053, int32_t{-1}, "Decimal Precision", ""},
      {1053, int32_t{3}, "Decimal Precision", "3"},
      {1052, "-1", "String Length", ""},
      {1052, "-1.0", "String Length", ""},
      {1052, "12abc", "String Length", "12"},
      {1052, "abc", "String Length", "0"},
      {1054, int32_t{2066}, "Label Port Placement", "Above"},
      {1054, int32_t{2065}, "Label Port Placement", "Below"},
      {1054, int32_t{0}, "Label Port Placement", ""},
      {1054, int32_t{1}, "Label Port Placement", ""},
  };
  // Shown once, before the loop. Each pass then changes one effect and calls Display, which has to
  // read the property again and stay on the Others tab.
  Show(property);
  SelectTab("Others");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + com::ToText(c.stored));
    Set(property.Get(), c.code, c.stored);
    panel->Display();
    EXPECT_EQ(ValueOf(c.label), c.shown);
  }
  // Unset, each cell stays empty.
  for (LONG code : {1052, 1053, 1054}) ASSERT_EQ(S_OK, property->RemoveEffect(code));
  panel->Display();
  for (const char* label : {"Decimal Precision", "String Length", "Label Port Placement"})
    EXPECT_EQ(ValueOf(label), "") << label;
}

TEST_F(InfoPropertyDisplayTest, the_two_label_positions_keep_their_own_codes) {
  auto property = Property(ElementType("Pipe", kVxLink).Get(), "Size", kVxTextualProperty);
  // Sets the negative code alone. If the panel dropped the sign, the value would turn up under
  // Label Relative Position or in both rows.
  Set(property.Get(), -1227, "5");
  Show(property);
  SelectTab("Others");
  EXPECT_EQ(ValueOf("Label Absolute Position"), "5");
  EXPECT_EQ(ValueOf("Label Relative Position"), "");
}

TEST_F(InfoPropertyDisplayTest, the_all_tab_sorts_the_rows_of_every_group_without_sections) {
  // Replaces the fixture's hidden labels with one that none of the expected rows carries, so
  // nothing listed below is left out by the policy.
  vxo->hiddenLabels = {"Hidden"};
  auto property = Property(ElementType("Pipe", kVxLink).Get(), "Size", kVxBoundedProperty);
  Furnish(property.Get());
  Set(property.Get(), 1010, "8");
  Set(property.Get(), 1053, int32_t{2});
  Show(property);
  SelectTab("All");

  // The bounded property of a link brings ten General rows, nine Effects rows and five Others
  // rows. The section titles are dropped and the 24 labels are sorted as one list.
  Labels expected = {"Attribute Name",
                     "Decimal Precision",
                     "Display Flag Model",
                     "Element Type Name",
                     "Inter Line Spacing",
                     "Label Absolute Position",
                     "Label Display Mode",
                     "Label Port",
                     "Label Port Placement",
                     "Label Relative Position",
                     "Legend Notes",
                     "Legend Visibility",
                     "Name",
                     "Property Type",
                     "Status",
                     "String Length",
                     "Text Alignment",
                     "Text Angle",
                     "Text Background Color",
                     "Text Color",
                     "Text Font",
                     "Text Separator",
                     "Text Size",
                     "Value Type"};
  EXPECT_EQ(RowLabels(), expected);
  EXPECT_EQ(ValueOf("Name"), "Size");
  EXPECT_EQ(ValueOf("Text Size"), "8");
  EXPECT_EQ(ValueOf("Decimal Precision"), "2");
  EXPECT_EQ(ValueOf("Attribute Name"), "Diameter");
  EXPECT_EQ(ValueOf("Legend Notes"), "Flow of water");
  // On All even the labels are left aligned, unlike on General, and no row is bold, since there is
  // no section title among them.
  for (int32_t row = 0; row < Grid().Rows(); ++row)
    EXPECT_EQ(FormatAt(row, 0), std::make_pair(false, ui::flexAlignLeftCenter)) << row;

  // A direct property's All tab holds its General rows only.
  Show(Property(ElementType("Valve").Get(), "Width", kVxDirectProperty, 1002));
  // Showing another property keeps the selected tab, so the rows below are laid out on All without
  // selecting it again.
  EXPECT_EQ(SelectedTab(), "All");
  // The direct property's eight General rows less the titles "Definition" and "Attribute" leave
  // these six, sorted.
  EXPECT_EQ(RowLabels(), (Labels{"Attribute Name", "Element Type Name", "Graphic Effect", "Name",
                                 "Property Type", "Status"}));
  // The sort moved the current cell to Status, a row with a list: the panel floats no editor
  // over the grid it lays out.
  EXPECT_EQ(Grid().RowSel(), 5);
  EXPECT_FALSE(host->m_infCombo.Visible());
}

}  // namespace
}  // namespace designer::testing
