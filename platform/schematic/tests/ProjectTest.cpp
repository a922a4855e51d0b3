/*
 * Drives the project object through its COM interfaces and checks what callers rely on: lookup by
 * name, refused names, stored value types, forced errors and the list classes. Tests that need a
 * project make their own with NewProject, reach the editing members with As, create named items,
 * then read them back through HRESULTs and out parameters. ASSERT guards steps that later lines
 * depend on, while EXPECT lets a test report several differences. Planned failures outlive a
 * single project object, so tests that use them run on the InjectedFailure fixture, which clears
 * them afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ErrorInfo.h"
#include "com/FailureInjection.h"
#include "schematic/Classes.h"
#include "schematic/Errors.h"
#include "schematic/Lists.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace {

using com::ComPtr;

// EXPECT is used because the ASSERT macros return void and cannot stand in a function that returns
// a value. A failed creation is therefore recorded, but the calling test still runs on with the
// pointer it gets.
ComPtr<IVxProject> NewProject() {
  ComPtr<IVxProject> project;
  EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
  return project;
}

// Reads the text a failed call left in the COM error object. GetErrorInfo answers S_FALSE, which
// is a success code, when no error object is waiting, so the test is against S_OK and not FAILED.
// Call it straight after the failing call, before another call can replace the error.
std::string LastErrorDescription() {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK) return "";
  com::Bstr text;
  info->GetDescription(&text);
  return text.str();
}

TEST(VxProject, is_creatable_by_class_identifier_and_starts_closed) {
  ComPtr<IVxProject> project = NewProject();
  // Starts as the opposite of the expected answer, so the check also fails if IsOpen returns S_OK
  // without writing its result.
  VARIANT_BOOL open = VARIANT_TRUE;
  EXPECT_EQ(S_OK, project->IsOpen(&open));
  EXPECT_EQ(VARIANT_FALSE, open);
  EXPECT_TRUE(project.As<IVxProjectEdit>());
  EXPECT_TRUE(project.As<IVxProjectState>());
  EXPECT_TRUE(project.As<IEffectOwner>());
}

TEST(VxProject, lookups_ignore_letter_case_and_give_nothing_when_absent) {
  ComPtr<IVxProject> project = NewProject();
  auto edit = project.As<IVxProjectEdit>();
  // The last argument receives the new object. Null is accepted there when the caller only wants
  // the item to exist in the project.
  ASSERT_EQ(S_OK, edit->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_FALSE, nullptr));
  ASSERT_EQ(S_OK, edit->CreateDiagramType("Network", nullptr, nullptr));
  ASSERT_EQ(S_OK, edit->CreateFlagModel("Valve", nullptr));
  ASSERT_EQ(S_OK, edit->CreatePatternModel("Sym", kVxSymbolPatternModel, "", nullptr));
  ASSERT_EQ(S_OK, edit->CreateDataSource("Main", nullptr));

  // Each lookup spells the name in another letter case than its create did, such as "PIPE" for
  // "Pipe" or "network" for "Network".
  ComPtr<IVxElementType> elementType;
  EXPECT_EQ(S_OK, project->GetElementType("PIPE", elementType.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(elementType);
  ComPtr<IVxDiagramType> diagramType;
  EXPECT_EQ(S_OK, project->GetDiagramType("network", diagramType.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(diagramType);
  ComPtr<IVxFlagModel> flag;
  EXPECT_EQ(S_OK, project->GetFlagModel("VALVE", flag.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(flag);
  ComPtr<IVxPatternModel> pattern;
  EXPECT_EQ(S_OK, project->GetPatternModel("sym", pattern.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(pattern);
  ComPtr<IVxDataSource> source;
  EXPECT_EQ(S_OK, project->GetDataSource("MAIN", source.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(source);

  // "Valve" exists, but as a flag model, so the element type lookup must not find it: names are
  // kept apart by kind. Absence is S_FALSE with an empty pointer. FAILED would not notice it, so
  // callers have to compare with S_OK or test the pointer.
  EXPECT_EQ(S_FALSE, project->GetElementType("Valve", elementType.ReleaseAndGetAddressOf()));
  EXPECT_FALSE(elementType);
  EXPECT_EQ(S_FALSE, project->GetDataSource("", source.ReleaseAndGetAddressOf()));
  EXPECT_FALSE(source);
  ComPtr<IVxLibrarySymbol> symbol;
  EXPECT_EQ(S_FALSE, project->GetSymbol("Arrow", symbol.ReleaseAndGetAddressOf()));
}

TEST(VxProject, creates_refuse_a_name_taken_ignoring_case_or_empty) {
  ComPtr<IVxProject> project = NewProject();
  auto edit = project.As<IVxProjectEdit>();
  ASSERT_EQ(S_OK, edit->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_FALSE, nullptr));
  ASSERT_EQ(S_OK, edit->CreateDiagramType("Network", nullptr, nullptr));
  ASSERT_EQ(S_OK, edit->CreateFlagModel("Valve", nullptr));
  ASSERT_EQ(S_OK, edit->CreatePatternModel("Sym", kVxSymbolPatternModel, "", nullptr));
  ASSERT_EQ(S_OK, edit->CreateDataSource("Main", nullptr));
  ASSERT_EQ(S_OK, edit->CreateUserAttributeSet("Attrs", nullptr));
  ASSERT_EQ(S_OK, edit->CreateUserProcedureSet("Procs", nullptr));
  ASSERT_EQ(S_OK, edit->CreateSymbol("Arrow", nullptr));

  // Pairs a label with the result of a create. The calls run while the table below is being built,
  // so all the refusals have happened before the loop looks at the first one.
  struct Case {
    const char* what;
    HRESULT hr;
  };
  // A name is taken for its whole kind, whatever the other arguments say: "PIPE" is refused
  // although it asks for a node and "Pipe" is a link, and "SYM" although it asks for a text
  // pattern and "Sym" is a symbol pattern.
  const std::vector<Case> cases = {
      {"element type", edit->CreateElementType("PIPE", kVxNode, nullptr, VARIANT_FALSE, nullptr)},
      {"diagram type", edit->CreateDiagramType("NETWORK", nullptr, nullptr)},
      {"flag model", edit->CreateFlagModel("valve", nullptr)},
      {"pattern model", edit->CreatePatternModel("SYM", kVxTextPatternModel, "", nullptr)},
      {"data source", edit->CreateDataSource("main", nullptr)},
      {"user attribute set", edit->CreateUserAttributeSet("ATTRS", nullptr)},
      {"user procedure set", edit->CreateUserProcedureSet("procs", nullptr)},
      {"symbol", edit->CreateSymbol("ARROW", nullptr)},
      {"empty element type name",
       edit->CreateElementType("", kVxNode, nullptr, VARIANT_FALSE, nullptr)},
      {"empty flag model name", edit->CreateFlagModel("", nullptr)},
  };
  // Only failure is required here, not a particular code. The label tells which row was wrongly
  // accepted.
  for (const Case& c : cases) EXPECT_TRUE(FAILED(c.hr)) << c.what;

  // A refused create must leave nothing behind. After one successful and two refused element type
  // creates, the set still counts 1.
  ComPtr<IVxElementTypeSet> elementTypes;
  ASSERT_EQ(S_OK, project->ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  LONG count = 0;
  ASSERT_EQ(S_OK, elementTypes->Count(&count));
  EXPECT_EQ(1, count);
}

TEST(VxProject, flag_and_pattern_models_refuse_an_empty_name_or_another_models_name) {
  ComPtr<IVxProject> project = NewProject();
  auto edit = project.As<IVxProjectEdit>();
  // Two models of each sort are needed, so that one can be renamed to a name the other holds.
  // "Sym" and "Txt" differ in pattern kind but share one set of names.
  ComPtr<IVxFlagModel> valve, pole;
  ASSERT_EQ(S_OK, edit->CreateFlagModel("Valve", valve.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, edit->CreateFlagModel("Pole", pole.ReleaseAndGetAddressOf()));
  ComPtr<IVxPatternModel> sym, txt;
  ASSERT_EQ(S_OK, edit->CreatePatternModel("Sym", kVxSymbolPatternModel, "",
                                           sym.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK,
            edit->CreatePatternModel("Txt", kVxTextPatternModel, "", txt.ReleaseAndGetAddressOf()));

  EXPECT_EQ(schematic::kVxNameRefused, pole->SetName("VALVE"));
  // The error text has to quote the name as the caller gave it, "VALVE", and not the stored
  // spelling "Valve".
  EXPECT_NE(std::string::npos, LastErrorDescription().find("VALVE"));
  EXPECT_TRUE(FAILED(pole->SetName("")));
  EXPECT_EQ(schematic::kVxNameRefused, txt->SetName("sym"));
  EXPECT_TRUE(FAILED(txt->SetName("")));
  // Another letter case of its own name is a rename, not a clash.
  EXPECT_EQ(S_OK, pole->SetName("POLE"));
  // Reads the name back to show that the new spelling was stored and not merely accepted as equal
  // to the old one.
  com::Bstr name;
  ASSERT_EQ(S_OK, pole->Name(&name));
  EXPECT_EQ("POLE", name.str());
}

TEST(VxProject, a_property_keeps_the_negative_code_apart_from_its_positive_twin) {
  ComPtr<IVxProject> project = NewProject();
  auto edit = project.As<IVxProjectEdit>();
  ComPtr<IVxElementType> pipe;
  ASSERT_EQ(S_OK, edit->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_FALSE,
                                          pipe.ReleaseAndGetAddressOf()));
  ComPtr<IVxProperty> property;
  ASSERT_EQ(S_OK, pipe->CreateProperty("Status", kVxDiscreteProperty, 1, 0,
                                       property.ReleaseAndGetAddressOf()));
  // The sign is part of the effect code. If the property stored effects by absolute value, the
  // second call would overwrite the first and -1227 would read back as "0.5".
  ASSERT_EQ(S_OK, property->SetEffect(-1227, com::Variant("10;20")));
  ASSERT_EQ(S_OK, property->SetEffect(1227, com::Variant("0.5")));
  com::Variant absolute, relative;
  ASSERT_EQ(S_OK, property->GetEffect(-1227, &absolute));
  ASSERT_EQ(S_OK, property->GetEffect(1227, &relative));
  EXPECT_EQ("10;20", com::ToText(absolute));
  EXPECT_EQ("0.5", com::ToText(relative));
  // Removal must respect the sign as well: taking away 1227 leaves -1227 set.
  ASSERT_EQ(S_OK, property->RemoveEffect(1227));
  VARIANT_BOOL isSet = VARIANT_FALSE;
  ASSERT_EQ(S_OK, property->IsEffectSet(-1227, &isSet));
  EXPECT_EQ(VARIANT_TRUE, isSet);
}

TEST(VxProject, graphic_parameters_keep_their_type_and_cannot_be_removed) {
  ComPtr<IVxProject> project = NewProject();
  // The C++ integer width picks the VARIANT type: int16_t gives VT_I2 and int32_t gives VT_I4. The
  // project must hand back the same type and not widen the 3 to 32 bits.
  ASSERT_EQ(S_OK, project->SetParameter(1011, com::Variant(int16_t{3})));
  ASSERT_EQ(S_OK, project->SetParameter(1000, com::Variant(int32_t{255})));
  com::Variant value;
  ASSERT_EQ(S_OK, project->GetParameter(1011, &value));
  // iVal is the 16-bit member of the VARIANT union, so reading it only makes sense when vt is
  // VT_I2.
  EXPECT_EQ(VT_I2, value.vt);
  EXPECT_EQ(3, value.iVal);

  // The same parameters by member name.
  auto byName = project.As<IEffectOwner>();
  VARIANT_BOOL set = VARIANT_FALSE;
  ASSERT_EQ(S_OK, byName->IsEffectSet(1000, &set));
  EXPECT_EQ(VARIANT_TRUE, set);
  // The variant still holds the VT_I2 value from above, so finding VT_I4 shows that this call
  // replaced it. Both interfaces read the same stored parameters.
  ASSERT_EQ(S_OK, byName->GetEffect(1000, &value));
  EXPECT_EQ(VT_I4, value.vt);
  // The generic effect interface offers removal, but a project's graphic parameters refuse it with
  // their own error code and the value stays set.
  EXPECT_EQ(schematic::kVxCannotRemove, byName->RemoveEffect(1000));
  ASSERT_EQ(S_OK, project->IsParameterSet(1000, &set));
  EXPECT_EQ(VARIANT_TRUE, set);
}

TEST(VxProject, highlight_effects_can_be_set_and_removed) {
  ComPtr<IVxProject> project = NewProject();
  ASSERT_EQ(S_OK, project->SetHighlightEffect(1006, com::Variant(int32_t{65280})));
  VARIANT_BOOL set = VARIANT_FALSE;
  ASSERT_EQ(S_OK, project->IsHighlightEffectSet(1006, &set));
  EXPECT_EQ(VARIANT_TRUE, set);
  ASSERT_EQ(S_OK, project->RemoveHighlightEffect(1006));
  // The flag is still true from the check above, so the call has to write false itself for the
  // test to pass.
  ASSERT_EQ(S_OK, project->IsHighlightEffectSet(1006, &set));
  EXPECT_EQ(VARIANT_FALSE, set);
  EXPECT_EQ(S_OK, project->RemoveHighlightEffect(1006));  // harmless when unset
}

TEST(VxProject, help_file_reads_back_as_a_full_path_beside_the_project) {
  ComPtr<IVxProject> project = NewProject();
  // The project path comes first because a bare help file name is resolved against its folder:
  // "/data/plant/plant.sqlite" and "Plexdesk.chm" give "/data/plant/Plexdesk.chm".
  ASSERT_EQ(S_OK, project->SetPath("/data/plant/plant.sqlite"));
  ASSERT_EQ(S_OK, project->SetHelpFile("Plexdesk.chm"));
  com::Bstr help;
  ASSERT_EQ(S_OK, project->HelpFile(&help));
  EXPECT_EQ("/data/plant/Plexdesk.chm", help.str());
  // A full path is not joined to the project folder and comes back unchanged.
  ASSERT_EQ(S_OK, project->SetHelpFile("/opt/help/Other.chm"));
  ASSERT_EQ(S_OK, project->HelpFile(&help));
  EXPECT_EQ("/opt/help/Other.chm", help.str());
}

TEST(VxProject, symbols_keep_their_sub_symbols) {
  ComPtr<IVxProject> project = NewProject();
  ComPtr<IVxLibrarySymbol> arrow;
  ASSERT_EQ(S_OK,
            project.As<IVxProjectEdit>()->CreateSymbol("Arrow", arrow.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, arrow->CreateSubSymbol("Head", nullptr));
  // Sub-symbol names must be unique within their symbol, again ignoring letter case.
  EXPECT_EQ(schematic::kVxNameRefused, arrow->CreateSubSymbol("HEAD", nullptr));
  ComPtr<IVxLibrarySymbol> found;
  // Goes through a fresh lookup and not the pointer from the create, so the sub-symbol must be
  // reachable from the project. A count of 1 also shows that the refused "HEAD" added nothing.
  ASSERT_EQ(S_OK, project->GetSymbol("arrow", found.ReleaseAndGetAddressOf()));
  ComPtr<IVxSubSymbolList> subs;
  ASSERT_EQ(S_OK, found->SubSymbols(subs.ReleaseAndGetAddressOf()));
  LONG count = 0;
  ASSERT_EQ(S_OK, subs->Count(&count));
  EXPECT_EQ(1, count);
}

TEST(VxProject, a_procedure_sets_library_is_kept_as_text) {
  ComPtr<IVxProject> project = NewProject();
  ComPtr<IVxUserProcedureSet> set;
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->CreateUserProcedureSet(
                      "Procs", set.ReleaseAndGetAddressOf()));
  // A library that does not exist: stored, never loaded, so no failure.
  ASSERT_EQ(S_OK, set->SetLibraryName("/nonexistent/libevil.so"));
  com::Bstr library;
  ASSERT_EQ(S_OK, set->LibraryName(&library));
  EXPECT_EQ("/nonexistent/libevil.so", library.str());
}

// Failure injection --------------------------------------------------------------------------

class InjectedFailure : public ::testing::Test {
 protected:
  // Runs even when an ASSERT ends the test early. Without it, a planned failure would still be in
  // force for later tests in the same process.
  void TearDown() override { com::testing::ClearFailures(); }
};

TEST_F(InjectedFailure, any_member_fails_with_the_given_error_and_changes_nothing) {
  ComPtr<IVxProject> project = NewProject();
  ComPtr<IVxElementType> pipe;
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->CreateElementType(
                      "Pipe", kVxLink, nullptr, VARIANT_TRUE, pipe.ReleaseAndGetAddressOf()));
  // HRESULT is a signed 32-bit type and this literal has its top bit set, which marks a failure,
  // hence the explicit cast.
  const HRESULT refused = static_cast<HRESULT>(0x800A0FA1u);
  // Failures are planned by "Interface.Member" name. The fourth argument limits how many calls
  // fail: -1 means no limit, so this one lasts until ClearFailures.
  com::testing::FailCall("IVxElementType.SetEffect", refused, 1, -1, "SetEffect refused");
  EXPECT_EQ(refused, pipe->SetEffect(1000, com::Variant(int32_t{1})));
  EXPECT_EQ("SetEffect refused", LastErrorDescription());
  // Starts true, so false proves that the refused call stored nothing. IsEffectSet itself works
  // because only the named member was made to fail.
  VARIANT_BOOL set = VARIANT_TRUE;
  ASSERT_EQ(S_OK, pipe->IsEffectSet(1000, &set));
  EXPECT_EQ(VARIANT_FALSE, set);
  // It goes on failing until cleared.
  EXPECT_EQ(refused, pipe->SetEffect(1000, com::Variant(int32_t{1})));
  com::testing::ClearFailures();
  EXPECT_EQ(S_OK, pipe->SetEffect(1000, com::Variant(int32_t{1})));
}

TEST_F(InjectedFailure, a_counted_failure_passes_after_its_count) {
  ComPtr<IVxProject> project = NewProject();
  // A limit of 1: the first call fails and the next one goes through.
  com::testing::FailCall("IVxProjectEdit.CreateFlagModel", E_ACCESSDENIED, 1, 1, "no");
  auto edit = project.As<IVxProjectEdit>();
  EXPECT_EQ(E_ACCESSDENIED, edit->CreateFlagModel("Valve", nullptr));
  // Uses the same name on purpose. Had the refused call created the model after all, this one
  // would fail because the name is taken.
  EXPECT_EQ(S_OK, edit->CreateFlagModel("Valve", nullptr));
}

TEST_F(InjectedFailure, reaches_members_of_every_kind_of_object) {
  ComPtr<IVxProject> project = NewProject();
  auto edit = project.As<IVxProjectEdit>();
  ComPtr<IVxElementType> pipe;
  ASSERT_EQ(S_OK, edit->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_TRUE,
                                          pipe.ReleaseAndGetAddressOf()));
  ComPtr<IVxProperty> property;
  ASSERT_EQ(S_OK, pipe->CreateProperty("Status", kVxDiscreteProperty, 1, 0,
                                       property.ReleaseAndGetAddressOf()));
  // The failures are planned only after the project, element type and property exist, so that the
  // setup is not disturbed. They are in force side by side, and planning one does not replace
  // another.
  for (const char* member :
       {"IVxProject.GetElementType", "IVxObjectType.Name", "IVxElementType.Properties",
        "IVxProperty.Name", "IVxPropertyList.Count"}) {
    com::testing::FailCall(member, E_FAIL, 1, -1, "refused");
  }
  ComPtr<IVxElementType> found;
  EXPECT_EQ(E_FAIL, project->GetElementType("Pipe", found.ReleaseAndGetAddressOf()));
  com::Bstr name;
  // Name is called on an element type but was planned as "IVxObjectType.Name": the key uses that
  // interface's name, not the type of the pointer in hand.
  EXPECT_EQ(E_FAIL, pipe->Name(&name));
  EXPECT_EQ(E_FAIL, property->Name(&name));
  ComPtr<IVxPropertyList> list;
  EXPECT_EQ(E_FAIL, pipe->Properties(list.ReleaseAndGetAddressOf()));
}

}  // namespace

namespace {

TEST(ValueClasses, are_created_by_class_identifier_with_their_interface) {
  // One row for each class: the label for messages, the class to create and the interface to ask
  // it for.
  struct Class {
    const char* name;
    CLSID clsid;
    IID iid;
  };
  const std::vector<Class> classes = {
      {"VxFieldNameList", schematic::kClsidVxFieldNameList, IVxFieldNameList::kIid},
      {"VxFieldName", schematic::kClsidVxFieldName, IVxFieldName::kIid},
      {"VxQueryParameters", schematic::kClsidVxQueryParameters, IVxQueryParameters::kIid},
      {"VxQueryParameter", schematic::kClsidVxQueryParameter, IVxQueryParameter::kIid},
      {"VxValueList", schematic::kClsidVxValueList, IVxValueList::kIid},
      {"VxElementTypeSet", schematic::kClsidVxElementTypeSet, IVxElementTypeSet::kIid},
      {"VxDiagramTypeSet", schematic::kClsidVxDiagramTypeSet, IVxDiagramTypeSet::kIid},
      {"VxSubSymbolList", schematic::kClsidVxSubSymbolList, IVxSubSymbolList::kIid},
      {"VxUserData", schematic::kClsidVxUserData, IVxUserData::kIid},
      {"VxAttributeList", schematic::kClsidVxAttributeList, IVxAttributeList::kIid},
  };
  for (const Class& c : classes) {
    ComPtr<IUnknown> object;
    // Calls CoCreateInstance directly because the interface to ask for changes from row to row.
    // The IUnknown pointer only holds the reference so that it is released.
    EXPECT_EQ(S_OK, CoCreateInstance(c.clsid, nullptr, CLSCTX_INPROC_SERVER, c.iid,
                                     object.ReleaseAndGetVoidAddress()))
        << c.name;
  }
}

TEST(ValueClasses, lists_count_from_one_and_refuse_other_positions) {
  ComPtr<IVxElementTypeSet> set;
  // The set is created on its own, without a project, and still accepts an element type that
  // belongs to one.
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxElementTypeSet, &set));
  ComPtr<IVxProject> project = NewProject();
  ComPtr<IVxElementType> pipe;
  ASSERT_EQ(S_OK, project.As<IVxProjectEdit>()->CreateElementType(
                      "Pipe", kVxLink, nullptr, VARIANT_FALSE, pipe.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, set->Add(pipe.Get()));
  ComPtr<IVxElementType> item;
  EXPECT_EQ(S_OK, set->Item(1, item.ReleaseAndGetAddressOf()));
  // The same pointer must come back: the set refers to the element type and does not copy it.
  EXPECT_EQ(pipe.Get(), item.Get());
  // Valid positions run from 1 to the count. With one item, 0 lies below the range and 2 above it.
  EXPECT_EQ(E_INVALIDARG, set->Item(0, item.ReleaseAndGetAddressOf()));
  EXPECT_EQ(E_INVALIDARG, set->Item(2, item.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, set->Remove(1));
  LONG count = -1;
  ASSERT_EQ(S_OK, set->Count(&count));
  EXPECT_EQ(0, count);
  // The project's own list is a snapshot: adding to it changes the project not.
  ComPtr<IVxElementTypeSet> all;
  ASSERT_EQ(S_OK, project->ElementTypes(all.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, all->Add(pipe.Get()));
  // Fetches the list again after the first copy grew. If that copy were the project's own list,
  // the count here would be 2.
  ASSERT_EQ(S_OK, project->ElementTypes(all.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, all->Count(&count));
  EXPECT_EQ(1, count);
}

}  // namespace
