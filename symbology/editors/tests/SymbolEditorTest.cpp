// The symbol property editor: EditSymbol's results, the layer operations, the Type list, zoom,
// units, read-only and the pages' change notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestModuleApp.h"
#include "TestPages.h"
#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "com/ComponentCategories.h"
#include "com/OutParam.h"
#include "display/HostApplication.h"
#include "display/Layered.h"
#include "display/Lines.h"
#include "display/Markers.h"
#include "display/SimpleSymbols.h"
#include "display/Texts.h"
#include "modulestartup/ModuleApp.h"
#include "morrow/Profile.h"
#include "symbology/editors/SymbolEditor.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/PageCategories.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/ModuleState.h"
#include "ui/Recorder.h"
#include "ui/ScriptedActions.h"
#include "ui/UserScript.h"
#include "ui/WindowServices.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/Gdi.h"
#include "win/ImageFiles.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace symbology {
namespace {

namespace st = symbology::testing;

// The fixture registers symbol classes under these two categories, and the editor's Type list
// takes its entries from them.
constexpr CATID kEditorTestMarkerTypes = com::GuidLiteral("{5424FB01-5713-11D2-97E5-0080C7E04196}");
constexpr CATID kEditorTestLineTypes = com::GuidLiteral("{5424FB00-5713-11D2-97E5-0080C7E04196}");
// A second class ID for the simple marker class, so that one marker type can be left out by its ID
// while its twin stays.
constexpr CLSID kEditorTestGlobeless = com::GuidLiteral("{470B7275-3552-11D6-A12D-00508BD60CB9}");
constexpr CLSID kEditorTestTextEditor = com::GuidLiteral("{95CF95D0-2819-11D3-80DC-0080C79F0371}");
constexpr const char* kEditorDialog = "Dialog2068";

// A symbol that cannot be cloned, and one that references a representation rule.
class EditorTestPlainSymbol : public com::ComObject<ISymbol> {
 public:
  HRESULT DrawInRectangle(win::HDC, ITransformation*, const win::RECT&) override { return S_OK; }
  HRESULT Draw(win::HDC, ITransformation*, IGeometry*) override { return S_OK; }
};
// Answers IClone, unlike the plain symbol, so the editor cannot turn it away merely for lacking
// that interface; the representation rule interface is what sets it apart.
class EditorTestRuledSymbol : public com::ComObject<ISymbol, RepresentationRuleSymbol, IClone> {
 public:
  HRESULT DrawInRectangle(win::HDC, ITransformation*, const win::RECT&) override { return S_OK; }
  HRESULT Draw(win::HDC, ITransformation*, IGeometry*) override { return S_OK; }
  HRESULT Clone(IClone**) override { return E_NOTIMPL; }
  HRESULT Assign(IClone*) override { return E_NOTIMPL; }
  HRESULT IsEqual(IClone*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT IsIdentical(IClone*, VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// The text symbol editor as a script: it keeps what it was told and answers a new text symbol.
struct EditorTestTextCall {
  com::ComPtr<IUnknown> context;
  bool readOnly = false;
  com::ComPtr<ITextSymbol> answer;
};
// The editor creates the text editor by class ID, so a test has no pointer to that instance. This
// shared record is how the two exchange values, and the fixture's destructor empties it.
EditorTestTextCall& TextEditorCall() {
  static EditorTestTextCall call;
  return call;
}
class EditorTestTextEditor
    : public com::ComObject<text_symbol_editor::SymbolEditing, EditorContext, EditorReadOnly> {
 public:
  static constexpr GUID kClsid = kEditorTestTextEditor;
  HRESULT put_Title(const com::Bstr&) override { return S_OK; }
  HRESULT get_Title(com::Bstr*) override { return S_OK; }
  HRESULT put_ShowUnits(VARIANT_BOOL) override { return S_OK; }
  HRESULT get_ShowUnits(VARIANT_BOOL*) override { return S_OK; }
  // Follows the in/out rule for interface pointers: the incoming reference is released and the
  // caller receives one of its own. Detaching a temporary ComPtr leaves the record's reference to
  // `answer` intact, so the test can still compare against it. `*symbol` must not be null.
  HRESULT Edit(ITextSymbol** symbol, OLE_HANDLE, VARIANT_BOOL* changed) override {
    (*symbol)->Release();
    *symbol = com::ComPtr<ITextSymbol>(TextEditorCall().answer).Detach();
    *changed = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT put_Context(IUnknown* context) override {
    TextEditorCall().context = context;
    return S_OK;
  }
  HRESULT get_Context(TextPropsFlags**) override { return E_NOTIMPL; }
  HRESULT put_ReadOnly(VARIANT_BOOL readOnly) override {
    // VARIANT_TRUE is -1, so the test is against VARIANT_FALSE rather than for equality with 1.
    TextEditorCall().readOnly = readOnly != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_ReadOnly(VARIANT_BOOL*) override { return E_NOTIMPL; }
};

// A failed creation is reported and returns a null pointer; most callers use the result at once,
// so a class missing from the registry ends in a null access right after the reported failure.
template <class I = IUnknown>
com::ComPtr<I> NewEditorTestObject(REFCLSID clsid) {
  com::ComPtr<I> object;
  EXPECT_EQ(com::CreateObject(clsid, &object), S_OK);
  return object;
}

com::ComPtr<ILineSymbol> LineOfWidth(double width) {
  auto line = NewEditorTestObject<ILineSymbol>(display::SimpleLineSymbolClass::kClsid);
  line->SetWidth(width);
  return line;
}

// Gives each test its own registry, toolkit and parent form, plus two property pages and the
// categories for the Type list. Tests go through Edit, which queues their actions and then runs
// the dialog; the actions see the open editor, and checks after the call see what it handed back.
class SymbolEditorFixture : public ::testing::Test {
 protected:
  SymbolEditorFixture() {
    st::PrepareEditorsTestModule();
    // The caption matters: the message box about representation rules is expected to carry it as
    // its title.
    parent_.SetCaption("Map Host");
    parent_.Show();
    com::ComPtr<ICatRegister> categories;
    com::CreateObject(CLSID_StdComponentCategoriesMgr, &categories);
    // The layered class is registered on purpose, so that its absence from the Type list is a
    // decision of the editor and not a gap in the test data.
    for (const CLSID& clsid : {display::SimpleMarkerSymbolClass::kClsid, kEditorTestGlobeless,
                               display::LayeredMarkerSymbolClass::kClsid})
      categories->RegisterClassImplCategories(clsid, 1, &kEditorTestMarkerTypes);
    for (const CLSID& clsid :
         {display::SimpleLineSymbolClass::kClsid, display::CartographicLineSymbolClass::kClsid})
      categories->RegisterClassImplCategories(clsid, 1, &kEditorTestLineTypes);
    // Copies the simple marker's class information and changes nothing but the ID, so both classes
    // appear under the same name.
    com::ClassInfo globeless = com::ClassInfoOf<display::SimpleMarkerSymbolClass>();
    globeless.clsid = kEditorTestGlobeless;
    com::RegisterClass(globeless);
    st::RegisterTestPages(kSymbolPropertyPagesCategory, {PageOf("A", 10), PageOf("B", 20)});
  }
  // Runs before the members are destroyed, so the COM references in the text editor record are
  // released while the services still exist. The host name and the class registrations outlive a
  // fixture and would otherwise leak into later tests.
  ~SymbolEditorFixture() override {
    com::RevokeClass(kEditorTestGlobeless);
    com::RevokeClass(kEditorTestTextEditor);
    TextEditorCall() = {};
    st::ResetTestPages();
    display::SetHostApplicationName("");
  }

  static st::TestPageState PageOf(std::string title, LONG priority) {
    st::TestPageState page;
    page.title = std::move(title);
    page.priority = priority;
    return page;
  }

  // Runs the editor on `symbol`, the actions acting on the open dialog.
  HRESULT Edit(com::ComPtr<ISymbol>& symbol, std::vector<std::function<void(CSymbolEditor&)>> acts,
               bool readOnly = false, VARIANT_BOOL showUnits = VARIANT_TRUE,
               IUnknown* context = nullptr) {
    // The actions have to be queued before the dialog opens, because EditSymbol does not return
    // until it closes. With no action that presses OK, the dialog ends as a cancel. A `form` that
    // is not a CSymbolEditor makes the reference cast throw.
    for (auto& act : acts)
      ui::Script().QueueAction(kEditorDialog,
                               [act](ui::Form& form) { act(dynamic_cast<CSymbolEditor&>(form)); });
    CSymbolEditor editor(readOnly, context, parent_.hWnd());
    // EditSymbol may release the pointer it is given and store another in its place. Detaching
    // first hands over the one reference, and attaching afterwards takes back whichever pointer is
    // there; keeping `symbol` attached would release a replaced symbol twice.
    ISymbol* raw = symbol.Detach();
    const HRESULT hr = editor.EditSymbol(&raw, parent_.hWnd(), &changed_, showUnits);
    symbol.Attach(raw);
    return hr;
  }
  static void Press(CSymbolEditor& editor, int id) { ui::act::Click(std::to_string(id))(editor); }
  static void Choose(CSymbolEditor& editor, int id, int32_t index) {
    ui::act::Select(std::to_string(id), index)(editor);
  }
  static void Ok(CSymbolEditor& editor) { Press(editor, win::IDOK); }
  static ui::ListBox& Layers(CSymbolEditor& editor) {
    return dynamic_cast<ui::ListBox&>(*editor.FindControl("2668"));
  }
  static ui::ComboBox& Types(CSymbolEditor& editor) { return editor.ItemAs<ui::ComboBox>(2671); }
  // Looks the entry up by name so that tests do not depend on the order of the list; -1 means that
  // the name is not listed. Of two entries with the same name the first is found.
  static int32_t TypeIndex(CSymbolEditor& editor, const std::string& name) {
    auto& types = Types(editor);
    for (int32_t i = 0; i < types.ListCount(); ++i)
      if (types.List(i) == name) return i;
    return -1;
  }
  // The widths of the edited layered line's layers.
  static std::vector<double> Widths(CSymbolEditor& editor) {
    com::ComPtr<LayeredLineSymbol> layered;
    com::QueryTo(editor.EditedSymbol(), &layered);
    LONG count = 0;
    layered->LayerCount(&count);
    std::vector<double> widths;
    for (LONG i = 0; i < count; ++i) {
      com::ComPtr<ILineSymbol> layer;
      layered->Layer(i, layer.ReleaseAndGetAddressOf());
      double width = 0;
      layer->Width(&width);
      widths.push_back(width);
    }
    return widths;
  }
  // Returns the layer itself, not a copy, which is what the identity checks on pasted layers need.
  static com::ComPtr<ILineSymbol> LineLayer(CSymbolEditor& editor, LONG index) {
    com::ComPtr<LayeredLineSymbol> layered;
    com::QueryTo(editor.EditedSymbol(), &layered);
    com::ComPtr<ILineSymbol> layer;
    layered->Layer(index, layer.ReleaseAndGetAddressOf());
    return layer;
  }
  // AddLayer puts each new layer at index 0, so adding 4, 3 and 2 gives the widths 2, 3, 4 when
  // read from the front.
  com::ComPtr<ISymbol> LayeredLineABC() {
    auto layered = NewEditorTestObject<LayeredLineSymbol>(display::LayeredLineSymbolClass::kClsid);
    for (double width : {4.0, 3.0, 2.0}) layered->AddLayer(LineOfWidth(width).Get());
    return layered.As<ISymbol>();
  }

  // Declaration order matters: services, registry and toolkit must exist before the module state
  // and the parent form, and they are destroyed after them.
  win::testing::ScopedServices services_;
  win::testing::ScopedRegistryRoot registry_;
  ui::testing::ScopedToolkit toolkit_;
  ui::ModuleStateScope moduleState_{TheModuleApp().State()};
  ui::Form parent_{"frmHost"};
  // Starts as true so that a later false proves that EditSymbol wrote the flag.
  VARIANT_BOOL changed_ = VARIANT_TRUE;
};

TEST_F(SymbolEditorFixture, edit_symbol_failures_leave_the_flag_false_and_the_pointer_as_it_was) {
  CSymbolEditor editor(false, nullptr, parent_.hWnd());
  EXPECT_EQ(editor.EditSymbol(nullptr, parent_.hWnd(), &changed_, VARIANT_TRUE), E_POINTER);
  EXPECT_EQ(changed_, VARIANT_FALSE);

  auto marker = NewEditorTestObject<ISymbol>(display::SimpleMarkerSymbolClass::kClsid);
  // A borrowed pointer without a reference of its own: a failing call must neither release nor
  // replace it.
  ISymbol* held = marker.Get();
  EXPECT_EQ(editor.EditSymbol(&held, parent_.hWnd(), nullptr, VARIANT_TRUE), E_POINTER);
  EXPECT_EQ(held, marker.Get());

  ISymbol* none = nullptr;
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(editor.EditSymbol(&none, parent_.hWnd(), &changed_, VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(changed_, VARIANT_FALSE);

  // This symbol offers no IClone, and the editor works on a copy, so it refuses the symbol before
  // any dialog opens.
  com::ComPtr<EditorTestPlainSymbol> plain;
  com::MakeObject(&plain);
  held = plain.Get();
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(editor.EditSymbol(&held, parent_.hWnd(), &changed_, VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(held, static_cast<ISymbol*>(plain.Get()));
  EXPECT_EQ(changed_, VARIANT_FALSE);

  com::ComPtr<EditorTestRuledSymbol> ruled;
  com::MakeObject(&ruled);
  held = ruled.Get();
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(editor.EditSymbol(&held, parent_.hWnd(), &changed_, VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(held, static_cast<ISymbol*>(ruled.Get()));
  EXPECT_EQ(changed_, VARIANT_FALSE);
  // One box in all: the failures above are reported by their result alone, and the representation
  // rule is the case that also tells the user.
  ASSERT_EQ(ui::Records().messageBoxes.size(), 1u);
  EXPECT_EQ(ui::Records().messageBoxes[0].prompt,
            "Symbols referencing a representation rule cannot be edited using the symbol editor.");
  EXPECT_EQ(ui::Records().messageBoxes[0].title, "Map Host");
  // The mask 0xF0 picks the icon bits out of the message box flags; 0x10 is the error icon.
  EXPECT_EQ(ui::Records().messageBoxes[0].flags & 0xF0, 0x10);

  // Cancelling is not a failure: the result is S_OK, and the caller learns from the false flag
  // that nothing changed.
  com::ComPtr<ISymbol> cancelled = marker;
  changed_ = VARIANT_TRUE;
  EXPECT_EQ(Edit(cancelled, {}), S_OK);
  EXPECT_EQ(changed_, VARIANT_FALSE);
  EXPECT_EQ(cancelled.Get(), marker.Get());
}

TEST_F(SymbolEditorFixture, ok_hands_back_a_new_layered_marker_holding_a_copy_of_the_simple_one) {
  auto marker = NewEditorTestObject<ISymbol>(display::SimpleMarkerSymbolClass::kClsid);
  com::ComPtr<ISymbol> edited = marker;
  ASSERT_EQ(Edit(edited, {&Ok}), S_OK);
  EXPECT_EQ(changed_, VARIANT_TRUE);
  ASSERT_NE(edited.Get(), marker.Get());
  CLSID clsid = GUID_NULL;
  // The class ID is read through IPersistStream; if the interface were missing, `clsid` would stay
  // GUID_NULL and the comparison below would fail.
  if (auto persist = edited.As<IPersistStream>()) persist->GetClassID(&clsid);
  EXPECT_EQ(clsid, display::LayeredMarkerSymbolClass::kClsid);
  auto layered = edited.As<LayeredMarkerSymbol>();
  LONG count = 0;
  layered->LayerCount(&count);
  ASSERT_EQ(count, 1);
  com::ComPtr<MarkerSymbol> layer;
  layered->Layer(0, layer.ReleaseAndGetAddressOf());
  // Different identity but equal content: the layer is a clone, so later edits of the result
  // cannot reach the caller's marker.
  EXPECT_FALSE(com::IsSameObject(layer.Get(), marker.Get()));
  VARIANT_BOOL equal = VARIANT_FALSE;
  layer.As<IClone>()->IsEqual(marker.As<IClone>().Get(), &equal);
  EXPECT_EQ(equal, VARIANT_TRUE);
  EXPECT_FALSE(marker.As<LayeredMarkerSymbol>());
}

TEST_F(SymbolEditorFixture, the_preview_option_buttons_show_their_pictures) {
  // The crosshair (2757) of a marker; the straight (2755) and jagged (2756) line samples.
  const auto pictureOf = [](CSymbolEditor& editor, int id) {
    // BM_GETIMAGE returns null for a button without a bitmap, which the lambda turns into a width
    // of 0. A result of 0 therefore means no picture, and 16 means that the picture is set.
    const auto bitmap = static_cast<win::HBITMAP>(
        ui::SendMessage(ui::GetDlgItem(editor.hWnd(), id), win::BM_GETIMAGE, win::IMAGE_BITMAP));
    const win::BitmapData* data = bitmap ? win::GetBitmapData(bitmap) : nullptr;
    return data ? data->width : 0;
  };
  std::vector<win::LONG> marker;
  com::ComPtr<ISymbol> edited =
      NewEditorTestObject<ISymbol>(display::SimpleMarkerSymbolClass::kClsid);
  Edit(edited, {[&](CSymbolEditor& editor) {
         marker = {pictureOf(editor, 2757), pictureOf(editor, 2755)};
         Ok(editor);
       }});
  EXPECT_EQ(marker, (std::vector<win::LONG>{16, 0}));
  std::vector<win::LONG> line;
  // The same variable now holds a line, and the expected widths swap: no crosshair, both line
  // samples.
  edited = LayeredLineABC();
  Edit(edited, {[&](CSymbolEditor& editor) {
         line = {pictureOf(editor, 2757), pictureOf(editor, 2755), pictureOf(editor, 2756)};
         Ok(editor);
       }});
  EXPECT_EQ(line, (std::vector<win::LONG>{0, 16, 16}));
}

TEST_F(SymbolEditorFixture, a_text_symbol_goes_to_the_text_symbol_editor_without_the_dialog) {
  auto text = NewEditorTestObject<ISymbol>(display::TextSymbolClass::kClsid);
  com::ComPtr<ISymbol> edited = text;
  // The text editor class is not registered yet. The call still succeeds, with a false flag and
  // the same symbol.
  ASSERT_EQ(Edit(edited, {}), S_OK);
  EXPECT_EQ(changed_, VARIANT_FALSE);
  EXPECT_EQ(edited.Get(), text.Get());

  com::RegisterClass(com::ClassInfoOf<EditorTestTextEditor>());
  TextEditorCall().answer = NewEditorTestObject<ITextSymbol>(display::TextSymbolClass::kClsid);
  // Any object will do as the context, since the test compares nothing but its identity on the
  // other side.
  auto context = NewEditorTestObject(display::SimpleMarkerSymbolClass::kClsid);
  ASSERT_EQ(Edit(edited, {}, true, VARIANT_TRUE, context.Get()), S_OK);
  EXPECT_EQ(changed_, VARIANT_TRUE);
  EXPECT_TRUE(com::IsSameObject(edited.Get(), TextEditorCall().answer.Get()));
  EXPECT_TRUE(com::IsSameObject(TextEditorCall().context.Get(), context.Get()));
  EXPECT_TRUE(TextEditorCall().readOnly);
  // A dialog opened without a queued action would be recorded here, so an empty list shows that
  // the symbol editor's own form stayed closed.
  EXPECT_TRUE(ui::Records().unansweredForms.empty());
}

TEST_F(SymbolEditorFixture, add_puts_a_new_layer_of_the_chosen_type_first_and_selects_it) {
  auto symbol = LayeredLineABC();
  ASSERT_EQ(Edit(symbol, {[](CSymbolEditor& editor) {
                   Press(editor, 2669);
                   const std::vector<double> widths = Widths(editor);
                   // Has to be an ASSERT: with an empty vector, `begin() + 1` below would be
                   // invalid. It leaves the lambda, not the test. The new layer's own width is a
                   // default of its class, so the comparison starts at the second layer.
                   ASSERT_EQ(widths.size(), 4u);
                   EXPECT_EQ(std::vector<double>(widths.begin() + 1, widths.end()),
                             (std::vector<double>{2, 3, 4}));
                   EXPECT_EQ(Layers(editor).ListCount(), 4);
                   EXPECT_EQ(Layers(editor).ListIndex(), 0);
                 }}),
            S_OK);
}

TEST_F(SymbolEditorFixture, copy_and_two_pastes_insert_two_independent_copies_above_the_layer) {
  auto symbol = LayeredLineABC();
  ASSERT_EQ(Edit(symbol, {[](CSymbolEditor& editor) {
                   // Index 1 is the layer of width 3. Copying it and pasting twice turns 2, 3, 4
                   // into 2, 3, 3, 3, 4.
                   Choose(editor, 2668, 1);
                   Press(editor, 2706);
                   Press(editor, 2679);
                   Press(editor, 2679);
                   EXPECT_EQ(Widths(editor), (std::vector<double>{2, 3, 3, 3, 4}));
                   EXPECT_EQ(Layers(editor).ListCount(), 5);
                   // Both pastes went in above the original, which moved from index 1 to index 3;
                   // the copies are now at 1 and 2.
                   const auto original = LineLayer(editor, 3);
                   const auto first = LineLayer(editor, 1);
                   const auto second = LineLayer(editor, 2);
                   // Each paste must clone again. If both inserted the same object, editing one
                   // layer would change the other.
                   EXPECT_FALSE(com::IsSameObject(first.Get(), second.Get()));
                   for (const auto& copy : {first, second}) {
                     EXPECT_FALSE(com::IsSameObject(copy.Get(), original.Get()));
                     VARIANT_BOOL equal = VARIANT_FALSE;
                     copy.As<IClone>()->IsEqual(original.As<IClone>().Get(), &equal);
                     EXPECT_EQ(equal, VARIANT_TRUE);
                   }
                 }}),
            S_OK);
}

TEST_F(SymbolEditorFixture, a_type_change_replaces_the_layer_and_keeps_one_entry_per_layer) {
  auto symbol = LayeredLineABC();
  ASSERT_EQ(Edit(symbol, {[](CSymbolEditor& editor) {
                   Choose(editor, 2668, 1);
                   // Selecting a layer also sets the Type list to that layer's class, which the
                   // change below then starts from.
                   EXPECT_EQ(Types(editor).List(Types(editor).ListIndex()), "Simple Line Symbol");
                   Choose(editor, 2671, TypeIndex(editor, "Cartographic Line Symbol"));
                   EXPECT_EQ(Widths(editor).size(), 3u);
                   // The neighbours keep their widths 2 and 4, so the replacement went into the
                   // slot of the old layer and was not added at an end.
                   EXPECT_EQ(Widths(editor)[0], 2);
                   EXPECT_EQ(Widths(editor)[2], 4);
                   EXPECT_TRUE(LineLayer(editor, 1).As<CartographicLineSymbol>());
                   EXPECT_EQ(Layers(editor).ListCount(), 3);
                   EXPECT_EQ(Layers(editor).ListIndex(), 1);
                 }}),
            S_OK);
}

TEST_F(SymbolEditorFixture, remove_of_the_last_layer_and_moves_past_the_ends_change_nothing) {
  auto symbol = LayeredLineABC();
  ASSERT_EQ(Edit(symbol, {[](CSymbolEditor& editor) {
                   // The first layer is selected when the dialog opens, so a move towards the
                   // front has nowhere to go; the next two lines try the same at the other end,
                   // from index 2.
                   Press(editor, 2674);
                   Choose(editor, 2668, 2);
                   Press(editor, 2675);
                   EXPECT_EQ(Widths(editor), (std::vector<double>{2, 3, 4}));
                   // Removing at index 2 drops width 4 and the selection falls back to the new
                   // last layer, so the second press drops 3. A selection that jumped to the front
                   // would leave 3 instead of 2.
                   Press(editor, 2670);
                   Press(editor, 2670);
                   EXPECT_EQ(Widths(editor), (std::vector<double>{2}));
                   // A layered symbol keeps at least one layer, so this press is ignored and the
                   // list box still has its entry.
                   Press(editor, 2670);
                   EXPECT_EQ(Widths(editor), (std::vector<double>{2}));
                   EXPECT_EQ(Layers(editor).ListCount(), 1);
                 }}),
            S_OK);
}

TEST_F(SymbolEditorFixture, the_type_list_leaves_out_layered_classes_and_the_globe_s_unknown_one) {
  const auto names = [](CSymbolEditor& editor) {
    std::vector<std::string> listed;
    for (int32_t i = 0; i < Types(editor).ListCount(); ++i) listed.push_back(Types(editor).List(i));
    return listed;
  };
  auto marker = NewEditorTestObject<ISymbol>(display::SimpleMarkerSymbolClass::kClsid);
  std::vector<std::string> elsewhere;
  Edit(marker, {[&](CSymbolEditor& editor) { elsewhere = names(editor); }});
  // The two equal names are the simple marker and its twin with the other class ID; the layered
  // marker is registered too but not offered.
  EXPECT_EQ(elsewhere, (std::vector<std::string>{"Simple Marker Symbol", "Simple Marker Symbol"}));

  // The host name alone makes the difference: the same marker is edited again, and the entry for
  // the twin class disappears.
  display::SetHostApplicationName("ORBELLAN");
  std::vector<std::string> underGlobe;
  std::string selected;
  Edit(marker, {[&](CSymbolEditor& editor) {
         underGlobe = names(editor);
         selected = Types(editor).List(Types(editor).ListIndex());
       }});
  EXPECT_EQ(underGlobe, (std::vector<std::string>{"Simple Marker Symbol"}));
  EXPECT_EQ(selected, "Simple Marker Symbol");
}

TEST_F(SymbolEditorFixture, zoom_stops_at_four_times_and_half_the_screen_resolution) {
  auto marker = NewEditorTestObject<ISymbol>(display::SimpleMarkerSymbolClass::kClsid);
  double largest = 0;
  double smallest = 0;
  Edit(marker, {[&](CSymbolEditor& editor) {
         // Starts from the largest zoom entry and then zooms in once more; the resolution must
         // stay at 4 * 96 = 384. The second half does the same downwards, from entry 4, and must
         // stay at 48.
         Choose(editor, 2758, 0);
         Press(editor, 2752);
         editor.PreviewTransformation()->Resolution(&largest);
         Choose(editor, 2758, 4);
         Press(editor, 2753);
         editor.PreviewTransformation()->Resolution(&smallest);
       }});
  EXPECT_EQ(largest, 4 * 96.0);
  EXPECT_EQ(smallest, 0.5 * 96.0);
}

TEST_F(SymbolEditorFixture, units_hidden_work_in_points_and_are_still_written_on_close) {
  // The stored unit differs from the one expected below, so a 2 in the profile can come only from
  // the editor's own write.
  morrow::QwWriteProfileInt("SymbolEditor", "Units", 7);
  auto marker = NewEditorTestObject<ISymbol>(display::SimpleMarkerSymbolClass::kClsid);
  bool hidden = false;
  Edit(marker, {[&](CSymbolEditor& editor) { hidden = !editor.Item(2685)->Visible(); }}, false,
       VARIANT_FALSE);
  EXPECT_TRUE(hidden);
  // With the unit list hidden the pages are told unit 2 whatever the profile says, and closing
  // stores that 2 over the 7, even though the dialog was cancelled.
  EXPECT_EQ(st::TestPage(0).units.back(), 2);
  EXPECT_EQ(morrow::QwGetProfileInt("SymbolEditor", "Units", 0), 2);

  // Has to be stored again because the run above replaced it; with the units shown, the pages
  // receive the profile's value.
  morrow::QwWriteProfileInt("SymbolEditor", "Units", 7);
  Edit(marker, {}, false, VARIANT_TRUE);
  EXPECT_EQ(st::TestPage(0).units.back(), 7);
}

TEST_F(SymbolEditorFixture, read_only_pages_and_an_ok_that_does_nothing) {
  auto marker = NewEditorTestObject<ISymbol>(display::SimpleMarkerSymbolClass::kClsid);
  com::ComPtr<ISymbol> edited = marker;
  bool stillOpen = false;
  ASSERT_EQ(Edit(edited, {[&](CSymbolEditor& editor) {
                   // In read-only mode OK neither closes the dialog nor accepts anything.
                   // Visibility is read inside the action, since the form is closed once Edit
                   // returns.
                   Ok(editor);
                   stillOpen = editor.Visible();
                 }},
                 true),
            S_OK);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(st::TestPage(0).readOnly);
  EXPECT_EQ(changed_, VARIANT_FALSE);
  EXPECT_EQ(edited.Get(), marker.Get());
}

TEST_F(SymbolEditorFixture, a_page_change_redraws_the_preview_once_other_notices_nothing) {
  auto marker = NewEditorTestObject<ISymbol>(display::SimpleMarkerSymbolClass::kClsid);
  std::vector<size_t> redraws;
  Edit(marker, {[&](CSymbolEditor& editor) {
         const win::HWND preview = editor.Item(2672)->hWnd();
         // Counts the invalidations of the preview window alone, as other controls may be redrawn
         // by the same notice.
         const auto count = [&] {
           const auto& all = ui::Records().invalidations;
           return static_cast<size_t>(std::count_if(
               all.begin(), all.end(), [&](const auto& each) { return each.window == preview; }));
         };
         // A page can report a change through either of two interfaces of its site; both have to
         // lead to the same single redraw.
         auto site = st::TestPage(0).site.As<IPropertyPageSite>();
         auto pageSite = st::TestPage(0).site.As<IComPropertyPageSite>();
         // Counted afresh before each notice, so that each entry holds the redraws of that notice
         // alone: one for dirty, one for PageChanged, none for clean.
         size_t before = count();
         site->OnStatusChange(PROPPAGESTATUS_DIRTY);
         redraws.push_back(count() - before);
         before = count();
         pageSite->PageChanged();
         redraws.push_back(count() - before);
         before = count();
         site->OnStatusChange(PROPPAGESTATUS_CLEAN);
         redraws.push_back(count() - before);
       }});
  EXPECT_EQ(redraws, (std::vector<size_t>{1, 1, 0}));
}

}  // namespace
}  // namespace symbology
