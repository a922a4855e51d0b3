// RuleEditContext's changes: rule ids, symbol layers and the modification bracket that makes
// each change one stored, undoable editor operation.
#include <cstdint>
#include <limits>

#include "RendulaApp.h"
#include "RepresentationWalk.h"
#include "display/ClassIds.h"
#include "rendula/RendulaResources.h"
#include "rendula/RuleEditContext.h"
#include "ui/WindowServices.h"
#include "win/StringTable.h"

namespace representation {
namespace {

// The default placement of a new marker layer for the type entering it.
const CLSID& PlacementForInputType(ovraGeometryType type) {
  switch (type) {
    // Type 3 is a line and 4 a polygon. Everything else takes the on-point placement, including
    // the 0 that AddMarkerLayer starts with and keeps if no type is written to it.
    case 3:
      return display::kClsidAlongLinePlacement;
    case 4:
      return display::kClsidPolygonCenterPlacement;
    default:
      return display::kClsidOnPointPlacement;
  }
}

}  // namespace

// Gives every selected representation the same rule id inside one modification bracket, then calls
// Init with the same editor and selection so that the context is set up afresh for the new rule.
void RuleEditContext::PutRuleId(LONG ruleId) {
  if (!selectedReps_) return;
  BeforeModification();
  // Has to go before AfterModification, which would otherwise write a copy of these graphics back
  // to each selected representation along with the new rule id.
  freeGraphics_ = nullptr;
  ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* representation) {
    representation->SetRuleID(ruleId);
    return true;
  });
  AfterModification();
  Init(editor_.Get(), selectedReps_.Get());
  // This message is separate from the RuleModifiedMessage that AfterModification sends to
  // windowToWarn_. It goes out after Init, so a window that asks the context in response meets the
  // new state.
  for (win::HWND window : s_WndsToWarn) ui::SendMessage(window, RuleIdChangedMessage);
}

void RuleEditContext::AddFillLayer() {
  if (!rule_) return;
  // The layer is created before any bracket opens, so a failed creation leaves neither a change
  // nor an empty operation behind.
  if (const auto layer = CreateRunning<IBasicSymbol>(display::kClsidFillLayer))
    AppendLayer(layer.Get());
}

void RuleEditContext::AddStrokeLayer() {
  if (!rule_) return;
  if (const auto layer = CreateRunning<IBasicSymbol>(display::kClsidStrokeLayer))
    AppendLayer(layer.Get());
}

// The placement suits the type the layer receives: the raw input type through the rule's global
// effects, applied once whichever part is current.
void RuleEditContext::AddMarkerLayer() {
  if (!rule_) return;
  ovraGeometryType type = 0;
  GetRawInputGeometryType(&type);
  // A rule that offers no IGeometricEffect leaves the raw input type as it is.
  if (const auto globalEffects = rule_.As<IGeometricEffect>())
    globalEffects->OutputType(type, &type);
  const auto layer = CreateRunning<IBasicSymbol>(display::kClsidMarkerLayer);
  if (!layer) return;
  const auto placement = CreateRunning<IMarkerPlacement>(PlacementForInputType(type));
  const auto marker = layer.As<IBasicMarkerSymbol>();
  // The placement is set before the layer enters the rule. If any piece is missing, the method
  // leaves with the rule untouched.
  if (!placement || !marker || FAILED(marker->SetMarkerPlacement(placement.Get()))) return;
  AppendLayer(layer.Get());
}

// Callers must have checked rule_. The largest int32 asks for the place after the last layer, and
// the new count less one then makes the added layer current: with two layers present it lands at
// index 2, the count becomes 3 and part 2 is selected.
void RuleEditContext::AppendLayer(IBasicSymbol* layer) {
  BeforeModification();
  rule_->InsertLayer(std::numeric_limits<int32_t>::max(), layer);
  PutCurrentRulePart(GetRuleLayersCount() - 1);
  AfterModification();
}

// Swaps by inserting the next layer at the current index, which relies on InsertLayer moving a
// layer the rule already holds. With layers A, B, C and B current at 1, C goes to 1, giving A, C,
// B, and the current part becomes 2 to stay on B. On the top layer the lookup of the next one
// yields nothing and no operation starts.
void RuleEditContext::MoveCurrentSymbolLayerUp() {
  if (!rule_ || currentRulePart_ == -1) return;
  com::ComPtr<IBasicSymbol> next;
  if (FAILED(rule_->Layer(currentRulePart_ + 1, next.ReleaseAndGetAddressOf())) || !next) return;
  BeforeModification();
  rule_->InsertLayer(currentRulePart_, next.Get());
  PutCurrentRulePart(currentRulePart_ + 1);
  AfterModification();
}

// Layer 0 has no place below it: nothing moves and nothing is recorded.
void RuleEditContext::MoveCurrentSymbolLayerDown() {
  // The test covers -1, the global effects, as well as layer 0.
  if (!rule_ || currentRulePart_ <= 0) return;
  com::ComPtr<IBasicSymbol> current;
  if (FAILED(rule_->Layer(currentRulePart_, current.ReleaseAndGetAddressOf())) || !current) return;
  BeforeModification();
  rule_->InsertLayer(currentRulePart_ - 1, current.Get());
  PutCurrentRulePart(currentRulePart_ - 1);
  AfterModification();
}

void RuleEditContext::RemoveCurrentSymbolLayer() {
  if (!rule_ || currentRulePart_ == -1) return;
  com::ComPtr<IBasicSymbol> current;
  if (FAILED(rule_->Layer(currentRulePart_, current.ReleaseAndGetAddressOf())) || !current) return;
  BeforeModification();
  rule_->RemoveLayer(currentRulePart_);
  AfterModification();
  // The layer below becomes current: removing layer 2 selects layer 1, and removing layer 0
  // selects -1, the global effects.
  PutCurrentRulePart(currentRulePart_ - 1);
}

// Opens the bracket and must run before the change. It empties the dirty envelope and collects
// what is drawn now; AfterModification adds what is drawn afterwards, so the redraw covers both
// the old and the new extents.
void RuleEditContext::BeforeModification() {
  if (!selectedReps_) return;
  if (dirtyEnvelope_) dirtyEnvelope_->SetEmpty();
  AddDrawnExtents();
}

// The drawing context works on a copy: the geometry a representation draws may be its feature's
// own shape, which the global effects must not change before the feature is stored.
void RuleEditContext::AddDrawnExtents() {
  ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* representation) {
    com::ComPtr<IGeometry> drawn;
    const auto drawing = com::ComPtr<IRepresentation>(representation).As<IRepresentationGeometry>();
    // A representation that yields no drawn geometry adds nothing to the envelope.
    if (!drawing || FAILED(drawing->DrawnGeometry(1, 0, 0.0, 0, drawn.ReleaseAndGetAddressOf())) ||
        !drawn)
      return true;
    com::ComPtr<IClone> copy;
    if (const auto original = drawn.As<IClone>();
        original && SUCCEEDED(original->Clone(copy.ReleaseAndGetAddressOf())) && copy)
      drawn = copy.As<IGeometry>();
    com::ComPtr<IRepresentationDrawingContext> context;
    // The context takes the geometry before its envelope is read, because the global effects can
    // change the shape and with it the extent.
    if (SUCCEEDED(representation->DrawingContext(context.ReleaseAndGetAddressOf())) && context)
      context->TakeGeometry(drawn.Get(), 0);
    com::ComPtr<IEnvelope> extent;
    if (dirtyEnvelope_ && SUCCEEDED(drawn->Envelope(extent.ReleaseAndGetAddressOf())) && extent)
      dirtyEnvelope_->Union(extent.Get());
    return true;
  });
}

// Closes the bracket: writes back the free graphics, stores each feature, invalidates the dirty
// area and notifies the window. It must follow the change that BeforeModification preceded.
void RuleEditContext::AfterModification() {
  if (freeGraphics_ && selectedReps_) {
    com::ComPtr<IClone> copy;
    // The representations receive a clone, so later edits to freeGraphics_ do not reach into what
    // was handed over here.
    if (const auto original = freeGraphics_.As<IClone>();
        original && SUCCEEDED(original->Clone(copy.ReleaseAndGetAddressOf())) && copy) {
      const auto graphics = copy.As<IFreeGraphics>();
      ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* representation) {
        representation->SetFreeGraphics(graphics.Get());
        return true;
      });
    }
  }
  if (selectedReps_) {
    working_ = true;
    AddDrawnExtents();
    // One start and one stop around the whole loop make the change a single undo step, however
    // many representations are selected.
    if (editor_) editor_->StartOperation();
    ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* representation) {
      representation->UpdateFinish();
      com::ComPtr<IFeature> feature;
      if (SUCCEEDED(representation->Feature(feature.ReleaseAndGetAddressOf())) && feature)
        feature->Store();
      return true;
    });
    if (editor_)
      editor_->StopOperation(
          com::Bstr(win::LoadString(RendulaApp().ResourceInstance(), kModifyRepresentationText)));
    working_ = false;
  }
  if (editor_) {
    if (const auto area = CreateRunning<IInvalidArea>(display::kClsidInvalidArea)) {
      if (dirtyEnvelope_) area->Add(dirtyEnvelope_.Get());
      com::ComPtr<IScreenDisplay> display;
      editor_->Display(display.ReleaseAndGetAddressOf());
      area->SetDisplay(display.Get());
      area->Invalidate(-2);
    }
  }
  // CRulePanel answers this message by deciding again whether its label about missing global
  // effects is shown.
  if (windowToWarn_) ui::SendMessage(windowToWarn_, RuleModifiedMessage);
}

}  // namespace representation
