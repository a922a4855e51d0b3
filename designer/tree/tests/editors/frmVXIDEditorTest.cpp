// The identifier editor opened as its launcher opens it, over the project editor.
#include "editors/frmVXIDEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "gdb/Database.h"
#include "grid/ControlManager.h"
#include "grid/IInformation.h"
#include "schematic/Classes.h"
#include "testing/FakeVxo.h"
#include "tree/testing/ProjectEditorTest.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "ui/testing/ItemTexts.h"
#include "win/testing/ScopedTempDir.h"

namespace designer::testing {
namespace id_editor_test {

// The calling panel: counts its displays.
class CountingPanel : public IInformation {
 public:
  void Save() override {}
  // Counting is all this panel does on a refresh, so a test can tell that the dialog asked for one
  // and how often.
  void Display() override { ++displays; }
  ui::Control* SetEdtControl(int32_t) override { return nullptr; }
  ui::Control* GetEdtControl(int32_t) override { return nullptr; }
  void ClickOnExtBtn(int32_t) override {}
  std::string InfoName() override { return "InfoCounting"; }
  void InitTab(const std::string& = {}) override {}
  // Accumulates over the life of the panel; a test that opens the dialog several times sets it
  // back to 0 before each opening.
  int displays = 0;
};

}  // namespace id_editor_test

namespace {

using ui::act::Click;
using ui::act::Type;

// Fixture around one link type, Pipes, whose query reads NAME and ID from a Roads table in a
// temporary database. The static helpers turn string vectors into COM name lists and back, so
// expectations can be written as plain names. Open plays a queue of scripted user actions against
// the modal dialog; what OK did is then read from the type, the grid's panel and the fake project
// object.
class frmVXIDEditorTest : public ProjectEditorTest {
 protected:
  using Names = std::vector<std::string>;

  // Keeps the names exactly as given, with their order, blanks and duplicates, and makes a new
  // list object on each call, so tests can compare identities. Failures throw because gtest's
  // ASSERT macros work only in functions that return void.
  static com::ComPtr<IVxFieldNameList> FieldList(const Names& names) {
    com::ComPtr<IVxFieldNameList> list;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldNameList, &list));
    for (const std::string& text : names) {
      com::ComPtr<IVxFieldName> field;
      com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldName, &field));
      com::ThrowIfFailed(field->SetName(com::Bstr(text)));
      com::ThrowIfFailed(list->Add(field.Get()));
    }
    return list;
  }

  // A null list gives an empty result, since the count then stays 0.
  static Names NamesOf(IVxFieldNameList* list) {
    Names names;
    LONG count = 0;
    if (list) com::ThrowIfFailed(list->Count(&count));
    // The collection counts from 1, so the last item is at `count` itself and not at count - 1.
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxFieldName> field;
      com::ThrowIfFailed(list->Item(i, field.ReleaseAndGetAddressOf()));
      com::Bstr name;
      com::ThrowIfFailed(field->Name(&name));
      names.push_back(name.str());
    }
    return names;
  }

  // Reads the list the type holds at this moment. Called after the dialog has closed, it shows
  // whether OK put a new object in place or Cancel left the old one.
  static com::ComPtr<IVxFieldNameList> IdentifierOf(IVxObjectType* objectType) {
    com::ComPtr<IVxFieldNameList> list;
    com::ThrowIfFailed(objectType->IdentifierFields(list.ReleaseAndGetAddressOf()));
    return list;
  }

  void SetUp() override {
    ProjectEditorTest::SetUp();
    Loaded();
    // Drops what the base setup recorded, so that Boxes() holds only the message boxes of the test
    // itself.
    ui::Records().Clear();
    const std::string mdb = dir_.File("roads.mdb");
    // The column order matters: the tests expect NAME at index 0 and ID at index 1 of the offered
    // fields.
    gdb::Database::Open(mdb, true)->Execute("CREATE TABLE Roads (NAME TEXT, ID INTEGER)");
    ASSERT_EQ(com::CreateObject(schematic::kClsidVxDataSourceKind1, &roads_), S_OK);
    ASSERT_EQ(roads_->SetName(com::Bstr("Roads")), S_OK);
    ASSERT_EQ(roads_->SetConnectionString(com::Bstr(mdb)), S_OK);
    pipes_ = ElementType("Pipes", kVxLink);
    Query(pipes_.Get(), kRoadsQuery);
    panel_ = std::make_shared<id_editor_test::CountingPanel>();
    vxo_ = std::make_shared<FakeVxo>();
    // OK reports to these two: the panel is displayed again and the project object gets its
    // modified flag. Both are kept as members so the tests can read them after the dialog has
    // closed.
    Manager().SetInfo(panel_);
    Manager().SetVxVxo(vxo_);
  }
  void TearDown() override {
    // Comes before the base teardown so that an injected failure that was not used up cannot
    // strike the calls made while the project editor is taken down.
    com::testing::ClearFailures();
    ProjectEditorTest::TearDown();
  }

  // Two columns, so an element type offers four fields: these two and the two reserved SCH_ names.
  static constexpr const char* kRoadsQuery = "SELECT NAME, ID FROM Roads";

  ControlManager& Manager() { return *Editor().CtrlManager(); }
  // With `withSource` false the query text is set but the data source is null, which is how a test
  // gets a type with a query that has nowhere to run.
  void Query(IVxObjectType* objectType, const char* text, bool withSource = true) {
    ASSERT_EQ(objectType->SetDataSource(withSource ? roads_.Get() : nullptr), S_OK);
    ASSERT_EQ(objectType->SetQuery(com::Bstr(text)), S_OK);
  }
  // The value cell of the calling grid's selected row.
  void GridCell(const std::string& text) {
    ui::HFlexGrid& grid = *Manager().Grid();
    // Size first, then selection and text: row 1 and column 1 exist only once the grid has two of
    // each. OK compares this cell with the joined identifier names to decide whether the project
    // counts as modified.
    grid.SetRows(2);
    grid.SetCols(2);
    grid.SetRow(1);
    grid.SetTextMatrix(1, 1, text);
  }

  // Opens a fresh editor as the launcher does, on `objectType` or on its field attribute;
  // the actions run while it shows. Answers Canceled.
  bool Open(IVxObjectType* objectType, const std::vector<ui::FormAction>& actions,
            IVxFieldAttribute* attribute = nullptr, bool refresh = true) {
    // Held in a member and not in a local, because tests still read the lists and the released
    // references after Show has returned.
    editor_ = std::make_unique<frmVXIDEditor>();
    // The order is part of the contract. The first header value loads the form, and loading fills
    // the lists, so the manager, the object type and the attribute have to be set before any name
    // or image.
    editor_->SetRefreshInformation(refresh);
    editor_->SetCtrlManager(Editor().CtrlManager());
    editor_->SetObjectType(objectType);
    if (attribute) {
      editor_->SetAttributeField(attribute);
      editor_->SetParentName("Owner");
      // Image 10 shows the picture "Link" and image 19 "AttributeField". The parent line therefore
      // takes the type's image and the object line the attribute's own.
      editor_->SetParentImage(10);
      editor_->SetObjectImage(19);
      editor_->SetObjectName("Attribute");
    } else {
      editor_->SetObjectImage(10);
      editor_->SetObjectName("Pipes");
    }
    // Queued before Show, because a modal Show returns only when the dialog has closed. The last
    // action has to be one that closes it.
    for (const ui::FormAction& action : actions) ui::Script().QueueAction("frmVXIDEditor", action);
    editor_->Show(ui::vbModal, &Editor());
    // An action left over means the dialog closed earlier than the test planned, so its later
    // checks never ran.
    EXPECT_TRUE(ui::Script().Empty());
    return editor_->Canceled();
  }
  // Wraps a check as a form action. The cast to a reference throws if another form is showing, so
  // a check cannot run against the wrong dialog.
  static ui::FormAction Check(std::function<void(frmVXIDEditor&)> check) {
    return [check](ui::Form& form) { check(dynamic_cast<frmVXIDEditor&>(form)); };
  }
  // Selects the identifier field at `index` as a user does.
  static ui::FormAction SelectId(int32_t index) {
    // The index counts from 0, unlike the COM list behind it: SelectId(0) picks the first name.
    return Check([index](frmVXIDEditor& editor) { editor.m_listID.UserSelect(index); });
  }
  static Names Listed(const ui::ListControl& list) { return ui::testing::ItemTexts(list); }
  static const std::vector<ui::MessageBoxRecord>& Boxes() { return ui::Records().messageBoxes; }

  win::testing::ScopedTempDir dir_;
  com::ComPtr<IVxDataSource> roads_;
  com::ComPtr<IVxElementType> pipes_;
  std::shared_ptr<id_editor_test::CountingPanel> panel_;
  std::shared_ptr<FakeVxo> vxo_;
  // Declared last and so destroyed first, before the type, the panel and the project object it was
  // given.
  std::unique_ptr<frmVXIDEditor> editor_;
};

// Runs one table over types and attributes. Two things vary: whose names fill the identifier list,
// and whether the query's columns, the reserved names or both are offered.
TEST_F(frmVXIDEditorTest, loading_lists_the_identifier_and_the_fields_the_type_offers) {
  auto roads = DiagramType("Roads");
  auto sites = ElementType("Sites");
  auto ditches = ElementType("Ditches");
  Query(roads.Get(), kRoadsQuery);
  // Sites has a query without a data source and Ditches a data source without a query. Either gap
  // leaves only the reserved names.
  Query(sites.Get(), kRoadsQuery, false);
  Query(ditches.Get(), "");
  struct Case {
    const char* what;
    IVxObjectType* objectType;
    bool onAttribute;
    Names offered;
  };
  // Offered for element types, with or without query columns, and not for diagram types, which
  // show just NAME and ID.
  const Names reserved = {"SCH_DiagramType", "SCH_DiagramName"};
  const Case cases[] = {
      {"element type", pipes_.Get(), false, {"NAME", "ID", "SCH_DiagramType", "SCH_DiagramName"}},
      {"diagram type", roads.Get(), false, {"NAME", "ID"}},
      {"no data source", sites.Get(), false, reserved},
      {"an empty query", ditches.Get(), false, reserved},
      {"attribute of an element type",
       pipes_.Get(),
       true,
       {"NAME", "ID", "SCH_DiagramType", "SCH_DiagramName"}},
      {"attribute of a diagram type", roads.Get(), true, {"NAME", "ID"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stays null for the cases on a type itself, which makes Open take its branch without a parent
    // line.
    com::ComPtr<IVxFieldAttribute> field;
    if (c.onAttribute) {
      auto attribute = Attribute(c.objectType, "Label", kVxFieldAttribute);
      ASSERT_EQ(com::QueryTo(attribute.Get(), &field), S_OK);
      // The blank in the middle must vanish from the list: "A", "", "B" is shown as A and B.
      ASSERT_EQ(field->SetFieldNames(FieldList({"A", "", "B"}).Get()), S_OK);
      // The type gets a different identifier so that the check fails if the dialog reads the
      // type's list where it should read the attribute's.
      ASSERT_EQ(c.objectType->SetIdentifierFields(FieldList({"OTHER"}).Get()), S_OK);
    } else {
      ASSERT_EQ(c.objectType->SetIdentifierFields(FieldList({"NAME", "", "ID"}).Get()), S_OK);
    }
    Open(c.objectType,
         {Check([&](frmVXIDEditor& editor) {
            const Names identifier = c.onAttribute ? Names{"A", "B"} : Names{"NAME", "ID"};
            EXPECT_EQ(Listed(editor.m_listID), identifier);
            EXPECT_EQ(Listed(editor.m_listFields), c.offered);
          }),
          Click("m_btnCancel")},
         field.Get());
    if (field) {
      // Takes the case's attribute off its type again, so no case leaves one behind for the next.
      ASSERT_EQ(field.As<IVxAttribute>()->Delete(), S_OK);
    }
  }
  // Neither a missing data source nor an empty query is reported as an error; both simply offer
  // fewer fields.
  EXPECT_TRUE(Boxes().empty());
}

// Works on a form that is never shown, to pin down the moment of loading: still unloaded after the
// manager and the type, loaded after the first image.
TEST_F(frmVXIDEditorTest, the_dialog_loads_its_texts_and_help_at_the_first_header_value) {
  frmVXIDEditor editor;
  editor.SetCtrlManager(Editor().CtrlManager());
  editor.SetObjectType(pipes_.Get());
  EXPECT_FALSE(editor.IsLoaded());
  editor.SetObjectImage(10);
  EXPECT_TRUE(editor.IsLoaded());
  // The answer starts as canceled and turns only when OK has stored the list, so closing the
  // dialog in another way needs no code to set it.
  EXPECT_TRUE(editor.Canceled());
  EXPECT_EQ(editor.Caption(), "Identifier Editor");
  EXPECT_EQ(editor.HelpContextID(), frmVXIDEditor::kHelpContextId);
  for (const ui::Control* control : std::vector<const ui::Control*>{
           &editor.m_textField, &editor.m_listFields, &editor.m_btnAdd, &editor.m_btnErase,
           &editor.m_listID, &editor.m_btnOK, &editor.m_btnCancel}) {
    EXPECT_EQ(control->HelpContextID(), frmVXIDEditor::kHelpContextId) << control->Name();
  }
  EXPECT_EQ(editor.header.lblInstructions.Caption(), "Select identifiers for:");
  EXPECT_EQ(editor.m_labelFields.Caption(), "Fields");
  EXPECT_EQ(editor.m_labelID.Caption(), "Identifier");
  EXPECT_EQ(editor.m_btnAdd.ToolTipText(), "Copy identifier");
  EXPECT_EQ(editor.m_btnErase.ToolTipText(), "Remove selected identifier");
  EXPECT_EQ(editor.header.imgObjectImage.Picture(), "Link");
  EXPECT_TRUE(editor.header.lblObjectName.Font().bold);
  // Loading alone fills the list: NAME, ID and the two reserved names make 4.
  EXPECT_EQ(Listed(editor.m_listFields).size(), 4u);
  // No button closes this form, since it was never shown, so the test unloads it itself.
  editor.Unload();
}

TEST_F(frmVXIDEditorTest, the_header_follows_the_instruction_and_the_parent_line) {
  // Arial 9 measures 90 twips a character: "Select identifiers for:" is 2070 wide.
  Open(pipes_.Get(), {Check([](frmVXIDEditor& editor) {
                        const ObjectEditorHeader& header = editor.header;
                        EXPECT_EQ(header.lblInstructions.Width(), 2070);
                        EXPECT_EQ(header.lblInstructions.Left(), 240);
                        EXPECT_EQ(header.lblInstructions.Top(), 360);
                        // The instruction ends at 240 + 2070 = 2310 and the picture starts 120
                        // after it, at 2430. The name follows 330 further right, at 2760. The
                        // picture sits 15 above its label: 345 against 360.
                        EXPECT_EQ(header.imgObjectImage.Left(), 2430);
                        EXPECT_EQ(header.imgObjectImage.Top(), 345);
                        EXPECT_EQ(header.lblObjectName.Left(), 2760);
                        EXPECT_EQ(header.lblObjectName.Top(), 360);
                        EXPECT_EQ(header.lblObjectName.Caption(), "Pipes");
                        EXPECT_FALSE(header.lblParentName.Visible());
                        EXPECT_FALSE(header.imgTreeLine.Visible());
                      }),
                      Click("m_btnCancel")});
  // The second opening adds the parent line. The two lines now lie 120 above and below the single
  // line's 360: the parent's label at 240 and the object's at 480.
  auto attribute = Attribute(pipes_.Get(), "Label", kVxFieldAttribute);
  Open(pipes_.Get(),
       {Check([](frmVXIDEditor& editor) {
          const ObjectEditorHeader& header = editor.header;
          EXPECT_EQ(header.imgParentImage.Left(), 2430);
          EXPECT_EQ(header.imgParentImage.Top(), 225);
          EXPECT_EQ(header.imgParentImage.Picture(), "Link");
          EXPECT_EQ(header.lblParentName.Left(), 2760);
          EXPECT_EQ(header.lblParentName.Top(), 240);
          EXPECT_TRUE(header.imgTreeLine.Visible());
          EXPECT_EQ(header.imgTreeLine.Left(), 2460);
          EXPECT_EQ(header.imgTreeLine.Top(), 465);
          // The object line is indented by 270 under its parent, from 2430 to 2700, and its label
          // keeps the distance of 330: 2700 + 330 = 3030.
          EXPECT_EQ(header.imgObjectImage.Left(), 2700);
          EXPECT_EQ(header.imgObjectImage.Top(), 465);
          EXPECT_EQ(header.imgObjectImage.Picture(), "AttributeField");
          EXPECT_EQ(header.lblObjectName.Left(), 3030);
          EXPECT_EQ(header.lblObjectName.Top(), 480);
        }),
        Click("m_btnCancel")},
       attribute.As<IVxFieldAttribute>().Get());
}

TEST_F(frmVXIDEditorTest, the_header_pictures_are_the_tree_pictures_and_two_more) {
  // The pictures are there from construction on: no manager, type or header value is set here, so
  // the form is not loaded.
  frmVXIDEditor editor;
  const ui::ImageList& pictures = editor.header.m_ilsSmall;
  // An ASSERT, because the lookups below need all 39 pictures: 37 from the tree and the two added
  // behind them.
  ASSERT_EQ(pictures.ListImages().Count(), 39);
  const std::vector<std::string>& treeKeys = ModelTree::ImageKeys();
  for (int32_t i = 1; i <= 37; ++i) {
    // Image indices count from 1 and the vector of keys from 0, so image 37 belongs to
    // treeKeys[36].
    EXPECT_EQ(pictures.KeyOfIndex(i), treeKeys[i - 1]);
  }
  EXPECT_EQ(pictures.KeyOfIndex(38), "Question");
  EXPECT_EQ(pictures.KeyOfIndex(39), "lt");
}

// One long session on a single dialog. Each step starts from the list the step before left, so
// reordering the steps changes the later expectations.
TEST_F(frmVXIDEditorTest, add_inserts_after_the_selection_and_erase_removes_it) {
  ASSERT_EQ(pipes_->SetIdentifierFields(FieldList({"NAME", "ID"}).Get()), S_OK);
  Open(pipes_.Get(),
       {SelectId(0), Type("m_textField", "A"), Click("m_btnAdd"), Type("m_textField", "B"),
        Click("m_btnAdd"), Check([](frmVXIDEditor& editor) {
          // Add inserts behind the selection and does not move it. With NAME selected at 0, A goes
          // to index 1, then B goes to index 1 as well and pushes A down: NAME, B, A, ID.
          EXPECT_EQ(Listed(editor.m_listID), (Names{"NAME", "B", "A", "ID"}));
          EXPECT_EQ(editor.m_listID.ListIndex(), 0);
          // Untrimmed, kept in the box, and added again when listed already.
          editor.m_textField.SetText(" B ");
          editor.m_btnAdd.UserClick();
          editor.m_btnAdd.UserClick();
          EXPECT_EQ(Listed(editor.m_listID), (Names{"NAME", " B ", " B ", "B", "A", "ID"}));
          EXPECT_EQ(editor.m_textField.Text(), " B ");
          // An empty box adds nothing.
          editor.m_textField.SetText("");
          editor.m_btnAdd.UserClick();
          // Four entries and the two added copies of " B " make 6; the click with the empty box
          // leaves it at that.
          EXPECT_EQ(editor.m_listID.ListCount(), 6);
          // Erase and a double click remove the selected entry.
          editor.m_btnErase.UserClick();
          EXPECT_EQ(editor.m_listID.ListCount(), 5);
          // Selects again before each removal, so the test says nothing about what is selected
          // after one. NAME is already gone, and the two removals here take the two copies of " B
          // ".
          editor.m_listID.UserSelect(0);
          editor.m_listID.UserDblClick();
          editor.m_listID.UserSelect(0);
          editor.m_btnErase.UserClick();
          EXPECT_EQ(Listed(editor.m_listID), (Names{"B", "A", "ID"}));
        }),
        Check([](frmVXIDEditor& editor) {
          // Without a selection: nothing erased, and Add appends.
          editor.m_listID.SetListIndex(-1);
          editor.m_btnErase.UserClick();
          editor.m_listID.UserDblClick();
          editor.m_textField.SetText("Z");
          editor.m_btnAdd.UserClick();
          EXPECT_EQ(Listed(editor.m_listID), (Names{"B", "A", "ID", "Z"}));
        }),
        Click("m_btnCancel")});
  // The adding and erasing touched only the list box: after Cancel the type still holds NAME and
  // ID.
  EXPECT_EQ(NamesOf(IdentifierOf(pipes_.Get()).Get()), (Names{"NAME", "ID"}));
}

TEST_F(frmVXIDEditorTest, the_available_fields_fill_the_box_and_a_double_click_adds) {
  Open(pipes_.Get(), {Check([](frmVXIDEditor& editor) {
                        // The offered fields are NAME, ID, SCH_DiagramType and SCH_DiagramName, so
                        // index 1 is ID. Selecting only fills the box; the identifier list stays
                        // empty until Add or a double click.
                        editor.m_listFields.UserSelect(1);
                        EXPECT_EQ(editor.m_textField.Text(), "ID");
                        EXPECT_TRUE(editor.m_listID.ListCount() == 0);
                        editor.m_listFields.UserSelect(2);
                        editor.m_listFields.UserDblClick();
                        EXPECT_EQ(Listed(editor.m_listID), Names{"SCH_DiagramType"});
                        // Enter presses Add.
                        EXPECT_EQ(editor.DefaultButton(), &editor.m_btnAdd);
                        EXPECT_EQ(editor.CancelButton(), &editor.m_btnCancel);
                        // The box's focus selects its whole text.
                        editor.m_textField.UserFocus();
                        EXPECT_EQ(editor.m_textField.SelStart(), 0);
                        // The box still holds "SCH_DiagramType" after the double click, which is
                        // 15 characters long.
                        EXPECT_EQ(editor.m_textField.SelLength(), 15);
                      }),
                      Click("m_btnCancel")});
}

// Each case gives the grid cell, the entries in the list, the names expected in the type and
// whether the project is marked.
TEST_F(frmVXIDEditorTest, ok_stores_a_new_trimmed_list_and_refreshes_the_caller) {
  struct Case {
    const char* cell;
    Names entries;
    Names stored;
    bool marked;
  };
  // The mark depends on the cell and not on the old identifier. " NAME " and "ID" are trimmed and
  // joined to "NAME,ID": equal to the first cell, so no mark, but different from "NAME" in the
  // second. Duplicates are stored as they are, and an empty list joins to an empty text.
  const Case cases[] = {
      {"NAME,ID", {" NAME ", "ID"}, {"NAME", "ID"}, false},
      {"NAME", {" NAME ", "ID"}, {"NAME", "ID"}, true},
      // Blank entries are neither stored nor joined.
      {"NAME,ID", {"NAME", "  ", "ID"}, {"NAME", "ID"}, false},
      {"NAME", {"NAME", "NAME"}, {"NAME", "NAME"}, true},
      {"", {}, {}, false},
      {"NAME", {}, {}, true},
  };
  int changes = 0;
  // Swaps in a counter for the manager's callback and keeps the old one for the end of the test.
  const auto restoreChanged = std::exchange(Manager().Changed, [&changes] { ++changes; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    // Held across the dialog so that the old list can be compared with the new one by identity and
    // by content.
    const auto before = FieldList({"OLD"});
    ASSERT_EQ(pipes_->SetIdentifierFields(before.Get()), S_OK);
    GridCell(c.cell);
    // The project editor shows its own panel again once the dialog has closed.
    *vxo_ = FakeVxo();
    panel_->displays = 0;
    Manager().SetInfo(panel_);
    changes = 0;
    const bool canceled = Open(pipes_.Get(), {Check([&](frmVXIDEditor& editor) {
                                                // Removes the OLD that loading put there, so the
                                                // list holds the case's entries alone.
                                                editor.m_listID.Clear();
                                                for (const std::string& entry : c.entries)
                                                  editor.m_listID.AddItem(entry);
                                              }),
                                              Click("m_btnOK")});
    EXPECT_FALSE(canceled);
    const auto after = IdentifierOf(pipes_.Get());
    // OK puts a new list into the type and leaves the former one as it was, so whoever still holds
    // the old list keeps seeing OLD.
    EXPECT_FALSE(com::IsSameObject(after.Get(), before.Get()));
    EXPECT_EQ(NamesOf(before.Get()), Names{"OLD"});
    EXPECT_EQ(NamesOf(after.Get()), c.stored);
    EXPECT_EQ(vxo_->modified, c.marked);
    // Counts the writes as well as the value: in an unmarked case the flag is not touched at all,
    // not even set to false.
    EXPECT_EQ(vxo_->modifiedWrites, c.marked ? 1 : 0);
    // The panel is displayed again in every case, also when nothing was marked.
    EXPECT_EQ(panel_->displays, 1);
    EXPECT_EQ(changes, 0) << "only the flag is set";
    if (!c.entries.empty()) {
      // The dialog's own list shows the trimmed names too: " NAME " has become "NAME".
      EXPECT_EQ(editor_->m_listID.List(0), "NAME");
    }
  }
  // The counter refers to the local `changes`, so it must not stay in the manager after the test
  // ends.
  Manager().Changed = restoreChanged;
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(frmVXIDEditorTest, without_refresh_ok_stores_the_attribute_fields_alone) {
  auto attribute = Attribute(pipes_.Get(), "Label", kVxFieldAttribute);
  auto field = attribute.As<IVxFieldAttribute>();
  ASSERT_EQ(pipes_->SetIdentifierFields(FieldList({"OLD"}).Get()), S_OK);
  // Differs from the "ID" that is stored, so a mark would be due if refreshing were on. That makes
  // the zero writes below mean something.
  GridCell("something else");
  EXPECT_FALSE(Open(pipes_.Get(), {Type("m_textField", "ID"), Click("m_btnAdd"), Click("m_btnOK")},
                    field.Get(), false));
  com::ComPtr<IVxFieldNameList> stored;
  ASSERT_EQ(field->FieldNames(stored.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(NamesOf(stored.Get()), Names{"ID"});
  // For an attribute OK writes to the attribute alone; the identifier of its type stays OLD.
  EXPECT_EQ(NamesOf(IdentifierOf(pipes_.Get()).Get()), Names{"OLD"});
  EXPECT_EQ(vxo_->modifiedWrites, 0);
  EXPECT_EQ(panel_->displays, 0);
  // The form object still exists after closing, but unloading has let go of what it was given.
  EXPECT_FALSE(editor_->ObjectType()) << "released at unloading";
  EXPECT_FALSE(editor_->AttributeField());
  EXPECT_FALSE(editor_->CtrlManager());
}

TEST_F(frmVXIDEditorTest, a_failed_store_keeps_the_dialog_open_and_the_close_box_cancels) {
  // The error's text, "Not stored", is what the message box must show as its prompt.
  com::testing::FailCall("IVxObjectType.SetIdentifierFields", E_FAIL, 1, 1, "Not stored");
  GridCell("");
  EXPECT_TRUE(Open(pipes_.Get(), {Type("m_textField", "ID"), Click("m_btnAdd"), Click("m_btnOK"),
                                  Check([](frmVXIDEditor& editor) {
                                    EXPECT_TRUE(editor.IsLoaded());
                                    EXPECT_TRUE(editor.Canceled());
                                  }),
                                  ui::act::CloseBox()}));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Unable to update");
  EXPECT_EQ(Boxes()[0].prompt, "Not stored");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  // The list is stored before the project is marked and the panel refreshed, so a failed store
  // does neither, although the cell "" differs from "ID".
  EXPECT_EQ(vxo_->modifiedWrites, 0);
  EXPECT_EQ(panel_->displays, 0);
}

TEST_F(frmVXIDEditorTest, a_failed_loading_shows_its_box_and_leaves_the_lists_empty) {
  // Gives the type a name to show, so that an empty list below can only come from the failure. It
  // is set before the failure is injected.
  ASSERT_EQ(pipes_->SetIdentifierFields(FieldList({"NAME"}).Get()), S_OK);
  com::testing::FailCall("IVxObjectType.IdentifierFields", E_FAIL, 1, 1, "No identifier");
  Open(pipes_.Get(), {Check([](frmVXIDEditor& editor) {
                        EXPECT_EQ(editor.m_listID.ListCount(), 0);
                        // The offered fields stay empty too, although the query would give four:
                        // the error ends the loading as a whole.
                        EXPECT_EQ(editor.m_listFields.ListCount(), 0);
                      }),
                      Click("m_btnCancel")});
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Identifier Editor");
  EXPECT_EQ(Boxes()[0].prompt, "No identifier");
  // The dialog still opens after the failure and can be left with Cancel in the usual way.
  EXPECT_TRUE(editor_->Canceled());
}

}  // namespace
}  // namespace designer::testing
