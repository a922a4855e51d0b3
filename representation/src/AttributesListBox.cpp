// CAttributesListBox: creation, settings and the rows of a rule part or of class attributes.
#include "rendula/AttributesListBox.h"

#include "RendulaApp.h"
#include "rendula/RendulaResources.h"
#include "ui/Painting.h"
#include "ui/WindowServices.h"
#include "win/Screen.h"

namespace representation {
namespace {

// Row heights are in pixels and reach the list through MeasureItem. Insertion rows are tall only
// while the structure can be changed; otherwise they shrink to the height of a separator.
constexpr LONG kValueRowHeight = 24;
constexpr LONG kSectionHeight = 20;
constexpr LONG kNestedSectionHeight = 16;
constexpr LONG kSeparatorHeight = 4;
constexpr LONG kOpenInsertionHeight = 16;
constexpr LONG kClosedInsertionHeight = 4;
constexpr int kAttributeIconWidth = 16;
constexpr int kAttributeIconsGrowBy = 1;

template <class I>
bool OffersInterface(IUnknown* object) {
  com::ComPtr<I> found;
  return object && SUCCEEDED(com::ComPtr<IUnknown>(object).As(&found)) && found;
}

// An object offering both interfaces counts as a layer, so its header gets neither the effect's
// output check nor, on this ground, the menu icon.
bool IsEffectNotLayer(IUnknown* object) {
  return OffersInterface<IGeometricEffect>(object) && !OffersInterface<IBasicSymbol>(object);
}

std::unique_ptr<representation::ItemData> NewRow(LONG kind, LONG level, LONG height) {
  auto row = std::make_unique<representation::ItemData>();
  row->kind = kind;
  row->level = level;
  row->height = height;
  return row;
}

// Twips of a pixel length.
int32_t TwipsX(LONG pixels) {
  // With 15 twips to a pixel, 64 pixels give 960 twips.
  return pixels * win::TwipsPerPixelX();
}
int32_t TwipsY(LONG pixels) {
  return pixels * win::TwipsPerPixelY();
}

}  // namespace

CAttributeEdit::CAttributeEdit(ui::Control& container, std::string name)
    : ui::TextBox(container, std::move(name)) {}

// The brushes and pens made here belong to the list and go in the destructor. effectMenu_ only
// points at the first item of the menu resource, so it is not released.
CAttributesListBox::CAttributesListBox(ui::Control& container, std::string name,
                                       bool reserveIconColumn, win::COLORREF frameColour)
    : ui::ListBox(container, std::move(name)),
      frameBrush_(win::CreateSolidBrush(frameColour)),
      faceBrush_(win::CreateSolidBrush(win::GetSysColor(win::COLOR_BTNFACE))),
      framePen_(win::CreatePen(win::PS_SOLID, 1, frameColour)),
      facePen_(win::CreatePen(win::PS_SOLID, 1, win::GetSysColor(win::COLOR_BTNFACE))),
      reserveIconColumn_(reserveIconColumn) {
  if (const win::MenuResource* menu = win::FindMenu(RendulaApp().ResourceInstance(), kEffectMenu);
      menu && !menu->items.empty())
    effectMenu_ = &menu->items.front();
}

CAttributesListBox::~CAttributesListBox() {
  // Handles that are zero are skipped; SetReadOnly, for one, zeroes the background brush and pen
  // after deleting them.
  for (win::HGDIOBJ object : {frameBrush_, faceBrush_, backgroundBrush_, framePen_, facePen_,
                              backgroundPen_, headerFont_, labelFont_})
    if (object) win::DeleteObject(object);
  if (images_) win::ImageList_Destroy(images_);
}

// LBS_OWNERDRAWVARIABLE is what lets each row have its own height. The rectangle comes in pixels
// and is converted, since Move takes twips.
void CAttributesListBox::Create(win::DWORD style, const win::RECT& rect, int id) {
  SetWindowStyle(style | win::WS_VSCROLL | win::LBS_OWNERDRAWVARIABLE | win::LBS_WANTKEYBOARDINPUT);
  SetControlId(id);
  Move(TwipsX(rect.left), TwipsY(rect.top), TwipsX(rect.right - rect.left),
       TwipsY(rect.bottom - rect.top));
  OnCreate();
}

int CAttributesListBox::OnCreate() {
  valueCombo_ = std::make_unique<ui::ComboBox>(*this, "valueCombo", ui::vbComboDropDownList);
  valueCombo_->SetControlId(kValueComboId);
  valueCombo_->SetWindowStyle(win::CBS_DROPDOWNLIST | win::WS_VSCROLL);
  // The height of a drop-down combo box includes its opened list, hence 300 pixels for a control
  // that shows a single line.
  valueCombo_->Move(0, 0, TwipsX(64), TwipsY(300));
  valueCombo_->SetVisible(false);
  valueCombo_->SetEnabled(!readOnly_);
  valueEdit_ = std::make_unique<CAttributeEdit>(*this, "valueEdit");
  valueEdit_->SetControlId(kValueEditId);
  valueEdit_->SetWindowStyle(win::ES_AUTOHSCROLL);
  valueEdit_->SetExStyle(win::WS_EX_CLIENTEDGE);
  valueEdit_->Move(0, 0, TwipsX(64), TwipsY(20));
  valueEdit_->SetVisible(false);
  printEdit_ = std::make_unique<ui::TextBox>(*this, "printEdit");
  printEdit_->SetControlId(kPrintEditId);
  printEdit_->SetExStyle(win::WS_EX_CLIENTEDGE);
  printEdit_->SetVisible(false);
  // Magenta pixels of the bitmap become transparent, and the strip is cut into pictures 16 pixels
  // wide.
  images_ =
      win::ImageList_LoadBitmap(RendulaApp().ResourceInstance(), kAttributeIconsBitmap,
                                kAttributeIconWidth, kAttributeIconsGrowBy, win::RGB(255, 0, 255));
  // The event delivers twips while the handler takes pixels: at 15 twips to a pixel, x = 150 is
  // passed on as 10.
  ui::Control::OnMouseMove = [this](int16_t, int16_t, int32_t x, int32_t y) {
    OnMouseMove(0, {x / win::TwipsPerPixelX(), y / win::TwipsPerPixelY()});
  };
  return 0;
}

// A null context leaves an empty list, because FillList clears the rows before it tests the
// context.
void CAttributesListBox::Init(RuleEditContext* context) {
  context_ = context;
  FillList();
}

// Gives null for an index out of range and also for a slot whose row DeleteItem has already freed,
// so callers must test the result.
representation::ItemData* CAttributesListBox::Row(int index) const {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return nullptr;
  return rows_[index].get();
}

// Drawing is switched on at the end whatever its state before, so a caller that wants it off must
// switch it off after this call, as FillList does.
void CAttributesListBox::ResetContent() {
  drawingEnabled_ = false;
  Clear();
  drawingEnabled_ = true;
}

// Class attributes, when switched on, take the place of the rule part. Otherwise part -1 is listed
// as a bare run of effects, and another part must offer IBasicSymbol or it adds no rows.
void CAttributesListBox::FillList() {
  ResetContent();
  cachedHeight_ = 0;
  if (!context_) return;
  valueLeft_ = valueRight_ = 0;
  if (displayClassAttributes_) {
    com::ComPtr<IGraphicAttributes> attributes;
    context_->GetRepresentationClassAttrs(attributes.ReleaseAndGetAddressOf());
    Fill_(attributes.Get(), 0, true);
    return;
  }
  context_->GetInputGeometryType(&inputGeometryType_);
  com::ComPtr<IGeometricEffects> part;
  context_->GetCurrentRulePart(part.ReleaseAndGetAddressOf());
  if (!part) return;
  drawingEnabled_ = false;
  if (context_->GetCurrentRulePart() == -1) {
    // Fill changes the type it is given, so it gets a copy and inputGeometryType_ keeps the type
    // that enters the rule.
    LONG type = inputGeometryType_;
    Fill(part.Get(), type);
  } else if (const auto layer = part.As<IBasicSymbol>()) {
    Fill(layer.Get());
  }
  drawingEnabled_ = true;
}

// The list asks for the height during AddItem, when the row is not yet in rows_; newItem_ lets
// MeasureItem find it. The row then goes in at NewIndex, which keeps rows_ in step with the list's
// items.
void CAttributesListBox::AddRow(std::unique_ptr<representation::ItemData> row) {
  newItem_ = row.get();
  AddItem("");
  rows_.insert(rows_.begin() + NewIndex(), std::move(row));
  newItem_ = nullptr;
}

// Adds a value row per attribute and, if asked, a closing separator: three attributes with a
// separator take 3 * 24 + 4 = 76 pixels.
void CAttributesListBox::Fill_(IGraphicAttributes* attributes, LONG level, bool separator) {
  if (!attributes) return;
  LONG count = 0;
  attributes->AttributeCount(&count);
  for (LONG i = 0; i < count; ++i) {
    LONG id = -1;
    com::Bstr name;
    // The position serves only to find the id; the name and later reads and writes go by id. An
    // attribute whose id cannot be read gets no row.
    if (FAILED(attributes->ID(i, &id))) continue;
    attributes->Name(id, &name);
    auto row = NewRow(representation::ItemData::kValueRow, level, kValueRowHeight);
    row->label = name.str();
    row->attributeId = id;
    row->owner = attributes;
    CompleteItemData(row.get());
    AddRow(std::move(row));
  }
  if (separator) AddRow(NewRow(representation::ItemData::kSeparatorRow, level, kSeparatorHeight));
}

// `type` is the geometry type that reaches this part. It is passed by reference because an effect
// replaces it with its output, and the next part is judged by that; the other kinds only test it.
// `index` is the effect's position in its list, or -1 for other parts.
void CAttributesListBox::Fill(IGraphicAttributes* attributes, LONG level, LONG height,
                              IGraphicAttributes* subAttributes, LONG& type, LONG index) {
  if (!attributes) return;
  auto header = NewRow(representation::ItemData::kHeaderRow, level, height);
  com::Bstr name;
  attributes->ClassName(&name);
  header->label = name.str();
  header->attributeId = index;
  header->owner = attributes;
  com::ComPtr<IUnknown> object(attributes);
  if (IsEffectNotLayer(attributes)) {
    LONG output = 0;
    object.As<IGeometricEffect>()->OutputType(type, &output);
    // An output of 0 is also passed on, so a stroke or fill pattern further down gets the warning
    // icon too, unless an effect in between yields a type it accepts.
    if (output == 0) header->leftIcon = representation::ItemData::kWarningIcon;
    type = output;
  } else if (const auto placement = object.As<IMarkerPlacement>()) {
    VARIANT_BOOL accepts = VARIANT_TRUE;
    placement->AcceptGeometryType(type, &accepts);
    if (accepts == VARIANT_FALSE) header->leftIcon = representation::ItemData::kWarningIcon;
  } else if (OffersInterface<IStroke>(attributes)) {
    // For type 3 a stroke gets no warning but a fill pattern does; for type 4 neither does.
    if (type != 3 && type != 4) header->leftIcon = representation::ItemData::kWarningIcon;
  } else if (OffersInterface<IFillPattern>(attributes)) {
    if (type != 4) header->leftIcon = representation::ItemData::kWarningIcon;
  }
  header->inputGeometryType = type;
  CompleteItemData(header.get());
  AddRow(std::move(header));
  Fill_(attributes, level, false);
  // The nested call passes no sub-attributes of its own, so nesting ends one level down.
  if (subAttributes) Fill(subAttributes, level + 1, kNestedSectionHeight, nullptr, type, -1);
  AddRow(NewRow(representation::ItemData::kSeparatorRow, level, kSeparatorHeight));
}

// An insertion row stands before the first effect and after each one listed: two effects give
// positions 0, 1 and 2. The lambda reads `type` by reference, so each row records the type current
// at its own place.
void CAttributesListBox::Fill(IGeometricEffects* effects, LONG& type) {
  if (!effects) return;
  const LONG insertionHeight = canModifyStructure_ ? kOpenInsertionHeight : kClosedInsertionHeight;
  const auto insertion = [&](LONG index) {
    auto row = NewRow(representation::ItemData::kInsertionRow, 0, insertionHeight);
    row->attributeId = index;
    row->inputGeometryType = type;
    CompleteItemData(row.get());
    AddRow(std::move(row));
  };
  insertion(0);
  LONG count = 0;
  effects->EffectCount(&count);
  for (LONG i = 0; i < count; ++i) {
    com::ComPtr<IGeometricEffect> effect;
    // An effect that cannot be fetched gets neither a header nor an insertion row, but the effects
    // after it keep their positions in the collection.
    if (FAILED(effects->Effect(i, effect.ReleaseAndGetAddressOf())) || !effect) continue;
    Fill(effect.As<IGraphicAttributes>().Get(), 0, kSectionHeight, nullptr, type, i);
    insertion(i + 1);
  }
}

// The effects come first because they change the type against which the placement, stroke or fill
// pattern is then tested. A marker lists its own attributes with the placement nested below; a
// line or fill layer lists only its stroke or pattern.
void CAttributesListBox::Fill(IBasicSymbol* layer) {
  LONG type = inputGeometryType_;
  const com::ComPtr<IBasicSymbol> held(layer);
  Fill(held.As<IGeometricEffects>().Get(), type);
  if (const auto marker = held.As<IBasicMarkerSymbol>()) {
    com::ComPtr<IMarkerPlacement> placement;
    marker->MarkerPlacement(placement.ReleaseAndGetAddressOf());
    Fill(held.As<IGraphicAttributes>().Get(), 0, kSectionHeight,
         placement.As<IGraphicAttributes>().Get(), type, -1);
  } else if (const auto line = held.As<IBasicLineSymbol>()) {
    com::ComPtr<IStroke> stroke;
    line->Stroke(stroke.ReleaseAndGetAddressOf());
    Fill(stroke.As<IGraphicAttributes>().Get(), 0, kSectionHeight, nullptr, type, -1);
  } else if (const auto fill = held.As<IBasicFillSymbol>()) {
    com::ComPtr<IFillPattern> pattern;
    fill->FillPattern(pattern.ReleaseAndGetAddressOf());
    Fill(pattern.As<IGraphicAttributes>().Get(), 0, kSectionHeight, nullptr, type, -1);
  }
  cachedHeight_ = 0;
}

// Appends to the rows already listed instead of clearing them, at level -1 and without a
// separator.
void CAttributesListBox::Fill(IRepresentationClass* repClass) {
  if (!repClass) return;
  com::ComPtr<IGraphicAttributes> attributes;
  repClass->ClassAttributes(attributes.ReleaseAndGetAddressOf());
  Fill_(attributes.Get(), -1, false);
}

// With a fixed structure only value rows are completed, with their override state. With an
// editable one the icon shows what the row offers: a field link, a menu or an insertion.
void CAttributesListBox::CompleteItemData(representation::ItemData* item) {
  if (!canModifyStructure_) {
    if (item->kind == representation::ItemData::kValueRow && context_)
      context_->QualifyOverride(item);
    return;
  }
  // Cleared first, so a row that is completed again loses an icon that no longer applies.
  item->rightIcon = representation::ItemData::kNoIcon;
  switch (item->kind) {
    case representation::ItemData::kValueRow:
      if (context_ && context_->IsPluggedToField(item))
        item->rightIcon = representation::ItemData::kFieldIcon;
      break;
    case representation::ItemData::kHeaderRow:
      if (OffersInterface<IMarkerPlacement>(item->owner.Get()) ||
          OffersInterface<IFillPattern>(item->owner.Get()) || IsEffectNotLayer(item->owner.Get()))
        item->rightIcon = representation::ItemData::kMenuIcon;
      break;
    case representation::ItemData::kInsertionRow:
      item->rightIcon = representation::ItemData::kAddIcon;
      break;
    default:
      break;
  }
}

// Zero means not yet summed, so code that adds rows must reset the sum, as FillList does; an empty
// list is simply summed again at each call.
int CAttributesListBox::GetHeight() {
  if (cachedHeight_ == 0)
    for (int32_t i = 0; i < ListCount(); ++i) cachedHeight_ += ItemHeight(i);
  return cachedHeight_;
}

// newItem_ is set only while AddRow runs; a request at another time is answered with 16.
void CAttributesListBox::MeasureItem(win::MEASUREITEMSTRUCT& item) {
  item.itemHeight = static_cast<win::UINT>(newItem_ ? newItem_->height : 16);
}

// Frees the row but keeps its slot, so the indexes of the other rows hold until ItemRemoving
// erases it.
void CAttributesListBox::DeleteItem(const win::DELETEITEMSTRUCT& item) {
  if (item.itemID < rows_.size()) rows_[item.itemID].reset();
}

void CAttributesListBox::ItemRemoving(int32_t index) {
  ui::ListBox::ItemRemoving(index);
  if (index >= 0 && index < static_cast<int32_t>(rows_.size())) rows_.erase(rows_.begin() + index);
}

void CAttributesListBox::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  // The handles are zeroed once deleted, so the destructor does not delete them again.
  for (win::HGDIOBJ* object : {&backgroundBrush_, &backgroundPen_}) {
    if (*object) win::DeleteObject(*object);
    *object = 0;
  }
  if (valueCombo_) valueCombo_->SetEnabled(!readOnly);
  if (printEdit_) printEdit_->SetEnabled(!readOnly);
}

// Rows already listed keep the heights and icons they got under the old setting; the list must be
// filled again to show the change. The icon column chosen in the constructor is overridden here.
void CAttributesListBox::SetCanModifyStructure(bool canModify) {
  canModifyStructure_ = canModify;
  reserveIconColumn_ = !canModify;
}

// Takes effect at the next FillList, whereas SetDisplayFields fills the list at once.
void CAttributesListBox::SetDisplayClassAttributes(bool display) {
  displayClassAttributes_ = display;
}

void CAttributesListBox::SetDisplayFields(bool display) {
  displayFields_ = display;
  FillList();
}

// No row stores a unit, so a repaint is enough and the list is not refilled.
void CAttributesListBox::SetUnits(LONG units) {
  if (units == units_) return;
  units_ = units;
  ui::InvalidateRect(hWnd(), nullptr, true);
}

// The editors exist only after OnCreate, hence the tests; a font set earlier reaches the list
// alone.
void CAttributesListBox::SetFont(const ui::StdFont& font, bool redraw) {
  ui::Control::SetFont(font);
  if (valueCombo_) valueCombo_->SetFont(font);
  if (valueEdit_) valueEdit_->SetFont(font);
  if (redraw) ui::InvalidateRect(hWnd(), nullptr, true);
}

// The message is sent, not posted, so the container has handled it by the time this returns.
void CAttributesListBox::DirtyParent() {
  if (Container()) ui::SendMessage(Container()->hWnd(), RuleModifiedMessage);
}

}  // namespace representation
