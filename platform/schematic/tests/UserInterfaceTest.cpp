/*
 * Drives the schematic library's dialogs, browsers, editors and symbol preview through their COM
 * interfaces, with a scripted user in place of a real one. A test queues an answer in ui::Script()
 * before the call that opens a dialog, then reads what was asked, or painted, from ui::Records().
 * One answer serves one dialog, and a dialog that finds none queued counts as cancelled while its
 * call still returns S_OK, so cancels are tested simply by queueing nothing. The last test
 * replaces the script with a display object that types values itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EditorEvents.h"
#include "com/ClassRegistry.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "ui/Application.h"
#include "ui/CommonDialog.h"
#include "ui/Display.h"
#include "ui/Form.h"
#include "ui/MessagePump.h"
#include "ui/PictureBox.h"
#include "ui/Recorder.h"
#include "ui/UserScript.h"

namespace {

// Clears the application state and the font table on both sides of a test. Both outlive the COM
// objects a test creates, so a queued answer, a record or a font name left behind would shift the
// indexes and record counts that the next test expects.
class UserInterfaceLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::App().Reset();
    schematic::testing::ClearFonts();
  }
  void TearDown() override {
    ui::App().Reset();
    schematic::testing::ClearFonts();
  }
  // Must be called before the call that opens the dialog. An empty `value` with `accepted` true
  // means the user confirmed without entering anything; what that leads to is up to the object
  // asked. The null third member is the place for a callback that writes edited values, which
  // AttributeTypingDisplay fills in.
  static void QueueChoice(bool accepted, std::string value = {}) {
    ui::Script().QueueEditorAnswer({accepted, std::move(value), nullptr});
  }
};

TEST_F(UserInterfaceLibrary, colour_dialog_needs_its_set_up_before_showing) {
  com::ComPtr<IVxColorDialog> dialog;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxColorDialog, &dialog));
  // Show checks for Initialize first. The same call after it succeeds even though no answer is
  // queued, since a cancelled dialog is not an error.
  EXPECT_EQ(E_UNEXPECTED, dialog->Show(0, VARIANT_TRUE));
  ASSERT_EQ(S_OK, dialog->Initialize());
  EXPECT_EQ(S_OK, dialog->Show(0, VARIANT_TRUE));
}

TEST_F(UserInterfaceLibrary, colour_dialog_gives_the_chosen_colour_and_its_parts) {
  com::ComPtr<IVxColorDialog> dialog;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxColorDialog, &dialog));
  ASSERT_EQ(S_OK, dialog->Initialize());
  ASSERT_EQ(S_OK, dialog->SetColor(0x123456));
  LONG red = 0, green = 0, blue = 0, chosen = 0;
  dialog->Red(&red);
  dialog->Green(&green);
  dialog->Blue(&blue);
  // The colour holds red in its lowest byte, then green, then blue: 0x123456 splits into red 0x56,
  // green 0x34 and blue 0x12.
  EXPECT_EQ(0x56, red);
  EXPECT_EQ(0x34, green);
  EXPECT_EQ(0x12, blue);

  // The answer carries the colour as decimal text. 255 is 0x0000FF, so the red part becomes 255 as
  // well.
  QueueChoice(true, "255");
  // A first argument of -1 means that the caller gives no seed colour.
  ASSERT_EQ(S_OK, dialog->Show(-1, VARIANT_TRUE));
  dialog->ChosenColor(&chosen);
  dialog->Red(&red);
  EXPECT_EQ(255, chosen);
  EXPECT_EQ(255, red);
  // Without a seed it starts from the colour put: what the caller's button shows.
  ASSERT_EQ(1u, ui::Records().editors.size());
  // The record keeps the starting colour as decimal text too, here "1193046".
  EXPECT_EQ(std::to_string(0x123456), ui::Records().editors[0].subject);

  // A cancel chooses nothing and keeps the current colour.
  ASSERT_EQ(S_OK, dialog->Show(255, VARIANT_TRUE));
  // -1 in ChosenColor is the only sign of the cancel, because Show returned S_OK. Red still reads
  // 255 from the choice before.
  dialog->ChosenColor(&chosen);
  dialog->Red(&red);
  EXPECT_EQ(-1, chosen);
  EXPECT_EQ(255, red);
}

TEST_F(UserInterfaceLibrary, font_lists_share_one_table_of_names) {
  com::ComPtr<IVxFontList> first, second;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxFontList, &first));
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxFontList, &second));
  // The count starts at -1 so that the 0 expected next can only have been written by Count.
  LONG index = 0, count = -1;
  first->Count(&count);
  EXPECT_EQ(0, count);
  first->AddFont(com::Bstr("Arial"), &index);
  EXPECT_EQ(1, index);
  // Adding a name that the table already holds returns its existing index, even through another
  // list object, so the count stays at 1.
  second->AddFont(com::Bstr("Arial"), &index);
  EXPECT_EQ(1, index);
  second->Count(&count);
  EXPECT_EQ(1, count);
  com::Bstr name;
  EXPECT_EQ(S_OK, second->FontName(1, &name));
  EXPECT_EQ("Arial", name.str());
  // Indexes run from 1 to Count; with one name held, 2 is already outside.
  EXPECT_EQ(E_INVALIDARG, second->FontName(2, &name));
  // Names are exact: an unknown one is an error, under either member name.
  EXPECT_EQ(E_INVALIDARG, second->FontIndex(com::Bstr("arial"), &index));
  EXPECT_EQ(E_INVALIDARG, second->FontNumber(com::Bstr("arial"), &index));
  ASSERT_EQ(S_OK, second->FontNumber(com::Bstr("Arial"), &index));
  EXPECT_EQ(1, index);
}

TEST_F(UserInterfaceLibrary, choosing_a_font_adds_a_new_one_and_a_cancel_gives_minus_one) {
  com::ComPtr<IVxFontList> fonts;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxFontList, &fonts));
  LONG index = 0;
  fonts->AddFont(com::Bstr("Arial"), &index);
  // One answer for the two ChooseFont calls that follow: the first adds "Courier New" as number 2,
  // the second finds the queue empty and is cancelled.
  QueueChoice(true, "Courier New");
  ASSERT_EQ(S_OK, fonts->ChooseFont(com::Bstr("Arial"), &index));
  EXPECT_EQ(2, index);
  // The cancel overwrites the index with -1 and returns S_OK, so a caller has to test the index
  // and not just the result.
  ASSERT_EQ(S_OK, fonts->ChooseFont(com::Bstr("Arial"), &index));
  EXPECT_EQ(-1, index);
  EXPECT_EQ("Arial", ui::Records().editors.at(0).subject);
  // A font dialog's full answer: the list keeps the family of its first line.
  QueueChoice(true, "Courier New\nSize: 12\nWeight: 700\nItalic: Yes\nCharset: 0");
  ASSERT_EQ(S_OK, fonts->ChooseFont(com::Bstr("Arial"), &index));
  // Only "Courier New" is taken from the five-line answer. It is in the table already, so its
  // index 2 comes back and no third entry appears.
  EXPECT_EQ(2, index);
}

TEST_F(UserInterfaceLibrary, symbol_browser_keeps_the_last_chosen_symbol) {
  com::ComPtr<IVxSymbolBrowser> browser;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSymbolBrowser, &browser));
  VARIANT_BOOL chosen = VARIANT_FALSE;
  QueueChoice(true, "Valve");
  ASSERT_EQ(S_OK, browser->Browse(com::Bstr("Pump"), 1, 0, &chosen));
  EXPECT_EQ(VARIANT_TRUE, chosen);
  // No answer is left, so this call is a cancel. It must set `chosen` back to false without
  // clearing the symbol chosen before.
  ASSERT_EQ(S_OK, browser->Browse(com::Bstr("Valve"), 3, -1, &chosen));
  EXPECT_EQ(VARIANT_FALSE, chosen);
  com::Bstr name;
  browser->ChosenSymbol(&name);
  EXPECT_EQ("Valve", name.str());
  int16_t fontNumber = 0;
  LONG flags = 0;
  // LastBrowse reports the arguments of the latest Browse even when that was cancelled: 3 and -1,
  // not the 1 and 0 of the accepted call.
  ASSERT_EQ(S_OK, browser->LastBrowse(&fontNumber, &flags));
  EXPECT_EQ(3, fontNumber);
  EXPECT_EQ(-1, flags);
}

TEST_F(UserInterfaceLibrary, symbol_browser_and_editor_keep_the_folder_they_work_in) {
  com::ComPtr<IVxSymbolBrowser> browser;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSymbolBrowser, &browser));
  com::ComPtr<IVxSymbolEditor> editor;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSymbolEditor, &editor));
  com::Bstr folder;
  browser->Folder(&folder);
  EXPECT_EQ("", folder.str());
  browser->SetFolder(com::Bstr("/data/maps"));
  browser->Folder(&folder);
  EXPECT_EQ("/data/maps", folder.str());
  // The folder belongs to the single object: setting the browser's leaves the editor's empty.
  editor->Folder(&folder);
  EXPECT_EQ("", folder.str());
  // The path comes back exactly as put, backslashes included, and need not exist.
  editor->SetFolder(com::Bstr("C:\\maps"));
  editor->Folder(&folder);
  EXPECT_EQ("C:\\maps", folder.str());
}

TEST_F(UserInterfaceLibrary, symbol_preview_keeps_its_window) {
  com::ComPtr<IVxSymbolPreview> preview;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSymbolPreview, &preview));
  LONG hWnd = 0;
  // The handle is only stored and given back here, so an arbitrary number will do.
  preview->BindToWindow(0x1234);
  preview->BoundWindow(&hWnd);
  EXPECT_EQ(0x1234, hWnd);
  com::Bstr shown;
  // Each case pairs a call with the description that Shown should give afterwards. The lambdas
  // capture `preview` by reference, which holds because it is declared before the table.
  const struct {
    std::function<HRESULT()> show;
    const char* shown;
  } cases[] = {
      {[&] { return preview->ShowElementType("Station"); }, "ElementType Station"},
      {[&] { return preview->ShowPropertyLabel("Pipe", "Diameter", "200"); },
       "Property Pipe.Diameter=200"},
      {[&] { return preview->ShowFlagModel("Valve"); }, "FlagModel Valve"},
      {[&] { return preview->ShowPatternModel("Dashes"); }, "PatternModel Dashes"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(S_OK, c.show());
    // Shown describes the latest subject only: each Show call replaces the one before. A property
    // label is joined as type, name and value, giving "Pipe.Diameter=200".
    ASSERT_EQ(S_OK, preview->Shown(&shown));
    EXPECT_EQ(c.shown, shown.str());
  }
}

// The preview's window drawn at its painting: per element type (a node, a link, a drawing) what
// its graphic parameters say, read from the open project.
TEST_F(UserInterfaceLibrary, symbol_preview_draws_the_subjects_look_into_its_window) {
  com::ComPtr<IVxProject> project;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
  auto edit = project.As<IVxProjectEdit>();
  ASSERT_EQ(S_OK, edit->NewProject());
  const win::COLORREF red = win::RGB(255, 0, 0), blue = win::RGB(0, 0, 255);
  struct Case {
    const char* name;
    LONG kind;
    LONG fillStyle;  // 0: not set
    LONG hatchStyle;
    // What the painting holds: a filled polygon in red, hatch lines in red, a blue edge or line
    // 3 pixels wide.
    bool redPolygon;
    bool redLines;
  };
  // The expectations follow from the fill settings: style 1 paints a red polygon, style 3 with a
  // hatch paints red lines, and style 4 paints no red. The link sets neither and also shows no
  // red.
  const Case cases[] = {
      {"Station", kVxNode, 1, 0, true, false},
      {"Hatched", kVxNode, 3, 3, false, true},
      {"Hollow", kVxNode, 4, 0, false, false},
      {"Pipe", kVxLink, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    com::ComPtr<IVxElementType> type;
    ASSERT_EQ(S_OK, edit->CreateElementType(c.name, c.kind, nullptr, VARIANT_FALSE,
                                            type.ReleaseAndGetAddressOf()));
    // Red and blue are given to different effects so that the paint calls can be told apart: red
    // may appear only in fills and hatches, while blue at width 3 marks the edge or line.
    type->SetEffect(1006, com::Variant(static_cast<int32_t>(red)));
    type->SetEffect(1000, com::Variant(static_cast<int32_t>(blue)));
    type->SetEffect(1002, com::Variant(3.0));
    // A zero is skipped rather than written, so the type keeps its default. "Pipe" therefore gets
    // neither effect.
    if (c.fillStyle) type->SetEffect(1007, com::Variant(c.fillStyle));
    if (c.hatchStyle) type->SetEffect(1008, com::Variant(c.hatchStyle));
  }
  ui::Form form("frmPreview");
  ui::PictureBox picture(form, "picPreview");
  picture.Move(0, 0, 1800, 1800);
  // The form is shown before the preview is bound, so the picture box has a visible window that
  // can be painted.
  form.Show();
  com::ComPtr<IVxSymbolPreview> preview;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSymbolPreview, &preview));
  ASSERT_EQ(S_OK, preview->BindToWindow(static_cast<LONG>(picture.hWnd())));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, back() could return the painting of the previous subject and let a missing
    // repaint pass.
    ui::Records().paints.clear();
    ASSERT_EQ(S_OK, preview->ShowElementType(c.name));
    // The painting happens while messages are pumped, so the records are read only after this.
    ui::DoEvents();
    ASSERT_FALSE(ui::Records().paints.empty());
    // This refers into the record list, so it must not be used after the next clear().
    const ui::PaintRecord& painting = ui::Records().paints.back();
    EXPECT_EQ(painting.window, picture.hWnd());
    bool redPolygon = false, redLines = false, blueEdge = false;
    // Fills are recognised by brush colour and hatches by pen colour. The blue check ignores the
    // call's name, so that a node's outline and a link's line both satisfy it.
    for (const win::DrawCall& call : painting.calls) {
      if (call.name == "Polygon" && call.brushColor == red) redPolygon = true;
      if (call.name == "Polyline" && call.penColor == red) redLines = true;
      if (call.penColor == blue && call.penWidth == 3) blueEdge = true;
    }
    EXPECT_EQ(redPolygon, c.redPolygon);
    EXPECT_EQ(redLines, c.redLines);
    EXPECT_TRUE(blueEdge);
    // The caption: the element type's name.
    EXPECT_TRUE(std::any_of(painting.calls.begin(), painting.calls.end(),
                            [&](const win::DrawCall& call) { return call.text == c.name; }));
  }
  // A subject the project lacks draws its caption only.
  ui::Records().paints.clear();
  // Showing a name that the project does not hold is no error; the window is still painted.
  ASSERT_EQ(S_OK, preview->ShowFlagModel("Missing"));
  ui::DoEvents();
  ASSERT_FALSE(ui::Records().paints.empty());
  for (const win::DrawCall& call : ui::Records().paints.back().calls)
    EXPECT_NE(call.name, "Polygon");
  form.Unload();
  project->Close();
}

TEST_F(UserInterfaceLibrary, symbol_editor_tells_its_opening_saving_and_closing) {
  com::ComPtr<IVxSymbolEditor> editor;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSymbolEditor, &editor));
  // The sink is attached before the first Open so that it hears that opening too.
  schematic::testing::EditorEvents sink(editor.Get());

  // Three openings with two answers: the first saves under the new name "Valve2", the second has
  // an empty answer and saves under the symbol's own name "Pump", and the third is cancelled.
  // Close is heard in each case, save only in the first two.
  QueueChoice(true, "Valve2");
  ASSERT_EQ(S_OK, editor->Open("Valve", 77, "Station"));
  QueueChoice(true);
  ASSERT_EQ(S_OK, editor->Open("Pump", 0, ""));
  ASSERT_EQ(S_OK, editor->Open("Pump", 0, ""));  // cancelled: nothing saved
  EXPECT_EQ(sink.Heard(), (std::vector<std::string>{"open", "save Valve2", "close", "open",
                                                    "save Pump", "close", "open", "close"}));
  // The cancelled opening is recorded as well, hence three records.
  ASSERT_EQ(3u, ui::Records().editors.size());
  // The subject joins the symbol with the third argument of Open, and the owner is its second.
  EXPECT_EQ("Valve in Station", ui::Records().editors[0].subject);
  EXPECT_EQ(77, ui::Records().editors[0].owner);
}

// A symbol is saved under a name: an answer that leaves the name blank (the symbol's own empty
// or blank, and none given) is no save; an answer that names the symbol is.
TEST_F(UserInterfaceLibrary, symbol_editor_saves_nothing_under_a_blank_name) {
  com::ComPtr<IVxSymbolEditor> editor;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxSymbolEditor, &editor));

  // An empty answer falls back to the symbol's own name, so that name must be blank too for
  // nothing to be saved. " \t" is not empty, so it does not fall back to "Pump", and being blank
  // it saves nothing.
  const struct {
    const char* symbol;
    const char* answered;
    std::vector<std::string> heard;
  } cases[] = {
      {"", "", {"open", "close"}},
      {"  ", "", {"open", "close"}},
      {"Pump", " \t", {"open", "close"}},
      {"", "Hydrant", {"open", "save Hydrant", "close"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.symbol + "' answered '" + c.answered + "'");
    // A new sink for each case starts with nothing heard, so events of earlier cases do not mix
    // in.
    schematic::testing::EditorEvents sink(editor.Get());
    QueueChoice(true, c.answered);
    ASSERT_EQ(S_OK, editor->Open(c.symbol, 0, ""));
    EXPECT_EQ(sink.Heard(), c.heard);
  }
}

TEST_F(UserInterfaceLibrary, query_editor_answers_whether_the_user_confirmed_a_change) {
  com::ComPtr<IVxProject> project;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
  auto edit = project.As<IVxProjectEdit>();
  ASSERT_EQ(S_OK, edit->NewProject());
  com::ComPtr<IVxElementType> type;
  ASSERT_EQ(S_OK, edit->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_FALSE,
                                          type.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxAttribute> attribute;
  ASSERT_EQ(S_OK, type->CreateAttribute("Vertices", kVxPropertySetAttribute,
                                        attribute.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxQueryEditor> editor;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxQueryEditor, &editor));
  VARIANT_BOOL changed = VARIANT_FALSE;
  QueueChoice(true);
  ASSERT_EQ(S_OK, editor->EditPropertySetAttribute(0, attribute.Get(), &changed));
  EXPECT_TRUE(changed);
  // `changed` is still true from the call before, so the false expected next shows that a cancel
  // writes the result.
  ASSERT_EQ(S_OK, editor->EditPropertySetAttribute(0, attribute.Get(), &changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ("Vertices", ui::Records().editors.at(0).subject);
  EXPECT_EQ(E_INVALIDARG, editor->EditPropertySetAttribute(0, nullptr, &changed));

  // Function attributes have an editor of their own, given the owner window as well.
  ASSERT_EQ(S_OK, type->CreateAttribute("Slope", kVxFunctionAttribute,
                                        attribute.ReleaseAndGetAddressOf()));
  QueueChoice(true);
  ASSERT_EQ(S_OK, editor->EditFunctionAttribute(0x42, attribute.Get(), &changed));
  EXPECT_TRUE(changed);
  ASSERT_EQ(S_OK, editor->EditFunctionAttribute(0x42, attribute.Get(), &changed));
  EXPECT_FALSE(changed);
  // Index 2 is the accepted function edit. The two property set edits hold 0 and 1, and the call
  // with a null attribute was refused before any editor was recorded.
  const ui::EditorRecord& record = ui::Records().editors.at(2);
  EXPECT_EQ("VxQueryEditorFunction", record.editor);
  EXPECT_EQ("Slope", record.subject);
  EXPECT_EQ(0x42, record.owner);
  EXPECT_TRUE(record.accepted);
  EXPECT_EQ(E_INVALIDARG, editor->EditFunctionAttribute(0, nullptr, &changed));
  project->Close();
}

// A person on a display who types texts into the attribute editor's values by name and
// presses OK; what the editor offered is kept.
class AttributeTypingDisplay : public ui::Display {
 public:
  explicit AttributeTypingDisplay(std::map<std::string, std::string> typed)
      : typed_(std::move(typed)) {}
  void Sync() override {}
  bool Wait(const ui::WaitPoint&) override { return false; }
  // Notes each value the editor offers, in order, and prepares writes only for the names that have
  // a typed text. Nothing is written here: the writes go back as the answer's callback, for the
  // editor to run once it takes the answer as accepted.
  std::optional<ui::EditorAnswer> AskEditor(const std::string&, const std::string&,
                                            ui::WindowHandle) override {
    std::vector<std::function<void()>> keeps;
    for (const ui::EditedValue& value : ui::EditorValues()) {
      offered.emplace_back(value.name, value.value);
      // The lambda takes copies of the keep function and the text because it runs after this loop,
      // when `value` and `found` are gone.
      if (auto found = typed_.find(value.name); found != typed_.end())
        keeps.push_back([keep = value.keep, text = found->second] { keep(text); });
    }
    // `keeps` is captured by copy, since the local vector ends with this call while the callback
    // lives on in the answer.
    return ui::EditorAnswer{true, "", [keeps] {
                              for (const auto& keep : keeps) keep();
                            }};
  }
  // Grows with each dialog; a test that opens a second one clears it first.
  std::vector<std::pair<std::string, std::string>> offered;

 private:
  std::map<std::string, std::string> typed_;
};

TEST_F(UserInterfaceLibrary, on_a_display_the_query_editor_writes_the_texts_a_person_typed) {
  com::ComPtr<IVxProject> project;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
  auto edit = project.As<IVxProjectEdit>();
  ASSERT_EQ(S_OK, edit->NewProject());
  com::ComPtr<IVxElementType> type;
  ASSERT_EQ(S_OK, edit->CreateElementType("Pipe", kVxLink, nullptr, VARIANT_FALSE,
                                          type.ReleaseAndGetAddressOf()));
  com::ComPtr<IVxAttribute> attribute;
  ASSERT_EQ(S_OK, type->CreateAttribute("Slope", kVxFunctionAttribute,
                                        attribute.ReleaseAndGetAddressOf()));
  auto function = attribute.As<IVxFunctionAttribute>();
  ASSERT_EQ(S_OK, function->SetFunctionName("Grade"));
  com::ComPtr<IVxQueryEditor> editor;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxQueryEditor, &editor));

  // "Attribute Set" is left out, so its value is offered but not written. The spaces and the blank
  // entry in the parameters test how the text is split.
  AttributeTypingDisplay person({{"Function Name", "Rise"}, {"Parameters", " Length, ,Height "}});
  // Declared after `person`, so it is destroyed first and the display is not left in use once
  // `person` is gone.
  ui::ScopedDisplay shown(&person);
  VARIANT_BOOL changed = VARIANT_FALSE;
  ASSERT_EQ(S_OK, editor->EditFunctionAttribute(0, attribute.Get(), &changed));
  EXPECT_TRUE(changed);
  using Offered = std::vector<std::pair<std::string, std::string>>;
  // These are the values before the edit: the name set above, and two that are still empty.
  EXPECT_EQ(person.offered,
            (Offered{{"Function Name", "Grade"}, {"Attribute Set", ""}, {"Parameters", ""}}));
  com::Bstr name;
  function->FunctionName(&name);
  EXPECT_EQ(name.str(), "Rise");
  com::ComPtr<IVxFieldNameList> parameters;
  ASSERT_EQ(S_OK, function->Parameters(parameters.ReleaseAndGetAddressOf()));
  std::vector<std::string> names;
  LONG count = 0;
  parameters->Count(&count);
  // Item counts from 1, so the loop includes `count` itself.
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxFieldName> field;
    parameters->Item(i, field.ReleaseAndGetAddressOf());
    field->Name(&name);
    names.push_back(name.str());
  }
  // " Length, ,Height " splits at the commas into " Length", " " and "Height "; the ends are
  // trimmed and the blank part is dropped, which leaves two names.
  EXPECT_EQ(names, (std::vector<std::string>{"Length", "Height"}));

  // Opened again, it offers what was written.
  person.offered.clear();
  ASSERT_EQ(S_OK, editor->EditFunctionAttribute(0, attribute.Get(), &changed));
  // Parameters is offered last. Its text is built from the stored list, joined with a comma and a
  // space, and not from what was typed.
  EXPECT_EQ(person.offered.back(),
            (std::pair<std::string, std::string>{"Parameters", "Length, Height"}));
  // Tells an answer given by a display from one taken from the script.
  EXPECT_TRUE(ui::Records().editors.back().byPerson);
  project->Close();
}

}  // namespace
