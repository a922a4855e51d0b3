// The editor classes as hosts meet them: their properties, the context they hold, the legend
// editor through the symbol selector, and the symbol property editor run through its class.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../pages/tests/ScriptedSelector.h"
#include "TestModuleApp.h"
#include "com/ClassRegistry.h"
#include "com/OutParam.h"
#include "display/Layered.h"
#include "display/Lines.h"
#include "display/SimpleSymbols.h"
#include "geometry/GeometryInterfaces.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/editors/EditorClasses.h"
#include "symbology/editors/SimpleTextPropsReadOnly.h"
#include "symbology/framework/EditingInterfaces.h"
#include "ui/Form.h"
#include "ui/ModuleState.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace symbology {
namespace editor_classes_test {

namespace st = symbology::testing;

// A context object answering the text properties identity.
class EditorClassesTestFlags : public com::ComObject<TextPropsFlags> {};

// AddRef and Release cancel out, and Release returns the count that remains, so this reads the
// count without changing it. Compare values taken before and after a step, since the absolute
// number includes every holder.
ULONG References(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

// Goes through the class registry by CLSID, so the class must be registered. A failure is reported
// by EXPECT and leaves the returned pointer empty for the caller.
template <class I = IUnknown>
com::ComPtr<I> NewEditorClassesObject(REFCLSID clsid) {
  com::ComPtr<I> object;
  EXPECT_EQ(com::CreateObject(clsid, &object), S_OK);
  return object;
}

// Names the implementing class directly instead of looking up a CLSID. The result is written
// through an untyped address, so the interface id asked for has to be that of I, the type the
// pointer is declared with.
template <class Class, class I>
com::ComPtr<I> NewEditorClass() {
  com::ComPtr<I> editor;
  EXPECT_EQ(CreateObjectRoot<Class>(nullptr, I::kIid, editor.ReleaseAndGetVoidAddress()), S_OK);
  return editor;
}

class EditorClassesFixture : public ::testing::Test {
 protected:
  EditorClassesFixture() {
    st::PrepareEditorsTestModule();
    parent_.Show();
  }
  // A creation failure set by a test is kept outside the fixture. Setting S_OK for the selector's
  // class clears it, so that later tests can create the selector again.
  ~EditorClassesFixture() override { com::testing::FailCreation(kSymbolSelectorClsid, S_OK); }

  // Queues actions on the symbol property editor's dialog.
  static void OnEditor(std::function<void(ui::Form&)> act) {
    // The name has to match the property editor's dialog. Several actions may be queued for one
    // dialog, and the read-only test relies on them running in the order queued.
    ui::Script().QueueAction("Dialog2068", std::move(act));
  }

  win::testing::ScopedServices services_;
  win::testing::ScopedRegistryRoot registry_;
  ui::testing::ScopedToolkit toolkit_;
  // Stands in for the symbol selector, so legend edits run without a real dialog. Tests set its
  // choice beforehand and afterwards read what it was offered and how many dialogs it ran.
  st::ScopedSelector selector_;
  ui::ModuleStateScope moduleState_{TheModuleApp().State()};
  ui::Form parent_{"frmHost"};
};

// Properties.

TEST_F(EditorClassesFixture, the_symbol_editor_starts_without_title_with_units_and_editable) {
  const auto editor = NewEditorClass<SymbolEditor, symbol_editor::SymbolEditing>();
  // Filled beforehand so that a null title afterwards shows the getter cleared it. The two flags
  // below likewise start at the opposite of the expected value.
  com::Bstr title("left");
  EXPECT_EQ(editor->get_Title(&title), S_OK);
  EXPECT_TRUE(title.IsNull());
  VARIANT_BOOL showUnits = VARIANT_FALSE;
  EXPECT_EQ(editor->get_ShowUnits(&showUnits), S_OK);
  EXPECT_EQ(showUnits, VARIANT_TRUE);
  VARIANT_BOOL readOnly = VARIANT_TRUE;
  EXPECT_EQ(editor.As<EditorReadOnly>()->get_ReadOnly(&readOnly), S_OK);
  EXPECT_EQ(readOnly, VARIANT_FALSE);
  EXPECT_EQ(editor->get_Title(nullptr), E_POINTER);
  EXPECT_EQ(editor->get_ShowUnits(nullptr), E_POINTER);
  EXPECT_EQ(editor.As<EditorReadOnly>()->get_ReadOnly(nullptr), E_POINTER);
  EXPECT_EQ(editor.As<EditorContext>()->get_Context(nullptr), E_POINTER);
  editor->put_Title(com::Bstr("Pies"));
  EXPECT_EQ(editor->get_Title(&title), S_OK);
  EXPECT_EQ(title, "Pies");
  CLSID clsid{};
  // The class also reports its own CLSID, which must match the constant that the C++ class
  // declares.
  EXPECT_EQ(editor.As<ClassIdentity>()->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, SymbolEditor::kClsid);
}

TEST_F(EditorClassesFixture, the_context_is_held_once_replaced_and_answered_as_text_flags) {
  const auto editor = NewEditorClass<SymbolEditor, EditorContext>();
  com::ComPtr<EditorClassesTestFlags> flags;
  com::MakeObject(&flags);
  // Counted while only the test holds the flags. Putting the same object twice must add one
  // reference and not two: a count of 1 becomes 2.
  const ULONG before = References(flags.Get());
  EXPECT_EQ(editor->put_Context(nullptr), E_POINTER);
  EXPECT_EQ(editor->put_Context(flags.Get()), S_OK);
  EXPECT_EQ(editor->put_Context(flags.Get()), S_OK);
  EXPECT_EQ(References(flags.Get()), before + 1);
  // Refusing null must not clear the context already held, which the next read confirms.
  EXPECT_EQ(editor->put_Context(nullptr), E_POINTER);
  com::ComPtr<TextPropsFlags> answered;
  EXPECT_EQ(editor->get_Context(answered.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(answered.Get(), flags.Get()));
  // get_Context handed over a reference of its own. Without this release, the count taken after
  // the replacement would still be one too high.
  answered.Reset();

  // A line symbol is accepted as a context although it does not answer the text flags. The earlier
  // object is released, and get_Context then succeeds with a null pointer, so callers must test
  // the pointer as well as the result.
  const auto line = NewEditorClassesObject(display::SimpleLineSymbolClass::kClsid);
  EXPECT_EQ(editor->put_Context(line.Get()), S_OK);
  EXPECT_EQ(References(flags.Get()), before);
  EXPECT_EQ(editor->get_Context(answered.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(answered);
}

TEST_F(EditorClassesFixture, the_text_editors_start_without_title_with_units_and_editable) {
  const auto text = NewEditorClass<TextSymbolEditor, text_symbol_editor::SymbolEditing>();
  const auto background =
      NewEditorClass<TextBackgroundEditor, text_background_editor::SymbolEditing>();
  com::Bstr title("left");
  VARIANT_BOOL showUnits = VARIANT_FALSE;
  VARIANT_BOOL readOnly = VARIANT_TRUE;
  EXPECT_EQ(text->get_Title(&title), S_OK);
  EXPECT_TRUE(title.IsNull());
  EXPECT_EQ(text->get_ShowUnits(&showUnits), S_OK);
  EXPECT_EQ(showUnits, VARIANT_TRUE);
  EXPECT_EQ(text.As<EditorReadOnly>()->get_ReadOnly(&readOnly), S_OK);
  EXPECT_EQ(readOnly, VARIANT_FALSE);
  // Set back to the wrong values, because the text editor's answers would otherwise satisfy the
  // checks on the background editor.
  title = com::Bstr("left");
  showUnits = VARIANT_FALSE;
  readOnly = VARIANT_TRUE;
  EXPECT_EQ(background->get_Title(&title), S_OK);
  EXPECT_TRUE(title.IsNull());
  EXPECT_EQ(background->get_ShowUnits(&showUnits), S_OK);
  EXPECT_EQ(showUnits, VARIANT_TRUE);
  EXPECT_EQ(background.As<EditorReadOnly>()->get_ReadOnly(&readOnly), S_OK);
  EXPECT_EQ(readOnly, VARIANT_FALSE);
  // As yields an empty pointer for an interface the object does not support. Unlike the text
  // editor, the background editor holds no context.
  EXPECT_FALSE(background.As<EditorContext>());
  EXPECT_EQ(background->get_Title(nullptr), E_POINTER);
  EXPECT_EQ(text->get_ShowUnits(nullptr), E_POINTER);

  // A read-only text properties object is the context the text editor answers.
  com::ComPtr<IUnknown> locks;
  ASSERT_EQ(CreateObjectRoot<SimpleTextPropsReadOnly>(nullptr, IUnknown::kIid,
                                                      locks.ReleaseAndGetVoidAddress()),
            S_OK);
  EXPECT_EQ(text.As<EditorContext>()->put_Context(locks.Get()), S_OK);
  com::ComPtr<TextPropsFlags> answered;
  EXPECT_EQ(text.As<EditorContext>()->get_Context(answered.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(answered.Get(), locks.Get()));

  // Without an answer slot neither opens its dialog.
  ITextSymbol* noText = nullptr;
  EXPECT_EQ(text->Edit(&noText, 0, nullptr), E_POINTER);
  TextBackground* noBackground = nullptr;
  EXPECT_EQ(background->Edit(&noBackground, nullptr, 0, nullptr), E_POINTER);
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

TEST_F(EditorClassesFixture, the_line_decoration_editor_starts_without_title_with_units) {
  const auto editor = NewEditorClass<LineDecorationEditor, line_decoration_editor::SymbolEditing>();
  com::Bstr title("left");
  VARIANT_BOOL showUnits = VARIANT_FALSE;
  EXPECT_EQ(editor->get_Title(&title), S_OK);
  EXPECT_TRUE(title.IsNull());
  EXPECT_EQ(editor->get_ShowUnits(&showUnits), S_OK);
  EXPECT_EQ(showUnits, VARIANT_TRUE);
  // This editor has neither a context nor a read-only switch, so hosts must query for these
  // interfaces and handle an empty result.
  EXPECT_FALSE(editor.As<EditorContext>());
  EXPECT_FALSE(editor.As<EditorReadOnly>());
  CLSID clsid{};
  EXPECT_EQ(editor.As<ClassIdentity>()->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, LineDecorationEditor::kClsid);

  // Without an answer slot no dialog opens.
  LineDecoration* noDecoration = nullptr;
  EXPECT_EQ(editor->Edit(&noDecoration, nullptr, parent_.hWnd(), nullptr), E_POINTER);
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

// The legend symbol editor.

TEST_F(EditorClassesFixture, any_object_can_be_edited_and_none_is_refused) {
  const auto editor = NewEditorClass<DefaultLegendSymbolEditor, LegendSymbolEditing>();
  // Starts true to show that refusing a null object also writes false to the flag.
  VARIANT_BOOL canEdit = VARIANT_TRUE;
  EXPECT_EQ(editor->CanEdit(nullptr, &canEdit), E_POINTER);
  EXPECT_EQ(canEdit, VARIANT_FALSE);
  // The editor itself serves as the object, which shows that CanEdit does not ask for a symbol.
  EXPECT_EQ(editor->CanEdit(editor.Get(), &canEdit), S_OK);
  EXPECT_EQ(canEdit, VARIANT_TRUE);
  EXPECT_EQ(editor->CanEdit(editor.Get(), nullptr), E_POINTER);
}

TEST_F(EditorClassesFixture, a_legend_edit_without_a_symbol_opens_nothing) {
  const auto editor = NewEditorClass<DefaultLegendSymbolEditor, LegendSymbolEditing>();
  ISymbol* symbol = nullptr;
  VARIANT_BOOL changed = VARIANT_TRUE;
  // A null symbol behind a valid address counts as nothing to edit: the call succeeds, the flag
  // turns false and the selector is never run. A missing address or missing flag is an error
  // instead.
  EXPECT_EQ(editor->Edit(&symbol, 0, &changed), S_OK);
  EXPECT_EQ(changed, VARIANT_FALSE);
  EXPECT_EQ(st::ScriptedSelector::dialogs, 0);
  EXPECT_EQ(editor->Edit(nullptr, 0, &changed), E_POINTER);
  EXPECT_EQ(editor->Edit(&symbol, 0, nullptr), E_POINTER);
}

TEST_F(EditorClassesFixture, the_chosen_symbol_replaces_the_legend_symbol_and_releases_it) {
  const auto editor = NewEditorClass<DefaultLegendSymbolEditor, LegendSymbolEditing>();
  const auto old = NewEditorClassesObject<ISymbol>(display::SimpleLineSymbolClass::kClsid);
  const auto chosen = NewEditorClassesObject<ISymbol>(display::SimpleFillSymbolClass::kClsid);
  // Must be set before Edit, because the selector is created and answered inside that call.
  st::ScriptedSelector::choice = chosen;
  // The caller's reference.
  ISymbol* symbol = com::ComPtr<ISymbol>(old).Detach();
  const ULONG before = References(old.Get());
  VARIANT_BOOL changed = VARIANT_FALSE;
  EXPECT_EQ(editor->Edit(&symbol, parent_.hWnd(), &changed), S_OK);
  com::ComPtr<ISymbol> result;
  // Takes over the reference Edit placed in the slot without adding another, so the chosen symbol
  // is released when the test ends.
  result.Attach(symbol);
  EXPECT_EQ(changed, VARIANT_TRUE);
  EXPECT_TRUE(com::IsSameObject(result.Get(), chosen.Get()));
  // One reference fewer means Edit gave up exactly the caller's. Holders `old` and `symbol` make
  // 2, and afterwards 1 remains.
  EXPECT_EQ(References(old.Get()), before - 1);
  // The selector was offered a copy (gone with the selector), never the legend's own symbol.
  ASSERT_EQ(st::ScriptedSelector::offered.size(), 1u);
  EXPECT_TRUE(st::ScriptedSelector::offered[0]);
  EXPECT_NE(static_cast<const void*>(st::ScriptedSelector::offered[0].Get()),
            static_cast<const void*>(old.Get()));
}

TEST_F(EditorClassesFixture, a_selector_that_cannot_be_made_leaves_the_symbol_with_its_error) {
  const auto editor = NewEditorClass<DefaultLegendSymbolEditor, LegendSymbolEditing>();
  // Makes creation of the selector fail, and Edit must return that same error. The flag is still
  // reset to false and the caller's pointer stays as it was.
  com::testing::FailCreation(kSymbolSelectorClsid, REGDB_E_CLASSNOTREG);
  const auto old = NewEditorClassesObject<ISymbol>(display::SimpleLineSymbolClass::kClsid);
  ISymbol* symbol = old.Get();
  VARIANT_BOOL changed = VARIANT_TRUE;
  EXPECT_EQ(editor->Edit(&symbol, 0, &changed), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(symbol, old.Get());
  EXPECT_EQ(changed, VARIANT_FALSE);
}

// The symbol property editor through its class.

TEST_F(EditorClassesFixture, an_edit_without_an_answer_slot_opens_no_dialog) {
  const auto editor = NewEditorClass<SymbolEditor, symbol_editor::SymbolEditing>();
  const auto line = NewEditorClassesObject<ISymbol>(display::SimpleLineSymbolClass::kClsid);
  // Symbol and parent window are both valid here, so the refusal can only come from the missing
  // flag.
  ISymbol* symbol = line.Get();
  EXPECT_EQ(editor->Edit(&symbol, parent_.hWnd(), nullptr), E_POINTER);
  EXPECT_EQ(symbol, line.Get());
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

TEST_F(EditorClassesFixture, a_read_only_symbol_editor_ends_only_through_cancel) {
  const auto editor = NewEditorClass<SymbolEditor, symbol_editor::SymbolEditing>();
  editor.As<EditorReadOnly>()->put_ReadOnly(VARIANT_TRUE);
  editor->put_Title(com::Bstr("Pies"));
  std::string caption;
  bool openAfterOk = false;
  // The first action presses button 1 and notes whether the dialog is still visible. Since a
  // read-only editor stays open, the second action is needed to close it through button 2.
  OnEditor([&](ui::Form& dialog) {
    caption = dialog.Caption();
    ui::act::Click("1")(dialog);
    openAfterOk = dialog.Visible();
  });
  OnEditor(ui::act::Click("2"));
  const auto line = NewEditorClassesObject<ISymbol>(display::SimpleLineSymbolClass::kClsid);
  ISymbol* symbol = line.Get();
  VARIANT_BOOL changed = VARIANT_TRUE;
  EXPECT_EQ(editor->Edit(&symbol, parent_.hWnd(), &changed), S_OK);
  EXPECT_EQ(caption, "Pies");
  EXPECT_TRUE(openAfterOk);
  // Leaving through cancel reports no change and keeps the caller's symbol, even though button 1
  // was pressed earlier.
  EXPECT_EQ(changed, VARIANT_FALSE);
  EXPECT_EQ(symbol, line.Get());
}

}  // namespace editor_classes_test
}  // namespace symbology
