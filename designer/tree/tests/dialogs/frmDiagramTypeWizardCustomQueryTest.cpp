/*
 * Drives the diagram type wizard the way a user would and checks that its controls and the type it
 * edits stay in step, mostly on the Custom Query tab. A test builds a diagram type, opens the
 * wizard over it and compares what the controls show with wizard.DiagramType(), a working copy
 * separate from the given type. Dialogs opened from the wizard are answered by actions on the
 * ui::Script() queue, so an answer has to be queued before the click that needs it. Some follow-up
 * steps start after the event handler has returned, and the tests pump messages before looking for
 * their effects. A property page registered by the fixture stands in for the standard builder
 * pages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ComponentCategories.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "editors/frmVXDataSource.h"
#include "editors/frmVXIDEditor.h"
#include "editors/frmVXQuery.h"
#include "frmDiagramTypeWizardFixture.h"
#include "gdb/Database.h"
#include "grid/PlexisUtilBindings.h"
#include "schematic/AttributeInterfaces.h"
#include "ui/PropertySheet.h"
#include "ui/ScriptedActions.h"
#include "win/testing/ScopedTempDir.h"

namespace designer::testing {
namespace frmDiagramTypeWizardCustomQueryTestFile {

using Texts = std::vector<std::string>;

// A builder page for the geometric network builder only; accepting it switches on automatic
// element type creation in the builder it was shown for.
class GeometricNetworkOnlyPage : public com::ComObject<IComPropertyPage> {
 public:
  // SetUp files the page under the builder page category by this id and TearDown revokes the class
  // by it, so both must keep using the same constant.
  static constexpr GUID kClsid = com::GuidLiteral("{4C2B7E10-8A3D-4F61-9B25-D07E1A6C3F48}");
  static constexpr const char* kProgId = "ovraTest.GeometricNetworkOnlyPage.1";
  // The object the page was last applied to.
  static inline com::ComPtr<IUnknown> applied;

  HRESULT Title(com::Bstr* title) override {
    *title = com::Bstr("Network");
    return S_OK;
  }
  // Decides by the class id of the builder, not by its interface: the first object (the index
  // starts at 1) must be an IVxBuilder whose id text equals kGeometricNetworkBuilder. A missing
  // object, another interface or a failing ClassID answers VARIANT_FALSE with S_OK, so a page that
  // does not fit is a normal result and not an error.
  HRESULT Applies(IObjectSet* objects, VARIANT_BOOL* applies) override {
    com::ComPtr<IUnknown> object;
    auto builder = SUCCEEDED(objects->Item(1, object.ReleaseAndGetAddressOf()))
                       ? object.As<IVxBuilder>()
                       : nullptr;
    com::ComPtr<IClassIdentifier> clsid;
    const bool network =
        builder && SUCCEEDED(builder->ClassID(clsid.ReleaseAndGetAddressOf())) &&
        PlexisUtil::ClassIdText(clsid.Get()) == PlexisUtil::kGeometricNetworkBuilder;
    *applies = network ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // The page offers no editable fields: the set is null while the call still succeeds, and Apply
  // accordingly ignores its property set argument.
  HRESULT Fields(IObjectSet*, IPropertySet** fields) override {
    *fields = nullptr;
    return S_OK;
  }
  // Keeps the builder in the static before changing it, so that a test can later ask this very
  // object for its property set and compare it with the one the wizard's type reports. The setting
  // is written straight into the builder's own set.
  HRESULT Apply(IObjectSet* objects, IPropertySet*) override {
    if (HRESULT hr = objects->Item(1, applied.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    com::ComPtr<IPropertySet> settings;
    if (HRESULT hr =
            applied.As<IVxDiagramTypeBuilder>()->PropertySet(settings.ReleaseAndGetAddressOf());
        FAILED(hr)) {
      return hr;
    }
    return settings->SetValue("AutoCreateElementTypes", com::Variant(true));
  }
};

// Replaces the standard builder pages with the test page for the length of one test and adds
// helpers that set up a filtered type, press toolbar buttons and answer the identifier editor.
class frmDiagramTypeWizardCustomQueryTest : public frmDiagramTypeWizardTest {
 protected:
  // The base set-up runs first. The page's class is registered before its category entry, and
  // TearDown undoes the class before the base cleans up.
  void SetUp() override {
    frmDiagramTypeWizardTest::SetUp();
    // The test page is the only builder page.
    com::ComPtr<ICatRegister> categories;
    ASSERT_EQ(com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories), S_OK);
    // With the two standard pages still in the category, the properties button could be enabled by
    // one of them, and a test could not tell whether the test page applied.
    for (const CLSID& page :
         {schematic::kClsidBuilderGeneralPage, schematic::kClsidBuilderElementTypesPage}) {
      ASSERT_EQ(categories->UnRegisterClassImplCategories(page, 1, &schematic::kCatidBuilderPages),
                S_OK);
    }
    com::RegisterClass(com::ClassInfoOf<GeometricNetworkOnlyPage>());
    ASSERT_EQ(categories->RegisterClassImplCategories(GeometricNetworkOnlyPage::kClsid, 1,
                                                      &schematic::kCatidBuilderPages),
              S_OK);
  }
  void TearDown() override {
    com::RevokeClass(GeometricNetworkOnlyPage::kClsid);
    // The pointer is static and would outlive the test: without the reset it would keep a builder
    // alive past the base tear-down and let the next test see an applied page that it never
    // applied.
    GeometricNetworkOnlyPage::applied.Reset();
    frmDiagramTypeWizardTest::TearDown();
  }

  // Adds the source to the project through edit_. The wizard's list of data sources shows it even
  // when no diagram type uses it.
  com::ComPtr<IVxDataSource> Source(const char* name) {
    com::ComPtr<IVxDataSource> made;
    EXPECT_EQ(edit_->CreateDataSource(name, made.ReleaseAndGetAddressOf()), S_OK);
    return made;
  }
  // Having no source is a success with a null pointer, so callers test the returned pointer and
  // the check here covers just the call itself.
  static com::ComPtr<IVxDataSource> SourceOf(IVxObjectType* objectType) {
    com::ComPtr<IVxDataSource> source;
    EXPECT_TRUE(SUCCEEDED(objectType->DataSource(source.ReleaseAndGetAddressOf())));
    return source;
  }
  static std::string QueryOf(IVxObjectType* objectType) {
    com::Bstr query;
    EXPECT_EQ(objectType->Query(&query), S_OK);
    return query.str();
  }
  // "Net" with the custom builder, filtering `source` by `query` with the identifier fields
  // `fields`, and the filter attribute "Zone" on field "Z".
  com::ComPtr<IVxDiagramType> Filtered(IVxDataSource* source, const char* query,
                                       const Texts& fields = {"A", "B"}) {
    // Passing nullptr as source, an empty query or an empty field list gives the partly set up
    // types that several tests start from; "Zone" is created in those cases too.
    auto made = DiagramTypeOf("Net", PlexisUtil::kStandardBuilder);
    EXPECT_EQ(made->SetDataSource(source), S_OK);
    EXPECT_EQ(made->SetQuery(query), S_OK);
    SetIdentifiers(made.Get(), fields);
    com::ComPtr<IVxAttribute> zone;
    EXPECT_EQ(made->CreateAttribute("Zone", kVxFieldAttribute, zone.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(
        zone.As<IVxFieldAttribute>()->SetFieldNames(PlexisUtil::NewFieldNameList({"Z"}).Get()),
        S_OK);
    return made;
  }

  // Clicks only when another tab is in front, so a test can call it whichever tab the wizard
  // opened on. The ASSERT leaves this helper alone; the calling test goes on after a failed click.
  static void ShowCustomQueryTab(frmDiagramTypeWizard& wizard) {
    if (wizard.Tabs.Tab() != frmDiagramTypeWizard::kCustomQueryTab) {
      ASSERT_TRUE(wizard.Tabs.UserClickTab(frmDiagramTypeWizard::kCustomQueryTab));
    }
  }
  static ui::ToolbarButton& Button(frmDiagramTypeWizard& wizard, const char* key) {
    return wizard.tbrFilterAttributes.Buttons().Item(key);
  }
  // Goes through the simulated user click, which reports whether the button took it, so pressing a
  // disabled button shows up as a failure that names the key.
  static void Press(frmDiagramTypeWizard& wizard, const char* key) {
    EXPECT_TRUE(wizard.tbrFilterAttributes.UserClickButton(Button(wizard, key))) << key;
  }
  // Returns the names in list order, so comparisons with it also pin the order of the rows.
  static Texts Rows(const frmDiagramTypeWizard& wizard) {
    Texts rows;
    for (const auto& row : wizard.lvwFilterAttributes.Items()) rows.push_back(row->Text());
    return rows;
  }
  static ui::ListItem& FilterRow(frmDiagramTypeWizard& wizard, const std::string& name) {
    ui::ListItem* row = wizard.lvwFilterAttributes.FindItem(name);
    EXPECT_NE(row, nullptr) << name;
    return *row;
  }
  // The next identifier editor stores `fields` (none: cancelled), after `check`.
  static void AnswerIdentifierEditor(const Texts& fields,
                                     std::function<void(frmVXIDEditor&)> check = nullptr) {
    // The action runs when the editor is shown, long after this helper has returned. Fields and
    // check are therefore captured by value; references to the parameters would dangle.
    ui::Script().QueueAction("frmVXIDEditor", [fields, check](ui::Form& shown) {
      auto& editor = dynamic_cast<frmVXIDEditor&>(shown);
      if (check) check(editor);
      // The check has already run here, so a cancelled editor can still be inspected. An empty
      // list always means Cancel, which leaves no way to ask this helper for OK with no fields.
      if (fields.empty()) return ui::act::Click("m_btnCancel")(shown);
      // The editor may open with the fields stored so far. Clearing them first makes the result
      // exactly the given list, for example "Z,Y" turning into "Z" and not into "Z,Y,Z".
      editor.m_listID.Clear();
      for (const std::string& field : fields) editor.m_listID.AddItem(field);
      ui::act::Click("m_btnOK")(shown);
    });
  }
};

// A type offered as its own parent would allow a cycle. Both the given "Net" and the wizard's copy
// of it must be missing from the list, which leaves the empty entry and "Mains".
TEST_F(frmDiagramTypeWizardCustomQueryTest,
       the_parent_list_leaves_out_the_type_and_its_copy_and_the_empty_entry_makes_a_root) {
  auto mains = DiagramType("Mains");
  auto net = DiagramTypeOf("Net", PlexisUtil::kGeometricNetworkBuilder);
  ASSERT_EQ(net->SetParent(mains.Get()), S_OK);
  OpenFor(net.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            EXPECT_EQ(ui::testing::ItemTexts(wizard.cboParentDiagramType), (Texts{"", "Mains"}));
            EXPECT_EQ(wizard.cboParentDiagramType.Text(), "Mains");
            // Entry 0 is the empty one. Choosing it must clear the parent on the working copy, and
            // since a root type is valid, OK stays enabled.
            ASSERT_TRUE(wizard.cboParentDiagramType.UserSelect(0));
            com::ComPtr<IVxDiagramType> parent;
            EXPECT_TRUE(SUCCEEDED(wizard.DiagramType()->Parent(parent.ReleaseAndGetAddressOf())));
            EXPECT_FALSE(parent);
            EXPECT_TRUE(wizard.btnOK.Enabled());
          })});
}

// The test page is the one builder page registered, so the button's state is the answer of its
// Applies: true for the geometric network builder, false for the custom one. A type without a
// builder has nothing to apply to.
TEST_F(frmDiagramTypeWizardCustomQueryTest,
       the_builder_properties_button_needs_a_page_that_applies) {
  struct Case {
    const char* what;
    std::string clsid;
    bool enabled;
  };
  for (const Case& c :
       {Case{"geometric network", PlexisUtil::kGeometricNetworkBuilder, true},
        Case{"custom", PlexisUtil::kStandardBuilder, false}, Case{"no builder", "", false}}) {
    // An empty class id stands for a type that has no builder at all, which is created by a
    // different helper.
    auto given = c.clsid.empty() ? DiagramType("Net") : DiagramTypeOf("Net", c.clsid);
    OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
              EXPECT_EQ(wizard.btnBuilderPropertyPage.Enabled(), c.enabled) << c.what;
            })});
    // The next pass creates another "Net", so this one has to leave the project first. Dropping
    // the default form instance as well makes the next pass start with a fresh wizard.
    EXPECT_EQ(given->Delete(VARIANT_TRUE), S_OK);
    ui::App().DiscardDefaultInstance<frmDiagramTypeWizard>();
  }
  // Working out whether the button is enabled must ask the pages without ever showing a sheet.
  EXPECT_TRUE(ui::Records().propertySheets.empty());
}

// Runs the same steps with OK and with Cancel. The difference between the passes shows that the
// page's setting reaches the type on acceptance only, and that the Associations tab follows the
// setting.
TEST_F(frmDiagramTypeWizardCustomQueryTest,
       accepted_builder_pages_become_the_type_s_settings_and_cancelled_ones_change_nothing) {
  auto node = ElementType("Node", kVxNode);
  for (bool accept : {true, false}) {
    auto given = DiagramTypeOf("Net", PlexisUtil::kGeometricNetworkBuilder, false);
    Associate(given.Get(), node.Get());
    ui::Form* sheetOwner = nullptr;
    std::string caption;
    // Two actions are queued for one sheet. The first just records owner and caption and leaves
    // the sheet open; the second clicks the button that closes it. Swapped, the sheet would be
    // gone before it was read.
    ui::Script().QueueAction("PropertySheet", [&](ui::Form& sheet) {
      sheetOwner = sheet.Owner();
      caption = sheet.Caption();
    });
    ui::Script().QueueAction("PropertySheet", ui::act::Click(accept ? "cmdOK" : "cmdCancel"));
    OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
              // Fixes the state before the click: the tab is enabled while element types are not
              // created automatically, so a change afterwards can be put down to the sheet.
              ASSERT_TRUE(wizard.Tabs.TabEnabled(frmDiagramTypeWizard::kAssociationsTab));
              ASSERT_TRUE(wizard.btnBuilderPropertyPage.UserClick());
              EXPECT_EQ(sheetOwner, &wizard);
              EXPECT_EQ(caption, "Schematic Builder Properties");
              ASSERT_FALSE(ui::Records().propertySheets.empty());
              const ui::PropertySheetRecord& shown = ui::Records().propertySheets.back();
              EXPECT_EQ(shown.categories, (Texts{"{8877568E-4C6F-4F54-8035-7C1E0162BC92}"}));
              EXPECT_TRUE(shown.firstDisplayOption);
              EXPECT_FALSE(shown.secondDisplayOption);
              EXPECT_EQ(shown.owner, wizard.hWnd());
              EXPECT_EQ(shown.accepted, accept);

              auto settings = PlexisUtil::GetBuilderPropertySet(wizard.DiagramType().Get());
              if (accept) {
                ASSERT_TRUE(GeometricNetworkOnlyPage::applied);
                com::ComPtr<IPropertySet> componentSettings;
                ASSERT_EQ(
                    GeometricNetworkOnlyPage::applied.As<IVxDiagramTypeBuilder>()->PropertySet(
                        componentSettings.ReleaseAndGetAddressOf()),
                    S_OK);
                // Identity matters, not equal contents: the type must hold the very property set
                // of the builder that the page was applied to, so that what the page wrote is what
                // the type has.
                EXPECT_TRUE(com::IsSameObject(settings.Get(), componentSettings.Get()));
                EXPECT_FALSE(wizard.Tabs.TabEnabled(frmDiagramTypeWizard::kAssociationsTab));
                // Once element types are created automatically there is nothing to associate by
                // hand, so the check on "Node" goes along with the tab.
                EXPECT_TRUE(Checked(wizard).empty());
              } else {
                // The cancelled sheet must leave the value readable as false, and "Node" must stay
                // checked.
                EXPECT_EQ(PlexisUtil::GetPropertySetValue(settings.Get(), "AutoCreateElementTypes"),
                          com::Variant(false));
                EXPECT_TRUE(wizard.Tabs.TabEnabled(frmDiagramTypeWizard::kAssociationsTab));
                EXPECT_EQ(Checked(wizard), Texts{"Node"});
              }
            })});
    // An empty queue proves that the dialogs expected by the test were really shown; an answer
    // left over would mean that a click opened nothing.
    EXPECT_TRUE(ui::Script().Empty());
    EXPECT_EQ(given->Delete(VARIANT_TRUE), S_OK);
    ui::App().DiscardDefaultInstance<frmDiagramTypeWizard>();
  }
}

// Follows the combo from a listed source to the empty entry and then to a source that was removed
// from the project while the wizard still lists it.
TEST_F(frmDiagramTypeWizardCustomQueryTest,
       the_data_sources_list_the_project_s_and_a_source_gone_from_it_is_refused) {
  auto pipes = Source("Pipes");
  Source("CURRENTDS");
  auto gone = Source("Gone");
  auto given = Filtered(pipes.Get(), "SELECT * FROM T");
  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            ShowCustomQueryTab(wizard);
            // The sources were created as Pipes, CURRENTDS, Gone but are listed by name after an
            // empty first entry. The selections by index below rely on this order.
            EXPECT_EQ(ui::testing::ItemTexts(wizard.cboDataSources),
                      (Texts{"", "CURRENTDS", "Gone", "Pipes"}));
            EXPECT_EQ(wizard.cboDataSources.Text(), "Pipes");
            EXPECT_EQ(wizard.btnEditDataSource.ToolTipText(), "Edit Data Source");
            EXPECT_EQ(wizard.Tabs.TabPicture(1), kGo);

            // The button serves two purposes: with the empty entry selected there is nothing to
            // edit, so its tooltip changes from editing to creating. Taking the source away this
            // way is no error and shows no message.
            ASSERT_TRUE(wizard.cboDataSources.UserSelect(0));
            EXPECT_FALSE(SourceOf(wizard.DiagramType().Get()));
            EXPECT_EQ(wizard.btnEditDataSource.ToolTipText(), "New Data Source");
            EXPECT_TRUE(Boxes().empty());

            // Removed behind the wizard's back: the combo was filled earlier and still has "Gone"
            // as entry 2, so the selection itself succeeds and the wizard has to find out that the
            // source no longer exists.
            ASSERT_EQ(edit_->RemoveDataSource(gone.Get()), S_OK);
            ASSERT_TRUE(wizard.cboDataSources.UserSelect(2));
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_EQ(Boxes()[0].prompt, "Unable to access data source 'Gone'");
            EXPECT_EQ(Boxes()[0].title, "Unable to access");
            EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
            // The refused source must not reach the type. The type still filters but has no
            // source, which turns the tab's picture from go to stop.
            EXPECT_FALSE(SourceOf(wizard.DiagramType().Get()));
            EXPECT_EQ(wizard.Tabs.TabPicture(1), kStop);
          })});
}

// Opens the data source editor twice, first over an existing source and then from the empty entry,
// and checks what the wizard and the project's modified flag make of Cancel and OK.
TEST_F(frmDiagramTypeWizardCustomQueryTest, the_data_source_button_edits_the_selected_source) {
  win::testing::ScopedTempDir dir;
  const std::string mdb = dir.File("network.mdb");
  // The editor is given the path of this file below, so a real database with a table has to exist
  // before the wizard opens.
  gdb::Database::Open(mdb, true)->Execute("CREATE TABLE pipes (id INTEGER PRIMARY KEY);");
  auto pipes = Source("Pipes");
  auto given = Filtered(pipes.Get(), "SELECT * FROM T");
  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            ShowCustomQueryTab(wizard);
            // Cancelled over "Pipes": nothing changes.
            ui::Script().QueueAction("frmVXDataSource", [&](ui::Form& shown) {
              auto& editor = dynamic_cast<frmVXDataSource&>(shown);
              // Both flags are off because the editor is opened from inside the wizard and works
              // for it alone; the wizard takes over the result itself.
              EXPECT_FALSE(editor.RefreshInformation());
              EXPECT_FALSE(editor.SelectInTree());
              EXPECT_TRUE(com::IsSameObject(editor.DataSource().Get(), pipes.Get()));
              EXPECT_EQ(shown.Owner(), &wizard);
              ui::act::Click("m_btnCancel")(shown);
            });
            ASSERT_TRUE(wizard.btnEditDataSource.UserClick());
            EXPECT_EQ(wizard.cboDataSources.Text(), "Pipes");
            // Cancelling must not mark the project as changed. The same flag is expected to be set
            // at the end, when a source has really been added.
            EXPECT_FALSE(Start::Program().g_oVXO->Modified());

            // From the empty entry: a new source, which the type takes.
            ASSERT_TRUE(wizard.cboDataSources.UserSelect(0));
            ui::Script().QueueAction("frmVXDataSource", [&](ui::Form& shown) {
              auto& editor = dynamic_cast<frmVXDataSource&>(shown);
              // No source is handed over when the empty entry is selected, which is what makes the
              // editor create one.
              EXPECT_FALSE(editor.DataSource());
              ASSERT_TRUE(editor.m_textName.UserType("DS3"));
              // The Access file kind.
              ASSERT_TRUE(editor.m_cmbType.UserSelect(2));
              ASSERT_TRUE(editor.m_textFile.UserType(mdb));
              ui::act::Click("m_btnOK")(shown);
            });
            ASSERT_TRUE(wizard.btnEditDataSource.UserClick());
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(wizard.cboDataSources.Text(), "DS3");
            // The combo's text alone would not show that the type was changed, so the name is read
            // back from the source the working copy now holds.
            auto source = SourceOf(wizard.DiagramType().Get());
            ASSERT_TRUE(source);
            com::Bstr name;
            EXPECT_EQ(source->Name(&name), S_OK);
            EXPECT_EQ(name.str(), "DS3");
            EXPECT_TRUE(Start::Program().g_oVXO->Modified());
          })});
  EXPECT_TRUE(ui::Script().Empty());
}

// Walks through the steps in the order the wizard suggests them: choose to filter, write the
// query, then pick the identifier. The focus moves to the button of the step that is still open.
TEST_F(frmDiagramTypeWizardCustomQueryTest,
       the_query_editor_works_on_the_copy_and_hands_on_to_the_identifier_editor) {
  auto pipes = Source("Pipes");
  auto given = Filtered(pipes.Get(), "", {});
  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            ShowCustomQueryTab(wizard);
            // The type has a source but an empty query, so the wizard starts as not filtering.
            // Option 0 switches filtering on and brings "Pipes" back, which leaves the query as
            // the next thing to fill in.
            ASSERT_TRUE(wizard.optFilterData[0].UserClick());
            EXPECT_EQ(wizard.cboDataSources.Text(), "Pipes");
            EXPECT_TRUE(wizard.btnDiagramTypeQueryEditor.HasFocus());

            ui::Script().QueueAction("frmVXQuery", [&](ui::Form& shown) {
              auto& editor = dynamic_cast<frmVXQuery&>(shown);
              // The editor must get the working copy itself. Given the original type, it would
              // change the project's object even if the wizard were cancelled later.
              EXPECT_TRUE(com::IsSameObject(editor.ObjectType(), wizard.DiagramType().Get()));
              EXPECT_EQ(editor.header.lblObjectName.Caption(), "Net");
              EXPECT_FALSE(editor.RefreshInformation());
              EXPECT_EQ(shown.Owner(), &wizard);
              editor.m_textQuery.SetText("SELECT * FROM T");
              ui::act::Click("m_btnOK")(shown);
            });
            bool identifierEditorShown = false;
            // This answer is queued after the query editor's because the dialogs appear in that
            // order. With no fields it cancels, so the identifier is still missing for the steps
            // that follow.
            AnswerIdentifierEditor({}, [&](frmVXIDEditor& editor) {
              identifierEditorShown = true;
              EXPECT_EQ(editor.header.lblObjectName.Caption(), "Net");
              EXPECT_FALSE(editor.RefreshInformation());
              EXPECT_EQ(editor.Owner(), &wizard);
            });
            ASSERT_TRUE(wizard.btnDiagramTypeQueryEditor.UserClick());
            EXPECT_EQ(wizard.txtQueryString.Text(), "SELECT * FROM T");
            // The identifier editor opens once the handler has returned.
            EXPECT_FALSE(identifierEditorShown);
            // Lets the launch timer fire. Before this the flag must still be false, which shows
            // that the second editor is not opened from within the click handler.
            Pump(10);
            EXPECT_TRUE(identifierEditorShown);

            // Cancelled editors change nothing; the identifier is the next step.
            ui::Script().QueueAction("frmVXQuery", ui::act::Click("m_btnCancel"));
            ASSERT_TRUE(wizard.btnDiagramTypeQueryEditor.UserClick());
            // A cancelled query must not start the follow-up editor, so the launch timer stays
            // off. The query is already there and the identifier is not, hence the focus on the
            // identifier button.
            EXPECT_FALSE(wizard.tmrLaunch.Enabled());
            EXPECT_TRUE(wizard.btnQueryIDEditor.HasFocus());

            AnswerIdentifierEditor({"ID"});
            ASSERT_TRUE(wizard.btnQueryIDEditor.UserClick());
            EXPECT_EQ(wizard.txtQueryIdentifier.Text(), "ID");
            EXPECT_EQ(PlexisUtil::GetReferencedFields(wizard.DiagramType().Get()), "ID");
          })});
  EXPECT_TRUE(ui::Script().Empty());
}

// Switching filtering off empties the source, query, identifier and filter attributes on the copy
// as well as in the controls. Switching it on again must restore them from what the wizard
// remembered.
TEST_F(frmDiagramTypeWizardCustomQueryTest,
       not_filtering_clears_the_copy_and_filtering_again_brings_everything_back) {
  auto pipes = Source("Pipes");
  auto given = Filtered(pipes.Get(), "SELECT * FROM T");
  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            ShowCustomQueryTab(wizard);
            // The type is taken once and used on both sides of the switch, so the checks also show
            // that the wizard goes on editing the same object.
            IVxDiagramType* working = wizard.DiagramType().Get();
            EXPECT_TRUE(wizard.optFilterData[0].Value());
            EXPECT_EQ(wizard.txtQueryIdentifier.Text(), "A,B");
            EXPECT_EQ(Rows(wizard), Texts{"Zone"});
            EXPECT_EQ(FilterRow(wizard, "Zone").SubItems(1), "Z");

            // Option 1 means not filtering, option 0 filtering.
            ASSERT_TRUE(wizard.optFilterData[1].UserClick());
            EXPECT_EQ(wizard.cboDataSources.Text(), "");
            EXPECT_EQ(wizard.txtQueryString.Text(), "");
            EXPECT_EQ(wizard.txtQueryIdentifier.Text(), "");
            EXPECT_FALSE(SourceOf(working));
            EXPECT_EQ(QueryOf(working), "");
            com::ComPtr<IVxFieldNameList> fields;
            ASSERT_EQ(working->IdentifierFields(fields.ReleaseAndGetAddressOf()), S_OK);
            // No identifier is an empty list, not a null one. The count starts at -1 so that a
            // call that leaves it untouched cannot pass for zero.
            ASSERT_TRUE(fields);
            LONG count = -1;
            EXPECT_EQ(fields->Count(&count), S_OK);
            EXPECT_EQ(count, 0);
            EXPECT_TRUE(Rows(wizard).empty());
            // Without filtering nothing is required on the tab, so the empty state counts as
            // complete.
            EXPECT_EQ(wizard.Tabs.TabPicture(1), kGo);

            ASSERT_TRUE(wizard.optFilterData[0].UserClick());
            EXPECT_EQ(wizard.cboDataSources.Text(), "Pipes");
            // The source has to be the same object as before, not another one that happens to have
            // its name.
            EXPECT_TRUE(com::IsSameObject(SourceOf(working).Get(), pipes.Get()));
            EXPECT_EQ(QueryOf(working), "SELECT * FROM T");
            EXPECT_EQ(wizard.txtQueryString.Text(), "SELECT * FROM T");
            EXPECT_EQ(PlexisUtil::GetReferencedFields(working), "A,B");
            EXPECT_EQ(wizard.txtQueryIdentifier.Text(), "A,B");
            EXPECT_EQ(Rows(wizard), Texts{"Zone"});
            EXPECT_EQ(wizard.Tabs.TabPicture(1), kGo);
          })});
}

// An empty query is read as not filtering even though a source and the identifier "A" are set. The
// copy is cleared at opening, yet the values are remembered and return when filtering is chosen.
TEST_F(frmDiagramTypeWizardCustomQueryTest, a_set_up_over_an_empty_query_starts_not_filtering) {
  auto pipes = Source("Pipes");
  auto given = Filtered(pipes.Get(), "", {"A"});
  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            IVxDiagramType* working = wizard.DiagramType().Get();
            EXPECT_TRUE(wizard.optFilterData[1].Value());
            EXPECT_FALSE(SourceOf(working));
            EXPECT_EQ(PlexisUtil::GetReferencedFields(working), "");
            // The given type keeps them.
            EXPECT_TRUE(com::IsSameObject(SourceOf(given.Get()).Get(), pipes.Get()));

            ShowCustomQueryTab(wizard);
            ASSERT_TRUE(wizard.optFilterData[0].UserClick());
            EXPECT_TRUE(com::IsSameObject(SourceOf(working).Get(), pipes.Get()));
            EXPECT_EQ(PlexisUtil::GetReferencedFields(working), "A");
          })});
}

// The enabling of the Custom Query tab's controls.
struct WizardQueryEnabling {
  bool sources;
  int32_t comboColor;
  bool query;
  bool identifier;
  bool create;
  bool rowButtons;

  bool operator==(const WizardQueryEnabling&) const = default;
};

// Checks that the members of a group agree and returns one of them for the group: the frame speaks
// for the combo and its button, the query button for the text and the list. A disagreement fails
// here, apart from the comparison with the expected row.
WizardQueryEnabling EnablingOf(frmDiagramTypeWizard& wizard) {
  const bool sources = wizard.frameDataSources.Enabled();
  EXPECT_EQ(wizard.cboDataSources.Enabled(), sources);
  EXPECT_EQ(wizard.btnEditDataSource.Enabled(), sources);
  const bool query = wizard.btnDiagramTypeQueryEditor.Enabled();
  EXPECT_EQ(wizard.txtQueryString.Enabled(), query);
  EXPECT_EQ(wizard.lvwFilterAttributes.Enabled(), query);
  const bool identifier = wizard.btnQueryIDEditor.Enabled();
  EXPECT_EQ(wizard.txtQueryIdentifier.Enabled(), identifier);
  const bool rowButtons = wizard.tbrFilterAttributes.Buttons().Item("IDEditor").Enabled();
  EXPECT_EQ(wizard.tbrFilterAttributes.Buttons().Item("DeleteAttribute").Enabled(), rowButtons);
  // The values are matched to the struct by position. Four of the fields are neighbouring bools,
  // so a change of order in the struct would go unnoticed by the compiler.
  return {sources,
          wizard.cboDataSources.BackColor(),
          query,
          identifier,
          wizard.tbrFilterAttributes.Buttons().Item("CreateAttribute").Enabled(),
          rowButtons};
}

// Source, query, identifier and row depend on each other, and the table follows that chain: no
// source disables the rest, a source enables the query and new attributes, and a selected row
// enables the row buttons.
TEST_F(frmDiagramTypeWizardCustomQueryTest, the_controls_follow_the_option_the_source_and_the_row) {
  auto pipes = Source("Pipes");
  struct Case {
    const char* what;
    std::function<void(frmDiagramTypeWizard&)> act;
    WizardQueryEnabling expected;
  };
  const int32_t window = ui::vbWindowBackground;
  const int32_t face = ui::vbButtonFace;
  // The cases build on each other within one wizard: each action starts from the state the
  // previous one left. Changing the order or leaving one out alters the expected rows after it.
  const std::vector<Case> withQuery = {
      {"filtering without a source",
       [](frmDiagramTypeWizard&) {},
       {true, window, false, false, false, false}},
      {"a source",
       [](frmDiagramTypeWizard& wizard) { ASSERT_TRUE(wizard.cboDataSources.UserSelect(1)); },
       {true, window, true, true, true, false}},
      {"a row selected",
       [](frmDiagramTypeWizard& wizard) { Press(wizard, "CreateAttribute"); },
       {true, window, true, true, true, true}},
      {"not filtering",
       [](frmDiagramTypeWizard& wizard) { ASSERT_TRUE(wizard.optFilterData[1].UserClick()); },
       {false, face, false, false, false, false}},
  };
  // A query without a source still counts as filtering, so the wizard opens with the combo enabled
  // and everything that needs a source disabled.
  auto given = Filtered(nullptr, "SELECT * FROM T");
  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            ShowCustomQueryTab(wizard);
            for (const Case& c : withQuery) {
              c.act(wizard);
              EXPECT_EQ(EnablingOf(wizard), c.expected) << c.what;
            }
          })});
  // The second half creates "Net" again and needs a newly opened wizard, so the type and the form
  // of the first half go first.
  EXPECT_EQ(given->Delete(VARIANT_TRUE), S_OK);
  ui::App().DiscardDefaultInstance<frmDiagramTypeWizard>();

  given = Filtered(pipes.Get(), "");
  OpenFor(
      given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
        ShowCustomQueryTab(wizard);
        ASSERT_TRUE(wizard.optFilterData[0].UserClick());
        // Differs from the case "a source" in the identifier alone: with the query still empty
        // there is nothing to identify rows of, while the query editor and new attributes are
        // already available.
        EXPECT_EQ(EnablingOf(wizard), (WizardQueryEnabling{true, window, true, false, true, false}))
            << "a source and an empty query";
      })});
}

// Covers the life of a new filter attribute: a free name, label editing that starts by itself,
// names that are refused, and a good name that leads on to choosing its field.
TEST_F(frmDiagramTypeWizardCustomQueryTest,
       created_attributes_get_free_names_and_refused_renames_restart_the_edit) {
  auto pipes = Source("Pipes");
  auto given = Filtered(pipes.Get(), "SELECT * FROM T");
  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            ShowCustomQueryTab(wizard);
            ui::ListView& list = wizard.lvwFilterAttributes;
            IVxDiagramType* working = wizard.DiagramType().Get();
            // "NewAttribute" is free the first time. The second press finds it taken and adds a
            // number, which gives "NewAttribute1".
            for (const char* name : {"NewAttribute", "NewAttribute1"}) {
              Press(wizard, "CreateAttribute");
              ui::ListItem& row = FilterRow(wizard, name);
              EXPECT_EQ(list.SelectedItem(), &row);
              EXPECT_EQ(row.SmallIcon(), "AttributeField");
              // The row is selected at once, but its label goes into editing after the button's
              // handler has returned, so the edit is visible only once messages have been pumped.
              EXPECT_NE(list.EditingItem(), &row);
              Pump(10);
              EXPECT_EQ(list.EditingItem(), &row);
              com::ComPtr<IVxAttribute> made;
              ASSERT_EQ(working->FindAttribute(name, made.ReleaseAndGetAddressOf()), S_OK);
              ASSERT_TRUE(made);
              LONG kind = 0;
              EXPECT_EQ(made->Kind(&kind), S_OK);
              EXPECT_EQ(kind, kVxFieldAttribute);
            }
            // The first attribute without a field keeps OK disabled, and the text says so.
            EXPECT_FALSE(wizard.btnOK.Enabled());
            EXPECT_EQ(wizard.lblOKBlocked.Caption(),
                      "Custom Query: the filter attribute 'NewAttribute' has no field");
            // Accepting the proposed name is no rename.
            ui::ListItem& second = FilterRow(wizard, "NewAttribute1");
            ASSERT_TRUE(list.UserEditLabel(second, "NewAttribute1"));
            EXPECT_TRUE(Boxes().empty());
            // An unchanged name must neither be refused as already existing nor launch the
            // identifier editor.
            EXPECT_FALSE(wizard.tmrLaunch.Enabled());

            ui::ListItem& row = FilterRow(wizard, "NewAttribute");
            list.SetSelectedItem(&row);
            list.EditLabel(row);
            struct Refusal {
              const char* text;
              const char* prompt;
            };
            // The last two cases differ from existing names in letter case only, so the comparison
            // ignores case. "NEWATTRIBUTE" even collides with the row being edited: just its exact
            // old spelling passes as unchanged.
            for (const Refusal& r :
                 {Refusal{"Zone 1", "Invalid name: 'Zone 1'  (spaces are not allowed)"},
                  Refusal{"", "Invalid name: ''  (spaces are not allowed)"},
                  Refusal{"initialxposition", "'initialxposition' is reserved"},
                  Refusal{"NEWATTRIBUTE", "'NEWATTRIBUTE' already exists"},
                  Refusal{"newattribute1", "'newattribute1' already exists"}}) {
              // Boxes() keeps growing through the loop, so the test remembers the size and expects
              // exactly one more message for this text.
              const size_t shown = Boxes().size();
              ASSERT_TRUE(list.UserEditLabel(row, r.text)) << r.text;
              ASSERT_EQ(Boxes().size(), shown + 1) << r.text;
              EXPECT_EQ(Boxes().back().prompt, r.prompt);
              EXPECT_EQ(Boxes().back().title, "Try again");
              EXPECT_EQ(Boxes().back().icon, ui::vbExclamation);
              // The label goes back to the old name at once, and after pumping the edit is open
              // again so that the user can retry.
              EXPECT_EQ(row.Text(), "NewAttribute") << r.text;
              Pump(10);
              EXPECT_EQ(list.EditingItem(), &row) << r.text;
            }
            // Kept across the rename below: the same attribute object must report the new name,
            // which shows that it was renamed and not replaced.
            com::ComPtr<IVxAttribute> kept;
            ASSERT_EQ(working->FindAttribute("NewAttribute", kept.ReleaseAndGetAddressOf()), S_OK);
            EXPECT_TRUE(kept);

            // A good name renames; its field still empty, the identifier editor follows.
            const size_t shown = Boxes().size();
            bool identifierEditorShown = false;
            // Queued before the rename because accepting "Sector" arms the launch. The editor must
            // not have appeared when the edit returns, only after pumping.
            AnswerIdentifierEditor({"SECTOR"},
                                   [&](frmVXIDEditor&) { identifierEditorShown = true; });
            ASSERT_TRUE(list.UserEditLabel(row, "Sector"));
            EXPECT_EQ(Boxes().size(), shown);
            EXPECT_EQ(row.Text(), "Sector");
            com::Bstr name;
            EXPECT_EQ(kept->Name(&name), S_OK);
            EXPECT_EQ(name.str(), "Sector");
            EXPECT_FALSE(identifierEditorShown);
            Pump(10);
            EXPECT_TRUE(identifierEditorShown);
            EXPECT_EQ(row.SubItems(1), "SECTOR");
          })});
  EXPECT_TRUE(ui::Script().Empty());
}

// Starts with two rows so that the row acted upon can be told from the one that was selected last:
// "Sector" is selected when the mouse goes to "Zone".
TEST_F(frmDiagramTypeWizardCustomQueryTest,
       delete_asks_first_and_a_double_click_or_enter_edits_the_row_under_the_mouse) {
  auto pipes = Source("Pipes");
  auto given = Filtered(pipes.Get(), "SELECT * FROM T");
  OpenFor(given.Get(), {Check([&](frmDiagramTypeWizard& wizard) {
            ShowCustomQueryTab(wizard);
            ui::ListView& list = wizard.lvwFilterAttributes;
            IVxDiagramType* working = wizard.DiagramType().Get();
            // A new row, selected and renamed, enables the row buttons.
            Press(wizard, "CreateAttribute");
            Pump(10);
            // The rename would open the identifier editor for the new attribute, whose field is
            // still empty. Cancelling it gets the dialog out of the way before the part under
            // test.
            AnswerIdentifierEditor({});
            ASSERT_TRUE(list.UserEditLabel(FilterRow(wizard, "NewAttribute"), "Sector"));
            Pump(10);

            ui::ListItem& zone = FilterRow(wizard, "Zone");
            com::ComPtr<IVxAttribute> attribute;
            ASSERT_EQ(working->FindAttribute("Zone", attribute.ReleaseAndGetAddressOf()), S_OK);
            AnswerIdentifierEditor({"Z", "Y"}, [&](frmVXIDEditor& editor) {
              EXPECT_EQ(editor.header.lblObjectName.Caption(), "Zone");
              EXPECT_EQ(editor.header.lblParentName.Caption(), "Net");
              EXPECT_FALSE(editor.RefreshInformation());
              EXPECT_EQ(editor.Owner(), &wizard);
            });
            // Gives the list a mouse position first, at half the height of the "Zone" row, since
            // the double click is resolved by where the mouse was last.
            ASSERT_TRUE(list.UserMouseUp(1, 0, 100, zone.Top() + zone.Height() / 2));
            ASSERT_TRUE(list.UserDblClickItem(zone));
            EXPECT_EQ(list.SelectedItem(), &zone);
            EXPECT_EQ(zone.SubItems(1), "Z,Y");
            // The column and the attribute itself are checked separately, as the row could show
            // "Z,Y" without the fields having been stored.
            EXPECT_EQ(PlexisUtil::GetReferencedFields(attribute.Get()), "Z,Y");

            // Enter follows the same path as the double click. The mouse has not moved, so it is
            // "Zone" again, now cut back from two fields to one.
            AnswerIdentifierEditor({"Z"});
            ASSERT_TRUE(list.UserPressKey(ui::vbKeyReturn));
            EXPECT_EQ(zone.SubItems(1), "Z");

            // The answer must be waiting before the button is pressed, because the question comes
            // up during the click.
            ui::Script().QueueMessageBoxAnswer(ui::vbNo);
            Press(wizard, "DeleteAttribute");
            ASSERT_FALSE(Boxes().empty());
            EXPECT_EQ(Boxes().back().prompt, "Delete 'Zone'?");
            EXPECT_EQ(Boxes().back().title, "Are you sure?");
            EXPECT_EQ(Boxes().back().icon, ui::vbQuestion);
            EXPECT_EQ(Boxes().back().buttons, ui::vbYesNo);
            // Button 2 of a yes/no box is No, so pressing Enter by reflex does not delete the
            // attribute.
            EXPECT_EQ(Boxes().back().defaultButton, 2);
            EXPECT_EQ(Rows(wizard), (Texts{"Zone", "Sector"}));
            ui::Script().QueueMessageBoxAnswer(ui::vbYes);
            Press(wizard, "DeleteAttribute");
            EXPECT_EQ(Rows(wizard), Texts{"Sector"});
            com::ComPtr<IVxAttribute> gone;
            // Looking for a name that is not there succeeds and returns null. The deletion is
            // therefore shown by the null pointer, not by a failing call.
            EXPECT_TRUE(SUCCEEDED(working->FindAttribute("Zone", gone.ReleaseAndGetAddressOf())));
            EXPECT_FALSE(gone);
          })});
  EXPECT_TRUE(ui::Script().Empty());
}

}  // namespace frmDiagramTypeWizardCustomQueryTestFile
}  // namespace designer::testing
