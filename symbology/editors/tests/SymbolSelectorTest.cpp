// The symbol selector: its COM class, picking, OK, Cancel and double click, text symbols keeping
// their texts, Properties and Reset, Save, the style references of "More Symbols" and the list
// filled once the dialog shows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "SelectorTestStyles.h"
#include "TestModuleApp.h"
#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "com/OleFont.h"
#include "geometry/GeometryInterfaces.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/editors/OptionsPanels.h"
#include "symbology/editors/SymbolSelector.h"
#include "symbology/editors/SymbolSelectorDlg.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/MessagePump.h"
#include "ui/ModuleState.h"
#include "ui/Recorder.h"
#include "ui/TextBox.h"
#include "ui/UserScript.h"
#include "ui/WindowServices.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace symbology {
namespace {

namespace st = symbology::testing;

// The fixture registers SelectorTestEditor under this class id and revokes it again, and the
// dialog's property editing reaches the script through it.
constexpr CLSID kSelectorTestEditorClsid =
    com::GuidLiteral("{61A77140-5307-11D2-97E2-0080C7E04196}");
// The key under which Select queues its acts, so they run on the selector and not on a dialog
// opened from it.
constexpr const char* kSelectorTestDialog = "Dialog2069";

// The symbol property editor as a script: it answers a copy of the symbol with its font renamed,
// or declines.
struct SelectorTestEditorScript {
  bool accept = true;
  std::string face = "Times New Roman";
  // Differs from the widths the tests give their lines, so a width of 7 can only come from an
  // accepted edit.
  double width = 7;
  // Counts declined edits as well as accepted ones.
  int calls = 0;
  // Holds a reference until the fixture's destructor resets the script.
  com::ComPtr<IUnknown> context;
};
// The script is shared because the dialog creates the editor itself, so a test has no instance on
// which to set the answers.
SelectorTestEditorScript& SelectorEditorScript() {
  static SelectorTestEditorScript script;
  return script;
}

// Only Edit and put_Context do any work. The title and unit properties just succeed, so the caller
// can set up the editor as usual.
class SelectorTestEditor : public com::ComObject<symbol_editor::SymbolEditing, EditorContext> {
 public:
  static constexpr GUID kClsid = kSelectorTestEditorClsid;
  HRESULT put_Title(const com::Bstr&) override { return S_OK; }
  HRESULT get_Title(com::Bstr*) override { return S_OK; }
  HRESULT put_ShowUnits(VARIANT_BOOL) override { return S_OK; }
  HRESULT get_ShowUnits(VARIANT_BOOL*) override { return S_OK; }
  // The symbol pointer is both input and output. When accepting, the method changes a clone,
  // releases the caller's reference and hands over the clone's, so the original object stays as it
  // was. When declining, it leaves the pointer alone and reports no change.
  HRESULT Edit(ISymbol** symbol, OLE_HANDLE, VARIANT_BOOL* changed) override {
    ++SelectorEditorScript().calls;
    *changed = VARIANT_FALSE;
    if (!SelectorEditorScript().accept) return S_OK;
    com::ComPtr<IClone> copy;
    com::ComPtr<IClone> original;
    com::QueryTo(*symbol, &original);
    original->Clone(copy.ReleaseAndGetAddressOf());
    // As yields null for an interface the copy lacks, so a text symbol gets the new face, a line
    // symbol the new width, and other symbols come back as plain clones.
    if (auto text = copy.As<ITextSymbol>()) {
      com::ComPtr<IFontDisp> font;
      text->Font(font.ReleaseAndGetAddressOf());
      font.As<IFont>()->put_Name(SelectorEditorScript().face);
      // Sets the font again after renaming it, so the change arrives even if the symbol handed out
      // a font of its own making.
      text->SetFont(font.Get());
    }
    if (auto line = copy.As<ILineSymbol>()) line->SetWidth(SelectorEditorScript().width);
    (*symbol)->Release();
    *symbol = copy.As<ISymbol>().Detach();
    *changed = VARIANT_TRUE;
    return S_OK;
  }
  // Kept so a test can check that the selector passed on the very object it was given.
  HRESULT put_Context(IUnknown* context) override {
    SelectorEditorScript().context = context;
    return S_OK;
  }
  HRESULT get_Context(TextPropsFlags**) override { return E_NOTIMPL; }
};

// An object that offers no ObjectClone.
class SelectorTestPlain : public com::ComObject<ISymbol> {
 public:
  HRESULT DrawInRectangle(win::HDC, ITransformation*, const win::RECT&) override { return S_OK; }
  HRESULT Draw(win::HDC, ITransformation*, IGeometry*) override { return S_OK; }
};

// Compares by value through IClone, where IsSameObject compares identity. The result starts as
// false, so a comparison that sets nothing counts as unequal.
bool SelectorTestEqual(IUnknown* a, IUnknown* b) {
  com::ComPtr<IClone> left;
  com::ComPtr<IClone> right;
  com::QueryTo(a, &left);
  com::QueryTo(b, &right);
  VARIANT_BOOL equal = VARIANT_FALSE;
  left->IsEqual(right.Get(), &equal);
  return equal != VARIANT_FALSE;
}

// Offers two line items and one text item from two style files. A test adds symbols, then runs the
// modal dialog with a queue of acts and reads back what the selector holds. The static helpers are
// such acts or the parts they are built from.
class SymbolSelectorFixture : public ::testing::Test {
 protected:
  using Act = std::function<void(CSymbolSelectorDlg&)>;

  SymbolSelectorFixture() {
    // The login name decides whether a style file counts as personal, and SelectorSaveFixture
    // names its file after it.
    services_->userName = "alice";
    parent_.Show();
    red_ = st::SelectorTestLine(0x0000FF, 2);
    styles_.AddItem("Lines.style", red_.Get(), "Red Line", "Roads");
    styles_.AddItem("Lines.style", st::SelectorTestLine(0xFF0000, 1).Get(), "Blue Line", "Rivers");
    label_ = st::SelectorTestText("Label", "Courier New", 14);
    styles_.AddItem("Texts.style", label_.Get(), "Label", "Labels");
    com::RegisterClass(com::ClassInfoOf<SelectorTestEditor>());
    CreateObjectRoot<SymbolSelector>(nullptr, SymbolSelecting::kIid,
                                     reinterpret_cast<void**>(selector_.ReleaseAndGetAddressOf()));
  }
  // Puts the shared script back to its defaults, so the next test starts with an accepting editor
  // and no calls. This runs before the members are destroyed, so the held context is released
  // while the services and the toolkit still exist.
  ~SymbolSelectorFixture() override {
    com::RevokeClass(kSelectorTestEditorClsid);
    SelectorEditorScript() = {};
  }

  // Checks both the result and the flag. A failed assertion here leaves only this helper, and the
  // calling test goes on.
  void Add(IUnknown* symbol) {
    VARIANT_BOOL added = VARIANT_FALSE;
    ASSERT_EQ(selector_->AddSymbol(symbol, &added), S_OK);
    ASSERT_EQ(added, VARIANT_TRUE);
  }
  // Runs the selector, each act on the open dialog in turn.
  VARIANT_BOOL Select(std::vector<Act> acts) {
    // Everything is queued before SelectSymbol, because that call runs the dialog and returns only
    // when it has closed.
    for (auto& act : acts)
      ui::Script().QueueAction(kSelectorTestDialog, [act](ui::Form& form) {
        // A cast to a reference throws if another kind of form answers to this name, so an act
        // cannot run on the wrong dialog.
        act(dynamic_cast<CSymbolSelectorDlg&>(form));
      });
    VARIANT_BOOL chosen = VARIANT_FALSE;
    EXPECT_EQ(selector_->SelectSymbol(static_cast<OLE_HANDLE>(parent_.hWnd()), &chosen), S_OK);
    return chosen;
  }
  com::ComPtr<ISymbol> SymbolAt(LONG index) const {
    com::ComPtr<ISymbol> symbol;
    EXPECT_EQ(selector_->get_Symbol(index, symbol.ReleaseAndGetAddressOf()), S_OK);
    return symbol;
  }
  // The name comes from a second interface of the same selector object. It is empty as long as no
  // item has been accepted.
  std::string ChosenName() const {
    com::Bstr name;
    selector_.As<SelectedItemName>()->get_Name(&name);
    return name.str();
  }

  // The list fills once the posted message is handled.
  static void FillList(CSymbolSelectorDlg&) { ui::Pump().DoEvents(); }
  // The act keeps its own copy of the name, since it runs later, inside the dialog. It needs a
  // filled list, so FillList goes before it.
  static Act Pick(const std::string& name) {
    return [name](CSymbolSelectorDlg& dialog) {
      auto& list = dialog.ItemList().List();
      ASSERT_TRUE(list.UserClickItem(*ListItemNamed(list, name)));
    };
  }
  // Returns the first item with this text. A missing item is recorded as a failure and answered
  // with null.
  static ui::ListItem* ListItemNamed(ui::ListView& list, const std::string& name) {
    for (const auto& item : list.Items())
      if (item->Text() == name) return item.get();
    ADD_FAILURE() << "no item " << name;
    return nullptr;
  }
  static void Press(CSymbolSelectorDlg& dialog, int id) {
    ASSERT_TRUE(dialog.ItemAs<ui::CommandButton>(id).UserClick());
  }
  static void Ok(CSymbolSelectorDlg& dialog) { Press(dialog, win::IDOK); }
  static void Cancel(CSymbolSelectorDlg& dialog) { Press(dialog, win::IDCANCEL); }
  static std::string TextOf(IUnknown* symbol) {
    com::ComPtr<ITextSymbol> text;
    com::QueryTo(symbol, &text);
    com::Bstr words;
    text->Text(&words);
    return words.str();
  }
  static std::string FaceOf(IUnknown* symbol) {
    com::ComPtr<ITextSymbol> text;
    com::QueryTo(symbol, &text);
    return st::FaceOfTestText(text.Get());
  }

  // The comma expression runs the preparation as a member initialiser. As the first member it
  // comes before moduleState_, which takes the state of the application started here.
  bool prepared_ = (st::PrepareEditorsTestModule(), true);
  win::testing::ScopedServices services_;
  win::testing::ScopedRegistryRoot registry_;
  ui::testing::ScopedToolkit toolkit_;
  ui::ModuleStateScope moduleState_{TheModuleApp().State()};
  st::SelectorStyles styles_;
  // The owner window whose handle SelectSymbol receives; the constructor shows it.
  ui::Form parent_{"frmSelectorHost"};
  com::ComPtr<ILineSymbol> red_;
  com::ComPtr<ITextSymbol> label_;
  com::ComPtr<SymbolSelecting> selector_;
};

TEST_F(SymbolSelectorFixture, selecting_checks_its_arguments_and_needs_symbols) {
  EXPECT_EQ(selector_->get_Symbol(0, nullptr), E_POINTER);
  // Starts as true, so it must be written to become the false that a refusal reports; the same
  // holds for chosen below.
  VARIANT_BOOL added = VARIANT_TRUE;
  EXPECT_EQ(selector_->AddSymbol(nullptr, &added), E_POINTER);
  EXPECT_EQ(selector_->AddSymbol(red_.Get(), nullptr), E_POINTER);

  VARIANT_BOOL chosen = VARIANT_TRUE;
  EXPECT_EQ(selector_->SelectSymbol(static_cast<OLE_HANDLE>(parent_.hWnd()), &chosen), S_OK);
  EXPECT_EQ(chosen, VARIANT_FALSE);
  // With no symbols the selector answers before opening a dialog, so no form is left waiting for
  // an act.
  EXPECT_TRUE(ui::Records().unansweredForms.empty());

  // Guards the object without ObjectClone, which the dialog could never work on.
  com::ComPtr<SelectorTestPlain> plain;
  com::MakeObject(&plain);
  added = VARIANT_TRUE;
  EXPECT_EQ(selector_->AddSymbol(plain.Get(), &added), E_INVALIDARG);
  EXPECT_EQ(added, VARIANT_FALSE);

  Add(red_.Get());
  // One symbol is held, so only index 0 is valid: -1 is just below the range and 1 just past its
  // end.
  for (LONG index : {-1, 1}) {
    // Starts with a real pointer to show that a failing call clears the output.
    ISymbol* raw = red_.As<ISymbol>().Get();
    EXPECT_EQ(selector_->get_Symbol(index, &raw), E_INVALIDARG);
    EXPECT_EQ(raw, nullptr);
  }
  // AddSymbol keeps the caller's object itself; copies are made only when the dialog is accepted.
  EXPECT_TRUE(com::IsSameObject(SymbolAt(0).Get(), red_.Get()));
}

TEST_F(SymbolSelectorFixture, ok_after_a_pick_replaces_each_symbol_by_its_own_copy_of_the_item) {
  // The two lines differ in width, from each other and from the item, so being equal to the item
  // afterwards proves both were replaced.
  auto first = st::SelectorTestLine(0x00FF00, 5);
  auto second = st::SelectorTestLine(0x00FF00, 6);
  Add(first.Get());
  Add(second.Get());
  EXPECT_EQ(Select({&FillList, Pick("Red Line"), &Ok}), VARIANT_TRUE);
  const auto one = SymbolAt(0);
  const auto two = SymbolAt(1);
  EXPECT_FALSE(com::IsSameObject(one.Get(), first.Get()));
  // Separate copies matter because a later change to one symbol would otherwise show in the other.
  EXPECT_FALSE(com::IsSameObject(one.Get(), two.Get()));
  EXPECT_TRUE(SelectorTestEqual(one.Get(), red_.Get()));
  EXPECT_TRUE(SelectorTestEqual(two.Get(), red_.Get()));
  EXPECT_EQ(ChosenName(), "Red Line");
}

// The item the symbol came from is selected once the list fills, and OK names it.
TEST_F(SymbolSelectorFixture, the_item_equal_to_the_symbol_starts_selected_and_ok_names_it) {
  // A new object with the colour and width of the Blue Line item, so the match has to be found by
  // value and not by identity.
  Add(st::SelectorTestLine(0xFF0000, 1).Get());
  std::string selected;
  EXPECT_EQ(
      Select({&FillList,
              [&](CSymbolSelectorDlg& dialog) { selected = dialog.ItemList().SelectedItemName(); },
              &Ok}),
      VARIANT_TRUE);
  EXPECT_EQ(selected, "Blue Line");
  EXPECT_EQ(ChosenName(), "Blue Line");
}

TEST_F(SymbolSelectorFixture, cancel_after_a_pick_keeps_the_symbols_and_a_double_click_is_ok) {
  auto first = st::SelectorTestLine(0x00FF00, 5);
  Add(first.Get());
  EXPECT_EQ(Select({&FillList, Pick("Red Line"), &Cancel}), VARIANT_FALSE);
  // Cancel leaves the original object in place, not an equal copy of it.
  EXPECT_TRUE(com::IsSameObject(SymbolAt(0).Get(), first.Get()));
  EXPECT_EQ(ChosenName(), "");

  // No Ok follows the double click, so the dialog must close by itself and report a choice.
  EXPECT_EQ(Select({&FillList,
                    [](CSymbolSelectorDlg& dialog) {
                      auto& list = dialog.ItemList().List();
                      ASSERT_TRUE(list.UserDblClickItem(*ListItemNamed(list, "Blue Line")));
                    }}),
            VARIANT_TRUE);
  EXPECT_FALSE(com::IsSameObject(SymbolAt(0).Get(), first.Get()));
  EXPECT_EQ(ChosenName(), "Blue Line");
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

// Guards the shared copy that gave every text symbol the last one's text.
TEST_F(SymbolSelectorFixture, text_symbols_keep_their_own_texts_after_a_pick_and_properties) {
  // Both start in Arial, so the item's Courier New shows that the pick took effect while the texts
  // stayed.
  Add(st::SelectorTestText("Main St", "Arial", 10).Get());
  Add(st::SelectorTestText("Elm Rd", "Arial", 10).Get());
  EXPECT_EQ(Select({&FillList, Pick("Label"), &Ok}), VARIANT_TRUE);
  EXPECT_EQ(TextOf(SymbolAt(0).Get()), "Main St");
  EXPECT_EQ(TextOf(SymbolAt(1).Get()), "Elm Rd");
  EXPECT_EQ(FaceOf(SymbolAt(1).Get()), "Courier New");

  // The editor edits one symbol, yet both must get the new face and keep their own words. The list
  // is not needed for this, so no FillList comes first.
  EXPECT_EQ(Select({[](CSymbolSelectorDlg& dialog) { Press(dialog, 2653); }, &Ok}), VARIANT_TRUE);
  EXPECT_EQ(TextOf(SymbolAt(0).Get()), "Main St");
  EXPECT_EQ(TextOf(SymbolAt(1).Get()), "Elm Rd");
  EXPECT_EQ(FaceOf(SymbolAt(0).Get()), "Times New Roman");
  EXPECT_EQ(FaceOf(SymbolAt(1).Get()), "Times New Roman");
}

TEST_F(SymbolSelectorFixture, properties_replaces_the_working_symbols_only_when_accepted) {
  auto context = st::SelectorTestLine(0, 1);
  selector_.As<SelectorContext>()->put_Context(context.Get());
  Add(st::SelectorTestLine(0x00FF00, 2).Get());
  // Widths 2 and 3 start out mixed, so a single width of 7 afterwards shows that the edit reached
  // both symbols.
  Add(st::SelectorTestLine(0x00FF00, 3).Get());
  SelectorEditorScript().accept = false;
  Select({[](CSymbolSelectorDlg& dialog) {
    // A copy of the list, not a reference, so it still holds the earlier objects when compared
    // after the button press.
    const auto before = dialog.WorkingSymbols();
    Press(dialog, 2653);
    EXPECT_TRUE(com::IsSameObject(before[0].Get(), dialog.WorkingSymbols()[0].Get()));
    SelectorEditorScript().accept = true;
    // The second way into the same editor, this time accepted.
    Press(dialog, 2654);
    // The options panel is fetched only after the edit, so the panel checked is the one in use for
    // the new symbols.
    auto* panel = dynamic_cast<CLineOptionsPanel*>(dialog.OptionsPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->WidthMixed());
    EXPECT_EQ(panel->Width(), 7.0);
  }});
  // One declined and one accepted edit make two calls, so the editor runs once per press and not
  // once per symbol.
  EXPECT_EQ(SelectorEditorScript().calls, 2);
  EXPECT_TRUE(com::IsSameObject(SelectorEditorScript().context.Get(), context.Get()));
}

TEST_F(SymbolSelectorFixture, reset_gives_clones_of_the_symbols_handed_over_and_keeps_the_name) {
  auto first = st::SelectorTestLine(0x00FF00, 5);
  Add(first.Get());
  EXPECT_EQ(Select({&FillList, Pick("Red Line"),
                    [&](CSymbolSelectorDlg& dialog) {
                      // Reset comes after the pick, so the working symbol has to go back from the
                      // red line to the green one.
                      Press(dialog, 2650);
                      const auto& working = dialog.WorkingSymbols();
                      EXPECT_FALSE(com::IsSameObject(working[0].Get(), first.Get()));
                      EXPECT_TRUE(SelectorTestEqual(working[0].Get(), first.Get()));
                    },
                    &Ok}),
            VARIANT_TRUE);
  // Reset brings back the symbols but not the name, so OK still reports the item picked before it.
  EXPECT_EQ(ChosenName(), "Red Line");
  EXPECT_TRUE(SelectorTestEqual(SymbolAt(0).Get(), first.Get()));
}

TEST_F(SymbolSelectorFixture, the_list_fills_after_the_dialog_shows_and_closing_stops_a_fill) {
  Add(red_.Get());
  Select({[](CSymbolSelectorDlg& dialog) {
            // Showing the dialog only posts the fill message, so the list stays empty until the
            // messages are pumped.
            EXPECT_EQ(dialog.ItemList().List().Items().Count(), 0);
            EXPECT_EQ(CSymbolSelectorDlg::kFillListMessage, 1053u);
            ui::Pump().DoEvents();
            // The two line items; the text item is left out because the symbol being edited is a
            // line.
            EXPECT_EQ(dialog.ItemList().List().Items().Count(), 2);
          },
          &Cancel});

  Select({[](CSymbolSelectorDlg& dialog) {
    // The fill message is still waiting here, so the same DoEvents deals with the fill and the
    // cancel. A count of zero shows that closing stopped the fill before it added an item.
    ui::PostMessage(dialog.hWnd(), win::WM_COMMAND, win::IDCANCEL);
    ui::Pump().DoEvents();
    EXPECT_FALSE(dialog.ItemList().Filling());
    EXPECT_EQ(dialog.ItemList().List().Items().Count(), 0);
    EXPECT_EQ(dialog.Result(), win::IDCANCEL);
  }});
}

// Adds a style file whose path contains the login name, holding one line item, and gives the
// selector a line to save.
class SelectorSaveFixture : public SymbolSelectorFixture {
 protected:
  SelectorSaveFixture() {
    mine_ = styles_.Folder() + "alice.style";
    styles_.AddItem(mine_, st::SelectorTestLine(0, 1).Get(), "Old", "Roads");
    Add(red_.Get());
  }
  // Opens a new dialog for each question, so a changed login name or file mode is taken into
  // account.
  bool SaveEnabled() {
    bool enabled = false;
    Select({[&](CSymbolSelectorDlg& dialog) { enabled = dialog.Item(2651)->Enabled(); }});
    return enabled;
  }
  std::string mine_;
};

TEST_F(SelectorSaveFixture, save_needs_a_writable_file_whose_path_holds_the_login_name) {
  EXPECT_TRUE(SaveEnabled());
  // The comparison respects case: "Alice" does not occur in a path ending in alice.style.
  services_->userName = "Alice";
  EXPECT_FALSE(SaveEnabled());
  services_->userName = "alice";
  // Mode 0444 takes away write permission while the name still matches, so only the file's mode
  // can disable the button.
  ASSERT_EQ(chmod(mine_.c_str(), 0444), 0);
  EXPECT_FALSE(SaveEnabled());
}

TEST_F(SelectorSaveFixture, a_saved_symbol_lands_in_the_personal_file_and_in_the_list) {
  // One character more than the 32 allowed.
  const std::string tooLong(33, 'x');
  // Queues one answer for the save dialog. It must be called before Select, because the save
  // dialog opens while the selector is still running.
  const auto enter = [](const std::string& name, const std::string& category) {
    ui::Script().QueueAction("Dialog2074", [name, category](ui::Form& form) {
      auto& save = dynamic_cast<ui::Dialog&>(form);
      save.ItemAs<ui::TextBox>(2655).SetText(name);
      save.ItemAs<ui::TextBox>(2631).SetText(category);
      ASSERT_TRUE(save.ItemAs<ui::CommandButton>(win::IDOK).UserClick());
    });
  };
  // The first answer is refused with a message and the dialog stays open, so the second answer
  // goes to the same dialog.
  enter(tooLong, "Roads");
  enter("My Line", "Roads");
  Select({&FillList, [](CSymbolSelectorDlg& dialog) { Press(dialog, 2651); },
          [](CSymbolSelectorDlg& dialog) {
            EXPECT_NE(ListItemNamed(dialog.ItemList().List(), "My Line"), nullptr);
          },
          &Cancel});
  // Exactly one message: the long name was refused and the short one accepted.
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(ui::Records().messageBoxes[0].prompt, "Please enter no more than 32 characters.");

  com::ComPtr<IEnumStyleGalleryItem> items;
  // Asks the gallery for this file and category alone, so the symbol is proved to be in the
  // personal file and not merely in the list.
  ASSERT_EQ(styles_.Gallery()->Items("Line Symbols", com::Variant(mine_), "Roads",
                                     items.ReleaseAndGetAddressOf()),
            S_OK);
  std::vector<std::string> names;
  // Next stops returning S_OK at the end, and ReleaseAndGetAddressOf drops the previous item
  // before each step.
  for (com::ComPtr<StyleGalleryItem> item; items->Next(item.ReleaseAndGetAddressOf()) == S_OK;) {
    com::Bstr name;
    item->Name(&name);
    names.push_back(name.str());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Old", "My Line"}));
}

// Sets up one style for each case of the menu: a referenced file in the style folder, a referenced
// one outside it, an unreferenced line style and an unreferenced marker style.
class SelectorStyleMenuFixture : public SymbolSelectorFixture {
 protected:
  SelectorStyleMenuFixture() {
    // The references of the base fixture go: a.style and x&y.style only.
    for (const char* file : {"Lines.style", "Texts.style"}) {
      // Both the reference and the file have to go, since a file left in the folder would still be
      // offered as an unchecked row.
      styles_.Storage()->RemoveFile(file);
      std::filesystem::remove(styles_.Folder() + file);
    }
    other_ = styles_.Folder() + "other/";
    std::filesystem::create_directories(other_);
    styles_.AddItem("a.style", st::SelectorTestLine(0, 1).Get(), "A line");
    styles_.AddItem(other_ + "x&y.style", st::SelectorTestLine(0, 1).Get(), "XY line");
    // The final false keeps the file out of the references, so it starts as an offered, unchecked
    // row.
    styles_.AddItem("c&d.style", st::SelectorTestLine(0, 1).Get(), "CD line", "", false);
    // Holds only a marker, so it must not be offered for a line symbol; the count of five rows
    // checks that.
    styles_.AddItem("b.style", st::SelectorTestMarker(8, 0).Get(), "B marker", "", false);
    Add(red_.Get());
  }
  // Reads the storage by index until it stops answering S_OK. Only file names are kept, so the
  // expected values do not depend on the test folder's location.
  std::vector<std::string> References() const {
    std::vector<std::string> files;
    com::Bstr file;
    for (LONG i = 0; styles_.Storage()->File(i, &file) == S_OK; ++i)
      files.push_back(std::filesystem::path(file.str()).filename().string());
    return files;
  }
  std::string other_;
};

TEST_F(SelectorStyleMenuFixture, more_symbols_lists_references_and_offered_files_and_toggles_them) {
  // Queued first, because the menu opens and takes its answer during the button press.
  ui::Script().QueuePopupChoice(ui::PopupChoice{int32_t{50002}});
  Select({[](CSymbolSelectorDlg& dialog) { Press(dialog, 2652); }, &Cancel});
  ASSERT_EQ(ui::Records().popups.size(), 1u);
  const auto& rows = ui::Records().popups[0].rows;
  // Three files, a separator and the Add entry.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].text, "a");
  EXPECT_EQ(rows[0].id, 50000u);
  EXPECT_EQ(rows[0].flags & win::MF_CHECKED, win::MF_CHECKED);
  // A file outside the style folder is shown with its path. Its ampersand is doubled because a
  // menu would take a single one as the mark of an access key.
  EXPECT_EQ(rows[1].text, other_ + "x&&y");
  EXPECT_EQ(rows[1].id, 50001u);
  EXPECT_EQ(rows[1].flags & win::MF_CHECKED, win::MF_CHECKED);
  EXPECT_EQ(rows[2].text, "c&d");
  EXPECT_EQ(rows[2].id, 50002u);
  EXPECT_EQ(rows[2].flags & win::MF_CHECKED, 0u);
  EXPECT_EQ(rows[3].id, 0u);
  EXPECT_EQ(rows[4].text, "Add...");
  // Ids follow the row position, separator included: row 4 gives 50000 + 4.
  EXPECT_EQ(rows[4].id, 50004u);
  // The reference stays after the dialog's Cancel.
  EXPECT_EQ(References(), (std::vector<std::string>{"a.style", "x&y.style", "c&d.style"}));

  // Row 0 is checked, so choosing it takes the reference away. The c&d.style reference added by
  // the first run stays.
  ui::Script().QueuePopupChoice(ui::PopupChoice{int32_t{50000}});
  Select({[](CSymbolSelectorDlg& dialog) { Press(dialog, 2652); }, &Cancel});
  EXPECT_EQ(References(), (std::vector<std::string>{"x&y.style", "c&d.style"}));
}

}  // namespace
}  // namespace symbology
