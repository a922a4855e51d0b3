/*
 * Checks what happens when an edited cell of the attribute panel is committed: what the attribute
 * stores, what the grid then shows and which message box appears. Most tests create an attribute,
 * show it, commit a text into a row found by its label and read the result back through the
 * model's interfaces as well as from the grid. A refused text must leave the stored value and the
 * cell as they were. Boxes and tree refreshes pile up within a test, so the order of the commits
 * matters to the checks that count them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/testing/InfoAttributeTest.h"
#include "ui/Constants.h"

namespace designer {
namespace {

using testing::InfoAttributePeer;
using testing::InfoAttributeTest;
using Texts = std::vector<std::string>;

// Title of the boxes for errors raised while saving, such as a type mismatch or a failing model
// call. Texts that the panel's own rules turn down come under "Try again" instead.
constexpr const char* kSaveFailureTitle = "Unable to update (InfoAttribute.Save)";

// The helpers read from the model and not from the grid, so a test notices when the two drift
// apart.
class InfoAttributeSaveTest : public InfoAttributeTest {
 protected:
  std::string ValueOf(const com::ComPtr<IVxAttribute>& attribute) {
    com::Bstr value;
    EXPECT_EQ(Kind<IVxConstantAttribute>(attribute)->Value(&value), S_OK);
    return value.str();
  }
  Texts ParametersOf(const com::ComPtr<IVxAttribute>& attribute) {
    com::ComPtr<IVxAttributeList> parameters;
    EXPECT_EQ(
        Kind<IVxFormattedAttribute>(attribute)->Parameters(parameters.ReleaseAndGetAddressOf()),
        S_OK);
    return NamesOf<IVxAttribute>(parameters.Get());
  }
  // The owner of each formatted parameter, by name.
  Texts ParameterOwnersOf(const com::ComPtr<IVxAttribute>& attribute) {
    // Names alone cannot tell which type a parameter was taken from, so the owners are collected
    // in parameter order.
    com::ComPtr<IVxAttributeList> parameters;
    EXPECT_EQ(
        Kind<IVxFormattedAttribute>(attribute)->Parameters(parameters.ReleaseAndGetAddressOf()),
        S_OK);
    Texts owners;
    LONG count = 0;
    EXPECT_EQ(parameters->Count(&count), S_OK);
    // The list counts from 1, so the last index equals the count.
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxAttribute> parameter;
      EXPECT_EQ(parameters->Item(i, parameter.ReleaseAndGetAddressOf()), S_OK);
      com::ComPtr<IVxObjectType> owner;
      EXPECT_EQ(parameter->Owner(owner.ReleaseAndGetAddressOf()), S_OK);
      com::Bstr name;
      EXPECT_EQ(owner->Name(&name), S_OK);
      owners.push_back(name.str());
    }
    return owners;
  }
  Texts FunctionParametersOf(const com::ComPtr<IVxAttribute>& attribute) {
    // Function parameters are plain field names, not references to attributes as in a formatted
    // attribute, so they have no owner to check.
    com::ComPtr<IVxFieldNameList> parameters;
    EXPECT_EQ(
        Kind<IVxFunctionAttribute>(attribute)->Parameters(parameters.ReleaseAndGetAddressOf()),
        S_OK);
    return NamesOf<IVxFieldName>(parameters.Get());
  }
  com::ComPtr<IVxAttribute> Formatted(IVxObjectType* owner, const std::string& format,
                                      const std::vector<com::ComPtr<IVxAttribute>>& parameters) {
    // The name is fixed to F, so a test that needs a second one on the same type deletes the
    // first. The format may have more placeholders than there are parameters; the surplus rows are
    // then blank.
    auto made = NewAttribute(owner, "F", kVxFormattedAttribute);
    EXPECT_EQ(Kind<IVxFormattedAttribute>(made)->SetFormat(format), S_OK);
    EXPECT_EQ(Kind<IVxFormattedAttribute>(made)->SetParameters(Attributes(parameters).Get()), S_OK);
    return made;
  }
  com::ComPtr<IVxAttribute> Function(const Texts& parameters) {
    // The name Len matters: the test of the name clash commits exactly this text as a parameter.
    auto made = NewAttribute(pumps.Get(), "Len", kVxFunctionAttribute);
    EXPECT_EQ(Kind<IVxFunctionAttribute>(made)->SetParameters(FieldNames(parameters).Get()), S_OK);
    return made;
  }
  void ExpectOneBox(const std::string& prompt, const std::string& title) {
    // Guards the indexing below, but leaves only this helper when it fails. It counts all boxes
    // recorded so far, so no earlier commit may have left one.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, prompt);
    EXPECT_EQ(Boxes()[0].title, title);
    EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  }
};

// Covers a changed, an unchanged and a refused name on the same attribute.
TEST_F(InfoAttributeSaveTest, a_new_name_renames_the_attribute_and_selects_it_in_the_tree) {
  auto attribute = NewAttribute(pumps.Get(), "Length", kVxConstantAttribute);
  Show(attribute);

  Commit("Name", Editor::Ascii, "Len");
  com::Bstr name;
  ASSERT_EQ(attribute->Name(&name), S_OK);
  EXPECT_EQ(name.str(), "Len");
  EXPECT_EQ(Cell("Name"), "Len");
  // Exactly one refresh, carrying the new name.
  EXPECT_EQ(host->refreshes, Texts{"Len"});

  // The same name again writes nothing.
  Commit("Name", Editor::Ascii, "Len");
  // Still a single entry, so committing the same name did not refresh the tree a second time.
  EXPECT_EQ(host->refreshes, Texts{"Len"});

  // A name the model refuses: one box, the cell kept.
  Commit("Name", Editor::Ascii, "");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, kSaveFailureTitle);
  ASSERT_EQ(attribute->Name(&name), S_OK);
  EXPECT_EQ(name.str(), "Len");
  EXPECT_EQ(Cell("Name"), "Len");
}

// Colours and port numbers must be integers: 7.5 meets the rule's own message, while an empty or
// non-numeric text fails earlier as a type mismatch. Rotation and scaling only need to be numeric,
// and there an empty text gets the rule's message. Other names take any text, even an empty one.
TEST_F(InfoAttributeSaveTest, constant_values_follow_the_rule_of_their_name) {
  struct Case {
    const char* name;
    Editor editor;
    const char* text;
    const char* stored;  // what the value holds afterwards
    const char* prompt;  // the box shown, "" for none
    const char* title;
  } cases[] = {
      {"ViewColor", Editor::Ascii, "7", "7", "", ""},
      {"ViewColor", Editor::Ascii, "-2", "-2", "", ""},
      {"ViewColor", Editor::Ascii, "7.5", "old", "The value must be an integer", "Try again"},
      {"ViewColor", Editor::Ascii, "", "old", "Type mismatch", kSaveFailureTitle},
      {"ViewColor", Editor::Ascii, "red", "old", "Type mismatch", kSaveFailureTitle},
      {"OriginPortNumber", Editor::Unicode, "3", "3", "", ""},
      {"OriginPortNumber", Editor::Unicode, "3.5", "old", "The value must be an integer",
       "Try again"},
      {"OriginPortNumber", Editor::Unicode, "", "old", "Type mismatch", kSaveFailureTitle},
      {"ExtremityPortNumber", Editor::Unicode, "1.25", "old", "The value must be an integer",
       "Try again"},
      {"InitialRotation", Editor::Unicode, "abc", "old", "The value must be numeric", "Try again"},
      {"InitialRotation", Editor::Unicode, "1.5", "1.5", "", ""},
      {"SpaceSymbolScaling", Editor::Unicode, "", "old", "The value must be numeric", "Try again"},
      {"Label", Editor::Unicode, "", "", "", ""},
      {"Label", Editor::Unicode, "7.5 m", "7.5 m", "", ""},
      // Names compare exactly: another letter case has no rule.
      {"viewcolor", Editor::Unicode, "red", "red", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " '" + c.text + "'");
    // ExpectOneBox counts every box, so those of the previous case have to go first.
    ui::Records().messageBoxes.clear();
    auto attribute = NewAttribute(pumps.Get(), c.name, kVxConstantAttribute);
    // Written directly to the model, past the panel's rules, since "old" would itself be refused
    // for most of these names. It shows afterwards whether the commit wrote anything.
    ASSERT_EQ(Kind<IVxConstantAttribute>(attribute)->SetValue("old"), S_OK);
    Show(attribute);
    Commit("Value", c.editor, c.text);
    EXPECT_EQ(ValueOf(attribute), c.stored);
    // After a refusal the cell must return to the stored text and not keep what was typed.
    EXPECT_EQ(Cell("Value"), c.stored);
    if (*c.prompt) {
      ExpectOneBox(c.prompt, c.title);
    } else {
      EXPECT_TRUE(Boxes().empty());
    }
    // Several cases use the same name on the same type, so each attribute is removed before the
    // next one is made.
    ASSERT_EQ(attribute->Delete(), S_OK);
  }
}

// Empty parts at the start or in the middle count as names, but one after the last comma is
// dropped: "a,,b" gives three names, "a," only one. An empty text gives no names at all.
TEST_F(InfoAttributeSaveTest, field_names_are_split_at_commas_untrimmed) {
  struct Case {
    const char* text;
    Texts names;
  } cases[] = {
      {"a,,b", {"a", "", "b"}},  {"a,", {"a"}},     {"", {}},
      {" a , b", {" a ", " b"}}, {",a", {"", "a"}},
  };
  // One attribute serves all cases, so every commit must replace the previous list; the empty text
  // has to clear the name left by "a,".
  auto attribute = NewAttribute(pumps.Get(), "Id", kVxFieldAttribute);
  Show(attribute);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Commit("Field Name", Editor::Ascii, c.text);
    com::ComPtr<IVxFieldNameList> fields;
    ASSERT_EQ(Kind<IVxFieldAttribute>(attribute)->FieldNames(fields.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(NamesOf<IVxFieldName>(fields.Get()), c.names);
    // The cell keeps the text as typed, including a trailing comma that adds no name.
    EXPECT_EQ(Cell("Field Name"), c.text);
  }
  EXPECT_TRUE(Boxes().empty());
}

// The number of placeholders decides how many parameter rows there are and how many parameters are
// kept.
TEST_F(InfoAttributeSaveTest, a_new_format_is_stored_escaped_and_lays_the_parameters_out_again) {
  auto a = NewAttribute(pumps.Get(), "A", kVxConstantAttribute);
  auto b = NewAttribute(pumps.Get(), "B", kVxConstantAttribute);
  auto formatted = Formatted(pumps.Get(), "%s-%s", {a, b});
  Show(formatted);
  ASSERT_EQ(Rows(),
            (Texts{"Definition=", "Name=F", "Format=%s-%s", "Attribute1=A", "Attribute2=B"}));

  Commit("Format", Editor::Ascii, "#a%s");
  com::Bstr format;
  ASSERT_EQ(Kind<IVxFormattedAttribute>(formatted)->Format(&format), S_OK);
  // The literal stands for a single backslash, put before the number sign when the format is
  // stored.
  EXPECT_EQ(format.str(), "\\#a%s");
  // Going from two placeholders to one removes the second row, and B leaves the stored parameters
  // with it.
  EXPECT_EQ(Rows(), (Texts{"Definition=", "Name=F", "Format=\\#a%s", "Attribute1=A"}));
  EXPECT_EQ(ParametersOf(formatted), Texts{"A"});

  Commit("Format", Editor::Ascii, "%s and %s");
  // The second row comes back blank: B was dropped by the previous commit and is not remembered,
  // so only A remains stored.
  EXPECT_EQ(Rows(),
            (Texts{"Definition=", "Name=F", "Format=%s and %s", "Attribute1=A", "Attribute2="}));
  EXPECT_EQ(ParametersOf(formatted), Texts{"A"});
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InfoAttributeSaveTest, parameters_are_found_on_the_owner_and_the_types_above_it) {
  // The types form a chain with P on top, T below it and Below at the bottom. The formatted
  // attributes sit on T, so A is inherited, B and C are its own, and X is out of reach.
  auto p = NewElementType("P");
  auto t = NewElementType("T", kVxNode, p.Get());
  auto below = NewElementType("Below", kVxNode, t.Get());
  auto a = NewAttribute(p.Get(), "A", kVxConstantAttribute);
  auto bOnT = NewAttribute(t.Get(), "B", kVxConstantAttribute);
  NewAttribute(t.Get(), "C", kVxConstantAttribute);
  NewAttribute(below.Get(), "X", kVxConstantAttribute);

  auto twoPlaces = Formatted(t.Get(), "%s %s", {a, bOnT});
  Show(twoPlaces);
  Commit("Attribute2", Editor::List, "C");
  EXPECT_EQ(ParametersOf(twoPlaces), (Texts{"A", "C"}));
  // A is still the one on P, and C was found on T itself.
  EXPECT_EQ(ParameterOwnersOf(twoPlaces), (Texts{"P", "T"}));
  EXPECT_EQ(Cell("Attribute2"), "C");

  // Mended: a name only a type below the owner bears is refused, nothing is written.
  Commit("Attribute2", Editor::List, "X");
  ExpectOneBox("'X' is not an attribute of this type or of a type above it", "Try again");
  EXPECT_EQ(ParametersOf(twoPlaces), (Texts{"A", "C"}));
  EXPECT_EQ(Cell("Attribute2"), "C");

  // Formatted gives every attribute the name F, so the first must go before another is made on T.
  ASSERT_EQ(twoPlaces->Delete(), S_OK);
  auto threePlaces = Formatted(t.Get(), "%s %s %s", {a});
  Show(threePlaces);
  Commit("Attribute3", Editor::List, "C");
  // The blank second row is skipped, so the stored list closes up to two parameters while the grid
  // still shows C in the third row.
  EXPECT_EQ(ParametersOf(threePlaces), (Texts{"A", "C"}));
  EXPECT_EQ(Rows(), (Texts{"Definition=", "Name=F", "Format=%s %s %s", "Attribute1=A",
                           "Attribute2=", "Attribute3=C"}));

  // Starting from Below, the search climbs past T to P. Object identity is compared, as an equal
  // name would not prove that it is the same attribute.
  EXPECT_TRUE(com::IsSameObject(InfoAttributePeer::FindInheritedAttribute("A", below.Get()).Get(),
                                a.Get()));
  // X belongs to Below, and a search from T must not go downwards.
  EXPECT_FALSE(InfoAttributePeer::FindInheritedAttribute("X", t.Get()));
}

// Feeders has no A of its own, so the search has to reach its parent diagram type, as it does for
// element types.
TEST_F(InfoAttributeSaveTest, parameters_of_a_diagram_type_are_found_on_its_parents) {
  auto top = NewDiagramType("Top");
  auto feeders = NewDiagramType("Feeders", top.Get());
  auto a = NewAttribute(top.Get(), "A", kVxConstantAttribute);
  auto formatted = Formatted(feeders.Get(), "%s", {});
  Show(formatted);
  Commit("Attribute1", Editor::List, "A");
  EXPECT_EQ(ParameterOwnersOf(formatted), Texts{"Top"});
}

TEST_F(InfoAttributeSaveTest, a_format_with_seven_placeholders_rebuilds_from_its_five_rows) {
  auto a = NewAttribute(pumps.Get(), "A", kVxConstantAttribute);
  auto b = NewAttribute(pumps.Get(), "B", kVxConstantAttribute);
  // Seven parameters are stored, but the panel has rows for only five of them.
  auto formatted = Formatted(pumps.Get(), "%s%s%s%s%s%s%s", {a, a, a, a, a, a, a});
  Show(formatted);
  Commit("Attribute5", Editor::List, "B");
  // Committing one row rebuilds the whole list from the rows, so the sixth and seventh parameters
  // are lost along with the old fifth.
  EXPECT_EQ(ParametersOf(formatted), (Texts{"A", "A", "A", "A", "B"}));
}

TEST_F(InfoAttributeSaveTest, function_rows_store_their_texts) {
  auto function = Function({"X", "Y", "Z"});
  Show(function);

  Commit("Function Name", Editor::Ascii, "Length");
  com::Bstr text;
  ASSERT_EQ(Kind<IVxFunctionAttribute>(function)->FunctionName(&text), S_OK);
  EXPECT_EQ(text.str(), "Length");
  EXPECT_EQ(Cell("Function Name"), "Length");

  Commit("Attribute Set", Editor::Edit, "Set1");
  ASSERT_EQ(Kind<IVxFunctionAttribute>(function)->AttributeSetName(&text), S_OK);
  EXPECT_EQ(text.str(), "Set1");
  EXPECT_EQ(Cell("Attribute Set"), "Set1");
  // The two commits so far have led to one refresh between them, with an empty text.
  EXPECT_EQ(host->refreshes, Texts{""});

  Commit("Parameter Name2", Editor::Edit, "W");
  // Only the second parameter changes; its neighbours keep their places.
  EXPECT_EQ(FunctionParametersOf(function), (Texts{"X", "W", "Z"}));
  EXPECT_EQ(Cell("Parameter Name2"), "W");

  // An emptied row drops out; the list has no gaps.
  Commit("Parameter Name1", Editor::Edit, "");
  EXPECT_EQ(FunctionParametersOf(function), (Texts{"W", "Z"}));
  // The row stays blank in the grid although the stored list has moved up, so row numbers and list
  // positions no longer match.
  EXPECT_EQ(Cell("Parameter Name1"), "");
  EXPECT_TRUE(Boxes().empty());
}

// The function attribute is called Len, and the same text as a parameter must change neither the
// list nor the cell.
TEST_F(InfoAttributeSaveTest, a_parameter_named_like_its_function_attribute_is_refused) {
  auto function = Function({"X", "Y"});
  Show(function);
  Commit("Parameter Name2", Editor::Edit, "Len");
  ExpectOneBox("The parameter must have a different name for the function attribute", "Try again");
  EXPECT_EQ(FunctionParametersOf(function), (Texts{"X", "Y"}));
  EXPECT_EQ(Cell("Parameter Name2"), "Y");
}

TEST_F(InfoAttributeSaveTest, geometry_type_and_field_name) {
  auto geometry = NewAttribute(pumps.Get(), "G", kVxGeometryAttribute);
  // Starting at 1 makes each of the first three cases a real change: 1 to 2, then 0, then 1 again.
  ASSERT_EQ(Kind<IVxGeometryAttribute>(geometry)->SetCoordinateType(1), S_OK);
  Show(geometry);
  struct Case {
    const char* text;
    // "Other" follows "Y-Coordinate", so its expected 1 is the number already stored. The cell
    // nevertheless shows the unknown text.
    LONG stored;
  } cases[] = {{"Points Coordinates", 2}, {"X-Coordinate", 0}, {"Y-Coordinate", 1}, {"Other", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Commit("Type", Editor::List, c.text);
    LONG type = -1;
    ASSERT_EQ(Kind<IVxGeometryAttribute>(geometry)->CoordinateType(&type), S_OK);
    EXPECT_EQ(type, c.stored);
    EXPECT_EQ(Cell("Type"), c.text);
  }
  Commit("Field Name", Editor::List, "SHAPE");
  com::Bstr field;
  ASSERT_EQ(Kind<IVxGeometryAttribute>(geometry)->FieldName(&field), S_OK);
  EXPECT_EQ(field.str(), "SHAPE");
  EXPECT_EQ(Cell("Field Name"), "SHAPE");
}

TEST_F(InfoAttributeSaveTest, query_rows) {
  // With two sources in the project, picking DS2 shows that the source is looked up by name and is
  // not just the first one.
  ASSERT_EQ(project.As<IVxProjectEdit>()->CreateDataSource("DS1", nullptr), S_OK);
  ASSERT_EQ(project.As<IVxProjectEdit>()->CreateDataSource("DS2", nullptr), S_OK);
  auto attribute = NewAttribute(pumps.Get(), "Q", kVxQueryAttribute);
  auto query = Kind<IVxQueryAttribute>(attribute);
  Show(attribute);

  Commit("Query", Editor::Unicode, "SELECT NAME FROM T");
  com::Bstr text;
  ASSERT_EQ(query->Query(&text), S_OK);
  EXPECT_EQ(text.str(), "SELECT NAME FROM T");
  // The grid is read as a whole to show that the query commit left the other rows alone.
  EXPECT_EQ(Rows(), (Texts{"Definition=", "Name=Q", "Data Source=", "Query=SELECT NAME FROM T",
                           "Field Name="}));

  Commit("Data Source", Editor::List, "DS2");
  com::ComPtr<IVxDataSource> source;
  ASSERT_EQ(query->DataSource(source.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_TRUE(source);
  ASSERT_EQ(source->Name(&text), S_OK);
  EXPECT_EQ(text.str(), "DS2");
  EXPECT_EQ(Cell("Data Source"), "DS2");

  // An unknown or blank source is dropped without a box: DS2 stays assigned and the cell goes back
  // to it.
  for (const char* unknown : {"Nope", ""}) {
    Commit("Data Source", Editor::List, unknown);
    ASSERT_EQ(query->DataSource(source.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(source->Name(&text), S_OK);
    EXPECT_EQ(text.str(), "DS2");
    EXPECT_EQ(Cell("Data Source"), "DS2");
  }

  Commit("Field Name", Editor::List, "NAME");
  ASSERT_EQ(query->FieldName(&text), S_OK);
  EXPECT_EQ(text.str(), "NAME");
  EXPECT_EQ(Cell("Field Name"), "NAME");
  // Has to be checked before the failure provoked below, which adds a box of its own.
  EXPECT_TRUE(Boxes().empty());

  // Set up only now, because the first query commit had to succeed. The text given here must reach
  // the user as the prompt of the box.
  com::testing::FailCall("IVxQueryAttribute.SetQuery", E_FAIL, 1, 1, "Query refused");
  Commit("Query", Editor::Unicode, "SELECT 1");
  ExpectOneBox("Query refused", kSaveFailureTitle);
  // The failed call must leave the earlier query both in the attribute and in the cell.
  ASSERT_EQ(query->Query(&text), S_OK);
  EXPECT_EQ(text.str(), "SELECT NAME FROM T");
  EXPECT_EQ(Cell("Query"), "SELECT NAME FROM T");
}

}  // namespace
}  // namespace designer
