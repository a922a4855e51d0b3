// CAttributesListBox's row actions: the right-end icons remove overrides, open the effect and
// fill menus and the effect and placement choosers, and add effects; the colour and marker
// values are chosen in the model's outside choosers.
#include "ClassChoosers.h"
#include "RendulaApp.h"
#include "RepresentationWalk.h"
#include "com/ClassIdentifier.h"
#include "com/Persist.h"
#include "display/ClassIds.h"
#include "display/ColorInterfaces.h"
#include "display/EditorInterfaces.h"
#include "display/ObjectInterfaces.h"
#include "rendula/AttributesListBox.h"
#include "rendula/RendulaResources.h"
#include "ui/ModuleState.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"

namespace representation {
namespace {

constexpr win::UINT kMenuItemChecked = 0x8;  // MF_CHECKED
// Equals S_FALSE, which is a success code, so SUCCEEDED would accept it. ClickOnItemValue compares
// the choosers' results with 0 and stores a value just for S_OK.
constexpr LONG kChooserCancelled = 1;

struct FillKind {
  win::UINT command;
  CLSID clsid;
};
// ActOnFillPattern reads this table in both directions: from the current pattern's class to the
// menu entry to tick, and from the picked command to the class to create. A menu entry without a
// row here can be shown, but picking it changes nothing.
constexpr FillKind kFillKinds[] = {{kCommandSolidColor, display::kClsidSolidColorPattern},
                                   {kCommandHatch, display::kClsidHatchPattern},
                                   {kCommandGradient, display::kClsidGradientPattern}};

// The class of an object as a class-identifier object: from IPersistStream, else asked of the
// object; null when neither answers.
com::ComPtr<IUnknown> ClassIdentifierOf(IUnknown* object) {
  const com::ComPtr<IUnknown> held(object);
  if (const auto persist = held.As<IPersistStream>()) {
    CLSID clsid = GUID_NULL;
    const auto identifier = CreateRunning<IClassIdentifier>(com::ClassIdentifier::kClsid);
    // The class is stored in the identifier as GUID text. Once an object offers IPersistStream
    // this branch decides alone: a failing GetClassID or SetValue gives null, and TypeIdentity is
    // not tried.
    if (identifier && SUCCEEDED(persist->GetClassID(&clsid)) &&
        SUCCEEDED(identifier->SetValue(com::Variant(com::GuidToString(clsid)))))
      return identifier.As<IUnknown>();
    return nullptr;
  }
  com::ComPtr<IUnknown> identifier;
  if (const auto typed = held.As<SymbolTypeIdentity>())
    typed->TypeIdentity(identifier.ReleaseAndGetAddressOf());
  return identifier;
}

// Runs a chooser over the list; true with the class the user picked.
template <class Chooser>
bool ChooseClass(win::HWND parent, IUnknown* current, ovraGeometryType inputType, CLSID* chosen) {
  // The guard covers the chooser's construction as well as its modal run, so it has to stay the
  // first statement.
  ui::ModuleStateScope moduleState(RendulaApp().State());
  Chooser chooser(parent);
  chooser.SetCurrentClass(current);
  chooser.SetInputType(inputType);
  // Leaving here keeps *chosen unwritten. The callers pass an uninitialised CLSID, so they may
  // read it only after true comes back.
  if (chooser.DoModal() != win::IDOK) return false;
  *chosen = chooser.ChosenClass();
  return true;
}

const win::MenuItem* FillMenu() {
  // The first top-level entry carries the pop-up's items. The pointer leads into the menu resource
  // itself, so a caller that changes flags must work on a copy.
  const win::MenuResource* menu = win::FindMenu(RendulaApp().ResourceInstance(), kFillMenu);
  return menu && !menu->items.empty() ? &menu->items.front() : nullptr;
}

}  // namespace

// OnLButtonUp calls this after sorting out rows with no icon or with a field icon. The results of
// the row actions are dropped here, so their E_FAIL just means that the action ended early, as
// after a cancelled chooser.
void CAttributesListBox::ClickOnRightIcon(int index, representation::ItemData* item) {
  if (!item || !context_) return;
  switch (item->kind) {
    case representation::ItemData::kValueRow:
      if (item->rightIcon == representation::ItemData::kOverriddenIcon ||
          item->rightIcon == representation::ItemData::kOtherSourceIcon) {
        // No list refill follows: invalidating the value zone makes DrawItemValue read the value
        // from the context again.
        context_->RemoveOverride(item, this);
        ui::InvalidateRect(hWnd(), &item->valueZone, true);
      }
      break;
    case representation::ItemData::kHeaderRow:
      // The first interface that answers wins, so an owner offering both IMarkerPlacement and
      // IGeometricEffect is handled as a placement.
      if (item->owner.As<IMarkerPlacement>()) {
        ActOnPlacement(index, item);
      } else if (item->owner.As<IFillPattern>()) {
        ActOnFillPattern(index, item);
      } else if (item->owner.As<IGeometricEffect>()) {
        ActOnEffect(index, item);
      }
      break;
    case representation::ItemData::kInsertionRow:
      AddEffect(index, item);
      break;
    default:
      break;
  }
}

LONG CAttributesListBox::ChooseColorValue(win::UINT, const com::Variant& current, LONG x, LONG y,
                                          com::Variant* result) {
  const auto chooser = CreateRunning<IColorChooser>(display::kClsidColorChooser);
  if (!chooser) return E_FAIL;
  if (const auto options = chooser.As<IColorChooserOptions>()) options->SetOption(0);
  com::ComPtr<IColor> colour;
  // A value that holds no object, such as an empty variant, leaves the colour null, and the
  // chooser opens without a current colour.
  if (current.vt == VT_UNKNOWN && current.punkVal) current.punkVal.As(&colour);
  com::ComPtr<IUnknown> chosen;
  VARIANT_BOOL picked = VARIANT_FALSE;
  // The point becomes a rectangle two pixels wide and one high: (100, 200) gives {99, 200, 101,
  // 201}. The call's own result is not looked at; since picked starts as VARIANT_FALSE, a call
  // that fails without setting it counts as cancelled.
  chooser->ChooseColor({x - 1, y, x + 1, y + 1}, colour.Get(), -1, chosen.ReleaseAndGetAddressOf(),
                       &picked);
  if (picked != VARIANT_TRUE || !chosen) return kChooserCancelled;
  *result = com::Variant(chosen);
  return S_OK;
}

LONG CAttributesListBox::ChooseMarkerValue(win::UINT owner, const com::Variant& current, LONG, LONG,
                                           com::Variant* result) {
  const auto chooser = CreateRunning<IMarkerChooser>(display::kClsidMarkerChooser);
  if (!chooser) return E_FAIL;
  com::ComPtr<IRepresentationMarker> marker;
  if (current.vt == VT_UNKNOWN && current.punkVal) current.punkVal.As(&marker);
  if (marker) chooser->AddMarker(marker.Get());
  VARIANT_BOOL confirmed = VARIANT_FALSE;
  chooser->DoModal(static_cast<LONG>(owner), &confirmed);
  if (confirmed != VARIANT_TRUE) return kChooserCancelled;
  com::ComPtr<IUnknown> first;
  chooser->ChosenMarker(0, first.ReleaseAndGetAddressOf());
  // The caller gets a clone, so the stored marker is a separate object from the one the chooser
  // handed out. A marker that cannot be cloned gives E_FAIL instead of being shared.
  const auto original = first.As<IClone>();
  com::ComPtr<IClone> copy;
  if (!original || FAILED(original->Clone(copy.ReleaseAndGetAddressOf())) || !copy) return E_FAIL;
  *result = com::Variant(copy.As<IUnknown>());
  return S_OK;
}

// A class that cannot be made is created before anything is touched, so it changes nothing.
LONG CAttributesListBox::AddEffect(int, representation::ItemData* item) {
  com::ComPtr<IGeometricEffects> part;
  if (context_) context_->GetCurrentRulePart(part.ReleaseAndGetAddressOf());
  CLSID clsid;
  if (!part || !ChooseClass<EffectChooserDialog>(hWnd(), nullptr, item->inputGeometryType, &clsid))
    return E_FAIL;
  const auto effect = CreateRunning<IGeometricEffect>(clsid);
  if (!effect) return E_FAIL;
  context_->BeforeModification();
  // On an insertion row attributeId is the position at which the new effect goes in.
  if (FAILED(part->InsertEffect(item->attributeId, effect.Get()))) return E_FAIL;
  // The item is not read after FillList, here or in the callers. Keep it so, because a refill may
  // replace the rows.
  FillList();
  context_->AfterModification();
  return S_OK;
}

LONG CAttributesListBox::ActOnEffect(int index, representation::ItemData* item) {
  com::ComPtr<IGeometricEffects> part;
  if (context_) context_->GetCurrentRulePart(part.ReleaseAndGetAddressOf());
  if (!part || !effectMenu_) return E_FAIL;
  const win::RECT icon = GetRightIconRect(index);
  win::POINT corner{icon.right, icon.top};
  ui::ClientToScreen(hWnd(), &corner);
  // TPM_RETURNCMD makes the call wait and return the chosen id instead of posting WM_COMMAND. A
  // dismissed menu returns 0, which fails both command tests below and leaves the effect alone.
  // The corner was converted because pop-up menus are placed in screen coordinates.
  const int command = ui::TrackPopupMenu(effectMenu_->items, win::TPM_RETURNCMD, corner.x, corner.y,
                                         hWnd(), effectMenu_->text);
  const LONG at = item->attributeId;
  if (command == static_cast<int>(kCommandRemoveEffect)) {
    context_->BeforeModification();
    if (FAILED(part->RemoveEffect(at))) return E_FAIL;
    FillList();
    context_->AfterModification();
    return S_OK;
  }
  if (command != static_cast<int>(kCommandChangeEffect)) return E_FAIL;
  com::ComPtr<IGeometricEffect> old;
  part->Effect(at, old.ReleaseAndGetAddressOf());
  CLSID clsid;
  if (!old || !ChooseClass<EffectChooserDialog>(hWnd(), ClassIdentifierOf(old.Get()).Get(),
                                                item->inputGeometryType, &clsid))
    return E_FAIL;
  // The new effect exists before the old one goes, and the old one comes back when the new
  // one is refused: a failure never loses the effect.
  const auto replacement = CreateRunning<IGeometricEffect>(clsid);
  if (!replacement) return E_FAIL;
  context_->BeforeModification();
  // The old effect leaves first so that the new one takes its position: with effects A, B, C and
  // position 1, removal gives A, C and inserting D gives A, D, C.
  if (FAILED(part->RemoveEffect(at))) return E_FAIL;
  if (FAILED(part->InsertEffect(at, replacement.Get()))) {
    part->InsertEffect(at, old.Get());
    return E_FAIL;
  }
  context_->AfterModification();
  FillList();
  return S_OK;
}

LONG CAttributesListBox::ActOnPlacement(int, representation::ItemData* item) {
  com::ComPtr<IGeometricEffects> part;
  if (context_) context_->GetCurrentRulePart(part.ReleaseAndGetAddressOf());
  // The placement belongs to the marker layer itself, not to its effects, so the rule part is
  // asked for IBasicMarkerSymbol; a part without it ends the action.
  const auto layer = part.As<IBasicMarkerSymbol>();
  if (!layer) return E_FAIL;
  com::ComPtr<IMarkerPlacement> placement;
  layer->MarkerPlacement(placement.ReleaseAndGetAddressOf());
  CLSID clsid;
  if (!ChooseClass<PlacementChooserDialog>(hWnd(), ClassIdentifierOf(placement.Get()).Get(),
                                           item->inputGeometryType, &clsid))
    return E_FAIL;
  // Created before BeforeModification, so a class that cannot be made leaves the symbol unchanged
  // and announces no modification.
  const auto chosen = CreateRunning<IMarkerPlacement>(clsid);
  if (!chosen) return E_FAIL;
  context_->BeforeModification();
  if (FAILED(layer->SetMarkerPlacement(chosen.Get()))) return E_FAIL;
  context_->AfterModification();
  FillList();
  return S_OK;
}

LONG CAttributesListBox::ActOnFillPattern(int index, representation::ItemData* item) {
  com::ComPtr<IGeometricEffects> part;
  if (context_) context_->GetCurrentRulePart(part.ReleaseAndGetAddressOf());
  const auto layer = part.As<IBasicFillSymbol>();
  const win::MenuItem* menu = FillMenu();
  if (!layer || !menu || !item) return E_FAIL;
  com::ComPtr<IFillPattern> pattern;
  layer->FillPattern(pattern.ReleaseAndGetAddressOf());
  CLSID current = GUID_NULL;
  // Without a pattern the class stays GUID_NULL: no entry gets a tick, and picking a fill kind
  // counts as a change.
  if (const auto persist = pattern.As<IPersist>()) persist->GetClassID(&current);
  // A copy, because the tick is written into the entry's flags. Set in the resource's own items,
  // it would still be there at the next opening, beside the tick of a newer pattern.
  std::vector<win::MenuItem> items = menu->items;
  for (win::MenuItem& entry : items)
    for (const FillKind& kind : kFillKinds)
      if (entry.id == kind.command && kind.clsid == current) entry.flags |= kMenuItemChecked;
  const win::RECT icon = GetRightIconRect(index);
  win::POINT corner{icon.right, icon.top};
  ui::ClientToScreen(hWnd(), &corner);
  const int command =
      ui::TrackPopupMenu(items, win::TPM_RETURNCMD, corner.x, corner.y, hWnd(), menu->text);
  const FillKind* chosen = nullptr;
  for (const FillKind& kind : kFillKinds)
    if (static_cast<int>(kind.command) == command) chosen = &kind;
  // Picking the ticked entry also stops here: with a hatch in place, choosing hatch again keeps
  // the existing pattern and its settings instead of putting a new one in its place.
  if (!chosen || chosen->clsid == current) return E_FAIL;
  const auto replacement = CreateRunning<IFillPattern>(chosen->clsid);
  if (!replacement) return E_FAIL;
  context_->BeforeModification();
  if (FAILED(layer->SetFillPattern(replacement.Get()))) return E_FAIL;
  context_->AfterModification();
  FillList();
  return S_OK;
}

}  // namespace representation
