/*
 * Checks the shared helpers for names, class creation, log lines, variants and form controls.
 * Several of them read process-wide state instead of arguments: the dataset manager and the
 * project come from Start::Program(), and errors end up as message boxes in ui::Records(). A test
 * therefore puts what the helper needs into Start::Program() first, and the fixture resets that
 * state before and after each test.
 */
#include "foundation/Utilitaires.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "com/ClassDeclaration.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "foundation/Start.h"
#include "gdb/Workspaces.h"
#include "schematic/Classes.h"
#include "schematic/Datasets.h"
#include "schematic/TypeInterfaces.h"
#include "testing/FakeDatasetManager.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/Recorder.h"
#include "ui/TextBox.h"
#include "win/testing/FileText.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedTempDir.h"

namespace designer {
namespace {

// Registered with both a CLSID and a ProgID, the one combination that CreateObjectFromClsid can
// create below.
class WithProgId : public com::ComObject<IUnknown> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{4C0A7E21-9B3D-4F68-A2C5-7D1E8F0B3A91}");
  static constexpr const char* kProgId = "ovraTest.WithProgId.1";
};

// A working COM object that implements none of the schematic interfaces, passed where an element
// type is expected.
class Plain : public com::ComObject<IClassFactory> {
 public:
  HRESULT CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
  HRESULT LockServer(bool) override { return S_OK; }
};

// Its CLSID differs from that of WithProgId in one digit, and it has no ProgID, so a registered
// class can still fail to be created.
class WithoutProgId : public com::ComObject<IUnknown> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{4C0A7E22-9B3D-4F68-A2C5-7D1E8F0B3A91}");
};

class UtilitairesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    Start::Reset();
  }
  // The program state goes first, releasing the project or dataset manager a test stored there,
  // and then the application is reset.
  void TearDown() override {
    Start::Reset();
    ui::App().Reset();
  }

  // Fixture members outlive TearDown, so this is still in place while the resets there run.
  win::testing::ScopedRegistryRoot root_;
};

TEST_F(UtilitairesTest, trim_takes_the_blanks_at_both_ends_only) {
  // Only the space counts as a blank: tabs at the ends stay, blanks inside stay, and a text of
  // blanks alone becomes empty.
  const std::pair<const char*, const char*> cases[] = {
      {"  Feeder Line ", "Feeder Line"}, {"   ", ""}, {"", ""}, {"\tFeeder\t", "\tFeeder\t"}};
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(Utilitaires::Trim(text), trimmed) << text;
}

TEST_F(UtilitairesTest, the_full_width_space_is_always_refused) {
  // No dataset is open here, so U+3000 is the one character refused, while the ordinary space and
  // the empty name pass.
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"Feeder", true},
      {"Feeder Line", true},
      {"Feeder\u3000Line", false},
      {"", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utilitaires::HasNoInvalidCharacters(c.name), c.valid) << c.name;
}

TEST_F(UtilitairesTest, the_workspace_of_the_open_dataset_forbids_its_characters) {
  win::testing::ScopedTempDir dir;
  auto workspace = gdb::CreateWorkspace(dir.File("Network.gdb"));
  // With a dataset open, its workspace adds its own rules: the ordinary space, accepted without a
  // dataset, is now refused along with the hyphen and the dot, while an accented letter passes.
  Start::Program().g_oSchematicObjectMgr = std::make_shared<testing::FakeDatasetManager>(
      schematic::CreateDataset(workspace.Get(), "Electric"));
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"Feeder_1", true},  {"R\u00e9seau", true}, {"Feeder Line", false},
      {"Feeder-1", false}, {"Feeder.1", false},   {"Feeder\u3000", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utilitaires::HasNoInvalidCharacters(c.name), c.valid) << c.name;
}

TEST_F(UtilitairesTest, objects_are_created_through_the_progid_of_their_class) {
  com::RegisterClass(com::ClassInfoOf<WithProgId>());
  com::RegisterClass(com::ClassInfoOf<WithoutProgId>());
  EXPECT_TRUE(Utilitaires::CreateObjectFromClsid("{4C0A7E21-9B3D-4F68-A2C5-7D1E8F0B3A91}"));
  // The same CLSID in lower case finds the same class.
  EXPECT_TRUE(Utilitaires::CreateObjectFromClsid("{4c0a7e21-9b3d-4f68-a2c5-7d1e8f0b3a91}"));
  // In order: no text, a CLSID without its braces, text that is no CLSID, a registered class
  // without a ProgID, and a CLSID nobody registered. Each gives a null object and no exception.
  for (const char* text :
       {"", "4C0A7E21-9B3D-4F68-A2C5-7D1E8F0B3A91", "not a class",
        "{4C0A7E22-9B3D-4F68-A2C5-7D1E8F0B3A91}", "{4C0A7E2F-9B3D-4F68-A2C5-7D1E8F0B3A91}"})
    EXPECT_FALSE(Utilitaires::CreateObjectFromClsid(text)) << text;
  // Taken back so that the two classes do not stay registered after the test.
  com::RevokeClass(WithProgId::kClsid);
  com::RevokeClass(WithoutProgId::kClsid);
}

TEST_F(UtilitairesTest, progid_text_is_copied_a_byte_a_character) {
  // A buffer of fixed size, filled with NULs. The eight characters of the ProgID overwrite its
  // start and the ninth byte stays NUL, which ends the text for c_str() while size() remains 255.
  std::string buffer(255, '\0');
  Utilitaires::CopyProgIdText(u"ovra.X.1", buffer);
  EXPECT_EQ(buffer.size(), 255u);
  EXPECT_STREQ(buffer.c_str(), "ovra.X.1");
  // A null source leaves the buffer's former text in place.
  Utilitaires::CopyProgIdText(nullptr, buffer);
  EXPECT_STREQ(buffer.c_str(), "ovra.X.1");
  // U+0100 is the first character whose code does not fit in one byte, so it is an error and is
  // not replaced by another character.
  EXPECT_THROW(Utilitaires::CopyProgIdText(u"ovra.\u0100", buffer), com::ComError);
  // 300 characters do not fit in 255 bytes; the copy throws and does not cut the text.
  std::u16string longText(300, u'a');
  EXPECT_THROW(Utilitaires::CopyProgIdText(longText.c_str(), buffer), com::ComError);
}

TEST_F(UtilitairesTest, lines_are_appended_and_failures_stay_silent) {
  win::testing::ScopedTempDir dir;
  const std::string path = dir.File("project.log");
  Utilitaires::AppendLineToFile(path, "-- Error       - first");
  Utilitaires::AppendLineToFile(path, "Status second");
  // Read in binary, so that the CR LF closing each line reaches the comparison untranslated.
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_EQ(content.str(), "-- Error       - first\r\nStatus second\r\n");

  // Leaves an error pending before the append that fails. S_FALSE from GetErrorInfo means that
  // none is pending afterwards, so the failure neither throws nor leaves error information behind.
  com::ComError(E_FAIL, "pending").Report();
  Utilitaires::AppendLineToFile(dir.File("missing/folder/x.log"), "line");
  com::ComPtr<IErrorInfo> info;
  EXPECT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_FALSE);
}

// The log's name in a folder others may write: a link planted there led the line into the file
// it named.
TEST_F(UtilitairesTest, a_line_is_never_appended_through_a_link) {
  win::testing::ScopedTempDir dir;
  const std::string notes = dir.File("notes.txt"), log = dir.File("project.log");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // link is made.
  std::ofstream(notes, std::ios::binary) << "notes\n";
  std::filesystem::create_symlink(notes, log);
  Utilitaires::AppendLineToFile(log, "Status planted");
  EXPECT_EQ(win::testing::FileText(notes), "notes\n");
}

TEST_F(UtilitairesTest, max_value_keeps_the_type_and_prefers_the_second_on_a_tie) {
  // The first two cases are ties between an integer and a double of 2600: the second argument wins
  // in both orders and keeps its own type. In the others the larger value wins whichever side it
  // is on, again with its type unchanged.
  struct Case {
    com::Variant first;
    com::Variant second;
    com::Variant result;
  } cases[] = {
      {com::Variant(int32_t{2600}), com::Variant(2600.0), com::Variant(2600.0)},
      {com::Variant(2600.0), com::Variant(int32_t{2600}), com::Variant(int32_t{2600})},
      {com::Variant(int32_t{3000}), com::Variant(2600.0), com::Variant(int32_t{3000})},
      {com::Variant(int16_t{1}), com::Variant(int32_t{2}), com::Variant(int32_t{2})},
  };
  for (const Case& c : cases) EXPECT_EQ(Utilitaires::MaxValue(c.first, c.second), c.result);
}

class ListForm : public ui::Form {
 public:
  ListForm() : ui::Form("frmList") {}
  ui::ListView list{*this, "lvwItems"};
  ui::TextBox text{*this, "txtName"};
  ui::ComboBox combo{*this, "cboNames"};
};

TEST_F(UtilitairesTest, list_view_helpers) {
  ListForm form;
  // A null list is accepted and ignored.
  Utilitaires::AutosizeListViewColumns(nullptr);
  auto& name = form.list.Columns().Add(0, "name", "Name", 1000);
  auto& kind = form.list.Columns().Add(0, "kind", "Kind", 800);
  auto& size = form.list.Columns().Add(0, "size", "Size", 600);
  // Displayed as Size, Name, Kind.
  size.SetPosition(1);
  name.SetPosition(2);
  kind.SetPosition(3);
  // Without items there is no row to measure from, and the result is 0.
  EXPECT_EQ(Utilitaires::GetListViewColumnLeft(form.list, kind, 1), 0.0f);
  EXPECT_FALSE(Utilitaires::IsAnyItemChecked(form.list));

  auto& first = form.list.Items().Add(0, "", "a");
  // The checked item is not the selected one, so IsAnyItemChecked must look at check marks and not
  // at the selection.
  form.list.Items().Add(0, "", "b").SetChecked(true);
  form.list.SetSelectedItem(&first);
  const float left = static_cast<float>(first.Left());
  EXPECT_EQ(Utilitaires::GetListViewColumnLeft(form.list, size, 1), left - 240);
  // Widths add up in display order, not in the order of adding: Kind stands after Size (600) and
  // Name (1000), which gives left - 240 + 1600. The third argument changes only the amount taken
  // off the item's left, 240 for 1 and 16 for 3.
  EXPECT_EQ(Utilitaires::GetListViewColumnLeft(form.list, kind, 1), left - 240 + 600 + 1000);
  EXPECT_EQ(Utilitaires::GetListViewColumnLeft(form.list, name, 3), left - 16 + 600);
  EXPECT_TRUE(Utilitaires::IsAnyItemChecked(form.list));
}

TEST_F(UtilitairesTest, autosized_columns_fit_their_texts_and_the_list_is_repainted) {
  ListForm form;
  form.list.Columns().Add(0, "name", "Name", 100);
  form.list.Columns().Add(0, "kind", "Kind", 100);
  form.list.Items().Add(0, "", "A much longer name").SetSubItems(1, "Node");
  // Compared as a difference, since filling the list may already have refreshed it.
  const int32_t repaints = form.list.RefreshCount();
  Utilitaires::AutosizeListViewColumns(&form.list);
  EXPECT_EQ(form.list.RefreshCount(), repaints + 1);
  // Each column as wide as its header and items ask, as the list view sizes it itself.
  for (int32_t i = 1; i <= 2; ++i) {
    const int32_t width = form.list.Columns().Item(i).Width();
    EXPECT_NE(width, 100);
    // Sizing the column again through the control must change nothing, which shows that the helper
    // had reached the same width.
    form.list.AutosizeColumn(i, true);
    EXPECT_EQ(form.list.Columns().Item(i).Width(), width);
  }
}

TEST_F(UtilitairesTest, select_all_text_counts_characters) {
  ListForm form;
  // Eight bytes in UTF-8 but seven characters, so a length counted in bytes would give 8.
  form.text.SetText("Ré seau");
  Utilitaires::SelectAllText(form.text);
  EXPECT_EQ(form.text.SelStart(), 0);
  EXPECT_EQ(form.text.SelLength(), 7);
}

TEST_F(UtilitairesTest, attribute_names_are_listed_once_without_the_excluded_one) {
  com::ComPtr<IVxProject> project;
  ASSERT_EQ(com::CreateObject(schematic::kClsidVxProject, &project), S_OK);
  // The helper gets only a type and finds the project here, so this must be set before the combo
  // is filled.
  Start::Program().g_oProject = project;
  com::ComPtr<IVxProjectEdit> edit = project.As<IVxProjectEdit>();
  ASSERT_TRUE(edit);
  ASSERT_EQ(edit->NewProject(), S_OK);
  com::ComPtr<IVxElementType> parent;
  com::ComPtr<IVxElementType> child;
  ASSERT_EQ(edit->CreateElementType("Station", kVxNode, nullptr, VARIANT_FALSE,
                                    parent.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(edit->CreateElementType("Substation", kVxNode, parent.Get(), VARIANT_FALSE,
                                    child.ReleaseAndGetAddressOf()),
            S_OK);
  com::ComPtr<IVxAttribute> attribute;
  for (const char* name : {"Name", "Voltage"})
    ASSERT_EQ(parent->CreateAttribute(name, kVxFieldAttribute, attribute.ReleaseAndGetAddressOf()),
              S_OK);
  // "Name" exists on both the parent and the child type, which makes it the duplicate to be listed
  // once.
  for (const char* name : {"Name", "Owner"})
    ASSERT_EQ(child->CreateAttribute(name, kVxFieldAttribute, attribute.ReleaseAndGetAddressOf()),
              S_OK);

  ListForm form;
  form.combo.AddItem("Kept");
  // Given the parent, the helper also takes in the child's attributes. Of Name, Voltage, Name and
  // Owner it drops the excluded Voltage and the second Name, and it adds to the combo without
  // clearing it, so "Kept" stays first.
  Utilitaires::FillAttributeNameCombo(form.combo, parent.Get(), "Voltage");
  std::vector<std::string> listed;
  for (int32_t i = 0; i < form.combo.ListCount(); ++i) listed.push_back(form.combo.List(i));
  EXPECT_EQ(listed, (std::vector<std::string>{"Kept", "Name", "Owner"}));
  EXPECT_TRUE(ui::Records().messageBoxes.empty());
}

TEST_F(UtilitairesTest, a_failure_while_filling_is_shown_under_its_source) {
  ListForm form;
  com::ComPtr<Plain> notAType;
  ASSERT_EQ(com::MakeObject(&notAType), S_OK);
  // The object answers for no element type. The helper catches the failure itself and shows it, so
  // nothing is thrown here and the combo stays empty.
  Utilitaires::FillAttributeNameCombo(form.combo, notAType.Get(), "");
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(ui::Records().messageBoxes[0].prompt, "Type mismatch");
  EXPECT_EQ(form.combo.ListCount(), 0);
}

}  // namespace
}  // namespace designer
