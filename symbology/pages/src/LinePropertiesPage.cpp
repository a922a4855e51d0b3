// The Line Properties page: the offset of a line and its decoration, chosen among none and an
// arrow at the start, the end or both, or edited whole in the line decoration editor.
#include <array>
#include <utility>

#include "FieldRanges.h"
#include "display/Lines.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/EditorClassIds.h"
#include "symbology/framework/RadioPictures.h"
#include "symbology/framework/RunningObject.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/LinePages.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "ui/OptionButton.h"

namespace symbology {

class CLinePropertiesPage final : public SymbolDialogPageOf<LineProperties> {
 public:
  CLinePropertiesPage() : SymbolDialogPageOf(line_properties_ids::kDialog) {
    using namespace line_properties_ids;
    AddNumericFields({{FieldKind::Length, kOffsetEdit, kOffsetSpin, &offset_, kSignedFieldRange,
                       kSignedFieldRange}});
    WriteOnNotice(kFlipCheck, win::BN_CLICKED);
    for (int radio : {kNoneRadio, kStartRadio, kEndRadio, kBothRadio})
      HandleCommand(radio, win::BN_CLICKED, [this, radio] { ChooseDecoration(radio); });
    HandleCommand(kPropertiesButton, win::BN_CLICKED, [this] { EditDecoration(); });
  }

 protected:
  void ReadProperties() override {
    LineProperties* properties = WorkingSymbol();
    properties->Offset(&offset_);
    VARIANT_BOOL flip = VARIANT_FALSE;
    properties->Flip(&flip);
    flip_ = flip == VARIANT_TRUE ? 1 : 0;
    properties->Decoration(decoration_.ReleaseAndGetAddressOf());
  }
  void WriteProperties() override {
    LineProperties* properties = WorkingSymbol();
    properties->SetOffset(offset_);
    properties->SetFlip(flip_ ? VARIANT_TRUE : VARIANT_FALSE);
    properties->SetDecoration(decoration_.Get());
  }
  // The flip box is never shown: the symbol's flip goes through it unchanged.
  void ExchangeControls(ui::DataExchange& exchange) override {
    ExchangeNumericFields(exchange);
    ui::DDX_Check(exchange, line_properties_ids::kFlipCheck, flip_);
  }
  void PrepareControls() override {
    using namespace line_properties_ids;
    PrepareNumericFields();
    ShowDecorationChoice();
    pictures_.Show(
        hWnd(), {{kEndRadio, kEndBitmap}, {kStartRadio, kStartBitmap}, {kBothRadio, kBothBitmap}});
  }

 private:
  static constexpr CLSID kLineDecorationEditorClsid = kClsidLineDecorationEditor;

  ui::OptionButton& Radio(int id) { return ItemAs<ui::OptionButton>(id); }

  // The radio that names the decoration, when one does: none, or one element at the start, the
  // end or both ends (positions as ratios).
  void ShowDecorationChoice() {
    using namespace line_properties_ids;
    for (int radio : {kNoneRadio, kStartRadio, kEndRadio, kBothRadio}) Radio(radio).SetValue(false);
    if (const int radio = DecorationRadio(); radio != 0) Radio(radio).SetValue(true);
  }
  int DecorationRadio() const {
    using namespace line_properties_ids;
    LONG elements = 0;
    if (decoration_) decoration_->ElementCount(&elements);
    if (elements == 0) return kNoneRadio;
    if (elements > 1) return 0;
    com::ComPtr<LineDecorationElement> element;
    decoration_->Element(0, element.ReleaseAndGetAddressOf());
    if (!element) return 0;
    LONG positions = 0;
    element->PositionCount(&positions);
    VARIANT_BOOL asRatio = VARIANT_FALSE;
    element->PositionAsRatio(&asRatio);
    if (asRatio == VARIANT_FALSE) return 0;
    if (positions == 0) return kNoneRadio;
    double first = -1;
    double second = -1;
    element->Position(0, &first);
    if (positions == 1) {
      if (first == 0.0) return kStartRadio;
      if (first == 1.0) return kEndRadio;
      return 0;
    }
    if (positions > 2) return 0;
    element->Position(1, &second);
    return first == 0.0 && second == 1.0 ? kBothRadio : 0;
  }

  // A decoration and an element to set up: the decoration's only element, or its first when it
  // has several (so that a radio leaves that one with the chosen positions rather than an empty
  // decoration), or a new one added to it.
  void EnsureDecorationElement() {
    if (!decoration_) CreateRunningAs(display::LineDecorationClass::kClsid, &decoration_);
    if (!decoration_) return;
    LONG elements = 0;
    decoration_->ElementCount(&elements);
    if (elements == 0) {
      if (SUCCEEDED(
              CreateRunningAs(display::SimpleLineDecorationElementClass::kClsid, &element_)) &&
          element_)
        decoration_->AddElement(element_.Get());
      return;
    }
    if (elements == 1 || !element_) decoration_->Element(0, element_.ReleaseAndGetAddressOf());
  }

  void ChooseDecoration(int radio) {
    using namespace line_properties_ids;
    EnsureDecorationElement();
    if (!decoration_ || !element_) return;
    LONG elements = 0;
    decoration_->ElementCount(&elements);
    while (elements-- > 0) decoration_->RemoveElement(0);
    element_->ClearPositions();
    if (radio == kStartRadio || radio == kBothRadio) element_->AddPosition(0.0);
    if (radio == kEndRadio || radio == kBothRadio) element_->AddPosition(1.0);
    com::ComPtr<SimpleLineDecorationElement> simple;
    if (SUCCEEDED(com::QueryTo(element_.Get(), &simple)) && simple)
      simple->SetFlipFirst(radio == kStartRadio || radio == kBothRadio ? VARIANT_TRUE
                                                                       : VARIANT_FALSE);
    decoration_->AddElement(element_.Get());
    Edited();
  }

  // "Properties...": the whole decoration in the line decoration editor.
  void EditDecoration() {
    EnsureDecorationElement();
    com::ComPtr<line_decoration_editor::SymbolEditing> editor;
    if (FAILED(CreateRunningAs(kLineDecorationEditorClsid, &editor)) || !editor) return;
    com::ComPtr<LineDecoration> given = decoration_;
    LineDecoration* inOut = given.Detach();
    VARIANT_BOOL changed = VARIANT_FALSE;
    editor->Edit(&inOut, nullptr, static_cast<OLE_HANDLE>(ParentWindow()), &changed);
    com::ComPtr<LineDecoration> handedBack;
    handedBack.Attach(inOut);
    if (changed != VARIANT_TRUE) return;
    decoration_ = handedBack;
    ShowDecorationChoice();
    Edited();
  }

  double offset_ = 0;
  int flip_ = 0;
  com::ComPtr<LineDecoration> decoration_;
  com::ComPtr<LineDecorationElement> element_;
  RadioPictures pictures_;
};

SymbolDialogPage* MakeLinePropertiesPage(bool /*readOnly*/) {
  return new CLinePropertiesPage();
}

}  // namespace symbology
