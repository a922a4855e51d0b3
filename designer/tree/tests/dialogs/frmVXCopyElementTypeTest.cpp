/*
 * Plays scripted user actions on the dialog that copies an element type and compares the new type
 * with its source. Source builds a richly filled type and stores it in toCopy_, along with the
 * objects that the copy is expected to share; Copy or OpenOn then hands that type to the dialog
 * and plays the actions. The tests cover the parents offered, refused names, the smaller copy made
 * of a plain type, the full copy made of a group, and the rollback after a failure. Shared objects
 * are checked by identity, the rest by value or count.
 */
#include "dialogs/frmVXCopyElementType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "schematic/Classes.h"
#include "tree/testing/DialogTest.h"
#include "ui/Node.h"
#include "ui/testing/ItemTexts.h"

namespace designer::testing {
namespace frmVXCopyElementTypeTestFile {

using ui::act::Click;
using ui::act::Type;

// Wraps a check on the concrete dialog as a form action. The cast is unchecked, so the action may
// be played on this dialog only. The check itself is copied into the action, but whatever it
// captures by reference must outlive the run.
ui::FormAction CheckCopyElementType(std::function<void(frmVXCopyElementType&)> check) {
  return [check](ui::Form& form) { check(static_cast<frmVXCopyElementType&>(form)); };
}

// toCopy_ must be set before the dialog is opened. Source does this itself; tests that build a
// simpler type assign it by hand.
class CopyElementTypeTest : public DialogTest<frmVXCopyElementType> {
 protected:
  com::ComPtr<IVxElementType> Find(const char* name) {
    com::ComPtr<IVxElementType> found;
    EXPECT_TRUE(SUCCEEDED(
        Start::Program().g_oProject->GetElementType(name, found.ReleaseAndGetAddressOf())));
    return found;
  }
  // Counts the whole project, which lets a test show that a refused name added nothing.
  LONG ElementTypeCount() {
    com::ComPtr<IVxElementTypeSet> all;
    EXPECT_EQ(Start::Program().g_oProject->ElementTypes(all.ReleaseAndGetAddressOf()), S_OK);
    LONG count = 0;
    all->Count(&count);
    return count;
  }
  // Builds a list with one field name. Callers keep the returned pointer, because the tests later
  // ask whether the copy holds this very list.
  static com::ComPtr<IVxFieldNameList> Fields(const char* name) {
    com::ComPtr<IVxFieldNameList> list;
    EXPECT_EQ(com::CreateObject(schematic::kClsidVxFieldNameList, &list), S_OK);
    com::ComPtr<IVxFieldName> field;
    EXPECT_EQ(com::CreateObject(schematic::kClsidVxFieldName, &field), S_OK);
    field->SetName(name);
    list->Add(field.Get());
    return list;
  }
  static com::ComPtr<IVxAttribute> AttributeOf(IVxObjectType* type, const char* name) {
    com::ComPtr<IVxAttribute> found;
    type->FindAttribute(name, found.ReleaseAndGetAddressOf());
    return found;
  }
  // Reads the list from position 1 up to and including the count, keeping its order, so comparing
  // the result with a vector also checks the order of the attributes.
  static std::vector<std::string> AttributeNames(IVxObjectType* type) {
    com::ComPtr<IVxAttributeList> list;
    EXPECT_EQ(type->Attributes(list.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::string> names;
    LONG count = 0;
    list->Count(&count);
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxAttribute> attribute;
      list->Item(i, attribute.ReleaseAndGetAddressOf());
      com::Bstr name;
      attribute->Name(&name);
      names.push_back(name.str());
    }
    return names;
  }
  template <class List>
  static LONG CountOf(List* list) {
    // No valid count is -1, so a Count that writes nothing cannot pass for an empty list.
    LONG count = -1;
    EXPECT_EQ(list->Count(&count), S_OK);
    return count;
  }
  static bool IsSet(IVxElementType* type, LONG code) {
    VARIANT_BOOL set = VARIANT_FALSE;
    EXPECT_EQ(type->IsEffectSet(code, &set), S_OK);
    // Compared with VARIANT_FALSE because VARIANT_TRUE is -1, not 1.
    return set != VARIANT_FALSE;
  }

  // A source with a formatted attribute first, two field attributes and data settings; as a
  // group also an effect, a direct and a discrete property, user data and both models.
  com::ComPtr<IVxElementType> Source(const char* name, bool group) {
    auto source = ElementType(name, kVxLink, group);
    // The order of these three attributes matters. LABEL refers to DIAM, which is made after it,
    // and the failure test relies on DIAM being the second one created.
    auto label = Attribute(source.Get(), "LABEL", kVxFormattedAttribute);
    auto diam = Attribute(source.Get(), "DIAM", kVxFieldAttribute);
    Attribute(source.Get(), "OWNER_ID", kVxFieldAttribute);
    EXPECT_EQ(label.As<IVxFormattedAttribute>()->SetFormat("D=#1"), S_OK);
    EXPECT_EQ(com::CreateObject(schematic::kClsidVxAttributeList, &labelParameters_), S_OK);
    labelParameters_->Add(diam.Get());
    EXPECT_EQ(label.As<IVxFormattedAttribute>()->SetParameters(labelParameters_.Get()), S_OK);
    diamFields_ = Fields("DIAMETER");
    EXPECT_EQ(diam.As<IVxFieldAttribute>()->SetFieldNames(diamFields_.Get()), S_OK);
    identifier_ = Fields("OBJECTID");
    EXPECT_EQ(source->SetIdentifierFields(identifier_.Get()), S_OK);
    EXPECT_EQ(edit_->CreateDataSource("DS1", dataSource_.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(source->SetDataSource(dataSource_.Get()), S_OK);
    EXPECT_EQ(source->SetQuery("SELECT * FROM MAINS"), S_OK);

    // These settings are made whatever the group flag says. A plain source therefore has them too,
    // and their absence from its copy shows that the dialog left them out.
    EXPECT_EQ(source->SetEffect(1006, com::Variant(int32_t{255})), S_OK);
    // Set on the source like 1006, yet expected to be missing from the copy.
    EXPECT_EQ(source->SetEffect(1013, com::Variant(int32_t{2})), S_OK);
    com::ComPtr<IVxProperty> direct, discrete;
    // The 2 and the 1010 are read back from the copy in the group test, as effect 1048 and as the
    // effect code. The discrete property below uses 3, so the two cannot be mixed up unnoticed.
    EXPECT_EQ(
        source->CreateProperty("D", kVxDirectProperty, 2, 1010, direct.ReleaseAndGetAddressOf()),
        S_OK);
    EXPECT_EQ(
        source->CreateProperty("P", kVxDiscreteProperty, 3, 0, discrete.ReleaseAndGetAddressOf()),
        S_OK);
    com::ComPtr<IVxDiscreteFilter> filter;
    EXPECT_EQ(discrete.As<IVxDiscreteProperty>()->CreateDiscreteFilter(
                  1, "Cast", com::Variant("CI"), filter.ReleaseAndGetAddressOf()),
              S_OK);
    // The tie is made by attribute name. On the copy it must lead to the copy's own DIAM, not to
    // this one.
    EXPECT_EQ(source->AssociateProperty(discrete.Get(), "DIAM"), S_OK);
    EXPECT_EQ(com::CreateObject(schematic::kClsidVxUserData, &owner_), S_OK);
    owner_->SetName("Owner");
    EXPECT_EQ(source->AssociateUserData(owner_.Get(), "OWNER_ID"), S_OK);
    EXPECT_EQ(edit_->CreateFlagModel("FM", flagModel_.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(source->AddFlagModel(flagModel_.Get(), 2056), S_OK);
    EXPECT_EQ(edit_->CreatePatternModel("PM", kVxSymbolPatternModel, "",
                                        patternModel_.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(source->AddPatternModel(patternModel_.Get()), S_OK);
    // Lets a test call Copy straight after Source without keeping the returned pointer.
    toCopy_ = source;
    return source;
  }
  // The further actions run after OK, so they suit attempts that leave the dialog open, such as a
  // refused name or a failed copy.
  frmVXCopyElementType& Copy(const std::string& name, std::vector<ui::FormAction> after = {}) {
    std::vector<ui::FormAction> actions = {Type("m_textName", name), Click("m_btnOK")};
    actions.insert(actions.end(), after.begin(), after.end());
    return OpenOn(actions);
  }
  // Opens the dialog on toCopy_: every unload lets the source go.
  frmVXCopyElementType& OpenOn(const std::vector<ui::FormAction>& actions) {
    Instance().SetElementTypeToCopy(toCopy_.Get());
    return Open(actions);
  }

  com::ComPtr<IVxElementType> toCopy_;
  com::ComPtr<IVxAttributeList> labelParameters_;
  com::ComPtr<IVxFieldNameList> diamFields_;
  com::ComPtr<IVxFieldNameList> identifier_;
  com::ComPtr<IVxDataSource> dataSource_;
  com::ComPtr<IVxUserData> owner_;
  com::ComPtr<IVxFlagModel> flagModel_;
  com::ComPtr<IVxPatternModel> patternModel_;
};

// Mains and Pipes are links and are both offered, although only Mains is a group. Valve is a node
// and is left out. The source appears among its own possible parents, and a blank entry ends the
// list.
TEST_F(CopyElementTypeTest, the_parents_offered_are_the_types_of_the_sources_kind) {
  auto mains = ElementType("Mains", kVxLink, true);
  ElementType("Valve", kVxNode);
  ElementType("Pipes", kVxLink);
  toCopy_ = mains;
  OpenOn({CheckCopyElementType([](frmVXCopyElementType& dialog) {
            EXPECT_EQ(dialog.Caption(), "Copy Element Type");
            EXPECT_EQ(dialog.HelpContextID(), 1350);
            EXPECT_EQ(dialog.Width(), 6975);
            EXPECT_EQ(dialog.Height(), 2175);
            EXPECT_EQ(dialog.m_labelParentName.Caption(), "Parent Element Type");
            EXPECT_EQ(ui::testing::ItemTexts(dialog.m_comboParentName),
                      (std::vector<std::string>{"Mains", "Pipes", ""}));
            EXPECT_EQ(dialog.m_comboParentName.ListIndex(), -1);
            // OK is enabled before any name is typed; a missing name is refused only when OK is
            // pressed.
            EXPECT_TRUE(dialog.m_btnOK.Enabled());
          }),
          Click("m_btnCancel")});
}

// Covers two kinds of refusal: names rejected with a message after OK, and names that disable OK.
// The last name is written as two adjacent literals because B is a hex digit and would otherwise
// be read as part of the escape before it.
TEST_F(CopyElementTypeTest, refused_names_keep_the_dialog_open) {
  auto mains = ElementType("Mains", kVxLink, true);
  toCopy_ = mains;
  // What is typed, the text expected in the box after the refusal, and the message. Surrounding
  // blanks are trimmed first: " fdefaultlinkgroup " comes back without them, and the message
  // quotes the trimmed form.
  struct Case {
    const char* typed;
    const char* writtenBack;
    const char* message;
  };
  const Case cases[] = {
      {"   ", "", "The element type must have a name"},
      {" fdefaultlinkgroup ", "fdefaultlinkgroup",
       "Element type name 'fdefaultlinkgroup' is reserved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The records last across rounds, so without clearing them the second round would find two
    // boxes instead of one.
    ui::Records().messageBoxes.clear();
    Copy(c.typed, {CheckCopyElementType([&](frmVXCopyElementType& dialog) {
                     EXPECT_TRUE(dialog.IsLoaded());
                     EXPECT_EQ(dialog.m_textName.Text(), c.writtenBack);
                   }),
                   Click("m_btnCancel")});
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].prompt, c.message);
    EXPECT_EQ(Boxes()[0].title, "Try again");
    // The one type is Mains, so the refused name created nothing.
    EXPECT_EQ(ElementTypeCount(), 1);
  }
  // Names the dataset refuses never reach OK.
  OpenOn({Type("m_textName",
               "A\xE3\x80\x80"
               "B"),
          CheckCopyElementType(
              [](frmVXCopyElementType& dialog) { EXPECT_FALSE(dialog.m_btnOK.Enabled()); }),
          CheckCopyElementType([](frmVXCopyElementType& dialog) {
            // An empty name still reaches its refusal.
            dialog.m_textName.SetText("");
            // Clearing the text enables OK again after the rejected name had disabled it.
            EXPECT_TRUE(dialog.m_btnOK.Enabled());
          }),
          Click("m_btnCancel")});
}

TEST_F(CopyElementTypeTest, a_plain_type_copies_attributes_and_data_settings_only) {
  auto source = Source("Mains", false);
  Copy("Laterals");
  auto copy = Find("Laterals");
  ASSERT_TRUE(copy);
  // Starts as true, so the expected false has to come from the call.
  VARIANT_BOOL group = VARIANT_TRUE;
  copy->IsElementGroup(&group);
  EXPECT_EQ(group, VARIANT_FALSE);
  EXPECT_EQ(AttributeNames(copy.Get()), (std::vector<std::string>{"LABEL", "DIAM", "OWNER_ID"}));
  com::ComPtr<IVxFieldNameList> identifier;
  copy->IdentifierFields(identifier.ReleaseAndGetAddressOf());
  // The copy points to the same identifier list and, below, the same data source as its source;
  // neither is duplicated.
  EXPECT_TRUE(com::IsSameObject(identifier.Get(), identifier_.Get()));
  com::ComPtr<IVxDataSource> dataSource;
  copy->DataSource(dataSource.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(dataSource.Get(), dataSource_.Get()));
  com::Bstr query;
  copy->Query(&query);
  EXPECT_EQ(query.str(), "SELECT * FROM MAINS");
  // The source does have effect 1006, so this shows that it was left behind.
  EXPECT_FALSE(IsSet(copy.Get(), 1006));
  com::ComPtr<IVxPropertyList> properties;
  copy->Properties(properties.ReleaseAndGetAddressOf());
  EXPECT_EQ(CountOf(properties.Get()), 0);
  com::ComPtr<IVxUserDataList> userData;
  copy->AssociatedUserDatas("", userData.ReleaseAndGetAddressOf());
  EXPECT_EQ(CountOf(userData.Get()), 0);
  com::ComPtr<IVxFlagModelList> flagModels;
  copy->FlagModels(flagModels.ReleaseAndGetAddressOf());
  EXPECT_EQ(CountOf(flagModels.Get()), 0);
  com::ComPtr<IVxPatternModelList> patternModels;
  copy->PatternModels(patternModels.ReleaseAndGetAddressOf());
  EXPECT_EQ(CountOf(patternModels.Get()), 0);
}

// The group copy has to bring over everything that the plain copy leaves out, except effect 1013.
TEST_F(CopyElementTypeTest, a_group_copies_effects_properties_user_data_and_models) {
  auto source = Source("Mains", true);
  auto parent = ElementType("Trunks", kVxLink, true);
  frmVXCopyElementType& dialog = OpenOn({CheckCopyElementType([](frmVXCopyElementType& dialog) {
                                           // With Mains at 0 and Trunks at 1, this picks Trunks, a
                                           // parent other than the source.
                                           dialog.m_comboParentName.UserSelect(1);
                                         }),
                                         Type("m_textName", "Laterals"), Click("m_btnOK")});
  EXPECT_FALSE(dialog.IsLoaded());
  EXPECT_TRUE(Boxes().empty());
  auto copy = Find("Laterals");
  ASSERT_TRUE(copy);
  com::ComPtr<IVxElementType> copyParent;
  copy->Parent(copyParent.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(copyParent.Get(), parent.Get()));

  // The formatted attribute stood first: its parameters name an attribute made after it.
  auto label = AttributeOf(copy.Get(), "LABEL").As<IVxFormattedAttribute>();
  com::Bstr format;
  label->Format(&format);
  EXPECT_EQ(format.str(), "D=#1");
  com::ComPtr<IVxAttributeList> parameters;
  label->Parameters(parameters.ReleaseAndGetAddressOf());
  // The copy holds the same parameter list object as the source, not a rebuilt one.
  EXPECT_TRUE(com::IsSameObject(parameters.Get(), labelParameters_.Get()));
  com::ComPtr<IVxFieldNameList> fields;
  AttributeOf(copy.Get(), "DIAM")
      .As<IVxFieldAttribute>()
      ->FieldNames(fields.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(fields.Get(), diamFields_.Get()));

  // Effects: only those set on the source, never the text precision.
  struct EffectRow {
    LONG code;
    bool copied;
  };
  // 1006 is set and copied, 1013 is set but not copied, and 1022 was never set on the source. The
  // code is printed on failure to show which row broke.
  for (const EffectRow row :
       {EffectRow{1006, true}, EffectRow{1013, false}, EffectRow{1022, false}}) {
    EXPECT_EQ(IsSet(copy.Get(), row.code), row.copied) << row.code;
  }

  com::ComPtr<IVxProperty> direct, discrete;
  copy->GetProperty("D", direct.ReleaseAndGetAddressOf());
  copy->GetProperty("P", discrete.ReleaseAndGetAddressOf());
  // Both pointers are used below without further checks, so the test has to stop here if either
  // property is missing.
  ASSERT_TRUE(direct && discrete);
  LONG kind = 0, effect = 0;
  direct->Kind(&kind);
  EXPECT_EQ(kind, kVxDirectProperty);
  ASSERT_EQ(direct.As<IVxTypedProperty>()->EffectCode(&effect), S_OK);
  EXPECT_EQ(effect, 1010);
  com::Variant valueType;
  direct->GetEffect(1048, &valueType);
  EXPECT_EQ(com::ToInt32(valueType), 2);
  discrete->Kind(&kind);
  EXPECT_EQ(kind, kVxDiscreteProperty);
  // The variant is reused, but a stale 2 from the first property could not pass as the 3 expected
  // here.
  discrete->GetEffect(1048, &valueType);
  EXPECT_EQ(com::ToInt32(valueType), 3);
  com::ComPtr<IVxFilterList> filters;
  discrete.As<IVxDiscreteProperty>()->Filters(filters.ReleaseAndGetAddressOf());
  EXPECT_EQ(CountOf(filters.Get()), 1);
  com::ComPtr<IVxAttribute> tie;
  copy->GetPropertyAttribute("P", tie.ReleaseAndGetAddressOf());
  ASSERT_TRUE(tie);
  // Compared with the copy's own DIAM: a tie still leading to the source's attribute would fail.
  EXPECT_TRUE(com::IsSameObject(tie.Get(), AttributeOf(copy.Get(), "DIAM").Get()));

  com::ComPtr<IVxUserDataList> userData;
  copy->AssociatedUserDatas("OWNER_ID", userData.ReleaseAndGetAddressOf());
  ASSERT_EQ(CountOf(userData.Get()), 1);
  com::ComPtr<IVxUserData> item;
  userData->Item(1, item.ReleaseAndGetAddressOf());
  // User data and both models are shared with the source, so the copy must return the same
  // objects.
  EXPECT_TRUE(com::IsSameObject(item.Get(), owner_.Get()));
  com::ComPtr<IVxFlagModel> flagModel;
  copy->GetFlagModel("FM", flagModel.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(flagModel.Get(), flagModel_.Get()));
  com::ComPtr<IVxPatternModel> patternModel;
  copy->GetPatternModel("PM", patternModel.ReleaseAndGetAddressOf());
  EXPECT_TRUE(com::IsSameObject(patternModel.Get(), patternModel_.Get()));

  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
  // After a successful copy the editor stands on the tree node of the new type.
  EXPECT_EQ(Editor().CurrentNode(), Tree().GetElementTypeNode("Laterals"));
}

TEST_F(CopyElementTypeTest, a_failing_copy_takes_the_new_type_back) {
  // Runs before the failure is armed, so the three attributes created here are not counted.
  Source("Mains", true);
  // The second attribute cannot be made: the copy goes, the dialog stays for another try.
  com::testing::FailCall("IVxObjectType.CreateAttribute", E_FAIL, 2, 1, "No attribute");
  Copy("Laterals", {[this](ui::Form& form) {
                      EXPECT_TRUE(form.IsLoaded());
                      ASSERT_EQ(Boxes().size(), 1u);
                      EXPECT_EQ(Boxes()[0].prompt, "No attribute");
                      EXPECT_EQ(Boxes()[0].title, "Unable to copy");
                      // LABEL had already been made on the new type when DIAM failed, so the whole
                      // type has to be removed, not just the last step.
                      EXPECT_FALSE(Find("Laterals"));
                      EXPECT_FALSE(Start::Program().g_oVXO->Modified());
                    },
                    Click("m_btnOK")});
  // Still the box from the first attempt: the second OK raised none.
  EXPECT_EQ(Boxes().size(), 1u);
  auto copy = Find("Laterals");
  ASSERT_TRUE(copy);
  // Each name appears once, so nothing from the failed attempt was left to be doubled by the
  // second.
  EXPECT_EQ(AttributeNames(copy.Get()), (std::vector<std::string>{"LABEL", "DIAM", "OWNER_ID"}));
  EXPECT_TRUE(Start::Program().g_oVXO->Modified());
}

}  // namespace frmVXCopyElementTypeTestFile
}  // namespace designer::testing
