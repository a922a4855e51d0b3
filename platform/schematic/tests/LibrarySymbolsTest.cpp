// The library folder's style file under the symbol browser and editor on a display: browsing
// writes nothing, the file is made when a symbol is saved and never through a link, and a file
// that cannot be read is said with its name and why.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "EditorEvents.h"
#include "SeeingDisplay.h"
#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "display/SymbolEditing.h"
#include "schematic/Classes.h"
#include "schematic/UserInterfaces.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/TextBox.h"
#include "ui/UserScript.h"
#include "win/testing/ScopedTempDir.h"

namespace {

namespace fs = std::filesystem;

// The symbol property editor of a person who presses OK on the drawing as it came.
class AcceptingSymbolEditor : public com::ComObject<symbol_editor::SymbolEditing> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{6A0D3C52-3F8B-4C7E-9E21-5D0B7C4A1E93}");
  static constexpr const char* kVersionIndependentProgId = symbol_editor::kSymbolEditorProgId;
  HRESULT put_Title(const com::Bstr&) override { return S_OK; }
  HRESULT get_Title(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT put_ShowUnits(VARIANT_BOOL) override { return S_OK; }
  HRESULT get_ShowUnits(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT Edit(ISymbol**, OLE_HANDLE, VARIANT_BOOL* changed) override {
    *changed = VARIANT_TRUE;
    return S_OK;
  }
};

class LibrarySymbols : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    com::RegisterClass(com::ClassInfoOf<AcceptingSymbolEditor>());
  }
  void TearDown() override {
    com::RevokeClass(AcceptingSymbolEditor::kClsid);
    ui::App().Reset();
  }

  // The names the symbol browser's window lists for the folder.
  std::vector<std::string> Listed() {
    com::ComPtr<IVxSymbolBrowser> browser;
    EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSymbolBrowser, &browser));
    browser->SetFolder(com::Bstr(folder_.Path()));
    std::vector<std::string> names;
    ui::Script().QueueAction("frmVxSymbolBrowser", [&](ui::Form& window) {
      const auto& list = static_cast<ui::ListBox&>(*window.FindControl("lstSymbols"));
      for (int32_t i = 0; i < list.ListCount(); ++i) names.push_back(list.List(i));
      window.Unload();
    });
    VARIANT_BOOL chosen = VARIANT_FALSE;
    EXPECT_EQ(S_OK, browser->Browse(com::Bstr(""), 0, 0, &chosen));
    return names;
  }

  // Opens the symbol editor on `symbol` of the folder (the person presses OK); the events heard.
  std::vector<std::string> Edit(const char* symbol) {
    com::ComPtr<IVxSymbolEditor> editor;
    EXPECT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSymbolEditor, &editor));
    editor->SetFolder(com::Bstr(folder_.Path()));
    schematic::testing::EditorEvents events(editor.Get());
    EXPECT_EQ(S_OK, editor->Open(com::Bstr(symbol), 0, com::Bstr("")));
    return events.Heard();
  }

  std::vector<std::string> FilesOfFolder() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  win::testing::ScopedTempDir folder_;
  win::testing::ScopedTempDir elsewhere_;
  const std::string file_ = folder_.File("Symbols.style");
  schematic::testing::SeeingDisplay person_;
  ui::ScopedDisplay shown_{&person_};
};

using Heard = std::vector<std::string>;

TEST_F(LibrarySymbols, browsing_a_folder_without_a_style_file_lists_nothing_and_makes_nothing) {
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(FilesOfFolder().empty());
  EXPECT_TRUE(person_.seen.empty());
}

TEST_F(LibrarySymbols, saving_a_symbol_makes_the_style_file_which_the_browser_then_lists) {
  EXPECT_EQ(Edit("Pump"), (Heard{"open", "save Pump", "close"}));
  EXPECT_EQ(FilesOfFolder(), std::vector<std::string>{"Symbols.style"});
  EXPECT_EQ(Listed(), std::vector<std::string>{"Pump"});
  EXPECT_TRUE(person_.seen.empty());
}

// A link planted under the file's name, leading out of the folder to nothing: browsing and
// opening do not follow it, and saving is refused in a box naming the file.
TEST_F(LibrarySymbols, a_link_leading_nowhere_makes_no_file_where_it_leads) {
  const std::string target = elsewhere_.File("Planted.style");
  ASSERT_EQ(0, ::symlink(target.c_str(), file_.c_str()));
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(Edit("Pump"), (Heard{"open", "close"}));
  EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
  ASSERT_EQ(person_.seen.size(), 1u);
  EXPECT_NE(person_.seen[0].find("Symbol Editor: "), std::string::npos) << person_.seen[0];
  EXPECT_NE(person_.seen[0].find(file_), std::string::npos) << person_.seen[0];
  EXPECT_NE(person_.seen[0].find("link"), std::string::npos) << person_.seen[0];
}

// A name typed in the browser's box that the library does not keep is said at OK, and the window
// stays open with it to be mended; one the library keeps (in any case) is chosen.
TEST_F(LibrarySymbols, a_typed_name_the_library_lacks_is_said_at_ok_and_not_chosen) {
  EXPECT_EQ(Edit("Pump"), (Heard{"open", "save Pump", "close"}));
  com::ComPtr<IVxSymbolBrowser> browser;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSymbolBrowser, &browser));
  browser->SetFolder(com::Bstr(folder_.Path()));
  bool stayedOpen = false;
  ui::Script().QueueAction("frmVxSymbolBrowser", [&](ui::Form& window) {
    auto& name = static_cast<ui::TextBox&>(*window.FindControl("txtName"));
    ui::Control& ok = *window.FindControl("cmdOK");
    name.SetText("Valve");
    ok.UserClick();
    stayedOpen = window.Visible();
    name.SetText("pump");
    ok.UserClick();
  });
  VARIANT_BOOL chosen = VARIANT_FALSE;
  ASSERT_EQ(S_OK, browser->Browse(com::Bstr(""), 0, 0, &chosen));
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(person_.seen.size(), 1u);
  EXPECT_EQ(person_.seen[0],
            "Select Symbol: The symbol library has no symbol named \"Valve\". Choose one of the "
            "symbols it lists.");
  EXPECT_EQ(chosen, VARIANT_TRUE);
  com::Bstr symbol;
  browser->ChosenSymbol(&symbol);
  EXPECT_EQ(symbol.str(), "pump");
}

TEST_F(LibrarySymbols, a_corrupt_style_file_is_said_with_its_name_and_why_and_kept_as_it_is) {
  std::string bytes(64 * 1024, '\0');
  std::mt19937 random(179);
  for (char& byte : bytes) byte = static_cast<char>(random());
  std::ofstream(file_, std::ios::binary) << bytes;

  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(Edit("Pump"), (Heard{"open", "close"}));
  ASSERT_EQ(person_.seen.size(), 1u);
  EXPECT_NE(person_.seen[0].find(file_), std::string::npos) << person_.seen[0];
  EXPECT_NE(person_.seen[0].find("not a database"), std::string::npos) << person_.seen[0];
  std::ifstream kept(file_, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);
  EXPECT_EQ(FilesOfFolder(), std::vector<std::string>{"Symbols.style"});
}

}  // namespace
