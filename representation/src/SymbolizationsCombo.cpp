// CSymbolizationsCombo: the rules of a representation's class with their previews.
#include "rendula/SymbolizationsCombo.h"
#include "RendulaApp.h"
#include "ui/Painting.h"
#include "win/Painting.h"
#include "win/Screen.h"
#include "win/StringTable.h"

namespace representation {
namespace {

// Fills a drop-down list with the rules of a representation class and paints the list entries as
// small drawings of those rules. Items hold an empty string; the rule id sits in the item data,
// and itemOfRule_ leads from the id back to the list index. ListRules resets this state and must
// run before a selection by id can work. Painting then follows two paths: the closed box shows
// text, while list entries show bitmaps that GetPreview makes on first use and keeps in
// previewCache_ until RedrawPreview or EraseCache deletes them.
constexpr win::UINT kFreeRepresentationText = 7108;
constexpr win::UINT kInvalidRuleText = 7109;
constexpr win::UINT kNoNameText = 7114;
constexpr win::UINT kNoRuleText = 7115;
constexpr win::UINT kPreviewItemHeight = 44;
constexpr int kPreviewTextLeft = 4;
constexpr int kPreviewTextTop = 2;
constexpr int kSelectionInset = 2;

std::string RendulaText(win::UINT id) {
  return win::LoadString(RendulaApp().ResourceInstance(), id);
}

}  // namespace

CSymbolizationsCombo::CSymbolizationsCombo(ui::Control& container, std::string name)
    : ui::ComboBox(container, std::move(name), ui::vbComboDropDownList),
      renderer_(*this, "previewRenderer") {}

// The cache owns GDI handles, which destroying the map alone would not free.
CSymbolizationsCombo::~CSymbolizationsCombo() {
  EraseCache();
}

// Previews and edited rules are keyed by rule id alone, so both are dropped before another class,
// whose ids may be the same, is listed. The result is null without a class; otherwise Init goes on
// to use it for its Exists test.
com::ComPtr<IRepresentationRules> CSymbolizationsCombo::ListRules(IRepresentationClass* repClass) {
  Clear();
  EraseCache();
  itemOfRule_.clear();
  editedRules_.clear();
  repClass_ = repClass;
  com::ComPtr<IRepresentationRules> rules;
  if (!repClass_) return rules;
  repClass_->Rules(rules.ReleaseAndGetAddressOf());
  if (rules) {
    rules->Reset();
    LONG id = -1;
    com::ComPtr<IRepresentationRule> rule;
    while (rules->Next(&id, rule.ReleaseAndGetAddressOf()) == S_OK) {
      AddItem("");
      // NewIndex() refers to the latest AddItem, so the id and the map entry are set before the
      // next item is added.
      SetItemData(NewIndex(), id);
      itemOfRule_[id] = NewIndex();
    }
  }
  return rules;
}

// Unlike Init, this adds no item with id 0, and it clears both flags so that the closed box names
// the selected rule. A class without rules leaves nothing selected.
void CSymbolizationsCombo::InitRules(IRepresentationClass* repClass) {
  ListRules(repClass);
  freeRepresentation_ = false;
  invalidRule_ = false;
  if (ListCount() > 0) SetListIndex(0);
}

// Dropping the cached bitmap makes the next paint draw the rule anew. A null `edited` leaves an
// earlier edited rule in place, and GetPreview prefers that one to the class's own.
void CSymbolizationsCombo::RedrawPreview(LONG ruleId, IRepresentationRule* edited) {
  if (edited) editedRules_[ruleId] = edited;
  if (const auto cached = previewCache_.find(ruleId); cached != previewCache_.end()) {
    win::DeleteObject(cached->second);
    previewCache_.erase(cached);
  }
  ui::InvalidateRect(hWnd(), nullptr, true);
}

void CSymbolizationsCombo::Init(IRepresentation* representation) {
  com::ComPtr<IRepresentationClass> repClass;
  if (representation) representation->RepresentationClass(repClass.ReleaseAndGetAddressOf());
  const com::ComPtr<IRepresentationRules> rules = ListRules(repClass.Get());
  // Past this point representation cannot be null, because repClass_ is obtained through it.
  if (!repClass_) return;
  AddItem("");
  SetItemData(NewIndex(), 0);
  itemOfRule_[0] = NewIndex();
  LONG ruleId = -1;
  representation->RuleID(&ruleId);
  freeRepresentation_ = ruleId == -1;
  VARIANT_BOOL exists = VARIANT_FALSE;
  // A missing collection, a failed call and an absent rule all count as invalid. For example, a
  // rule id of 9 that the class lacks becomes 0, which selects the item added above.
  invalidRule_ = !rules || FAILED(rules->Exists(ruleId, &exists)) || exists == VARIANT_FALSE;
  if (invalidRule_) ruleId = 0;
  if (!freeRepresentation_) SelectSymbol(ruleId);
}

// Gives -1 with nothing selected and 0 for the item Init adds, so DrawItem looks up a name for ids
// above 0 only.
LONG CSymbolizationsCombo::GetSelectedSymbolId() const {
  return ListIndex() < 0 ? -1 : ItemData(ListIndex());
}

// An id that is not listed leaves the selection as it was.
void CSymbolizationsCombo::SelectSymbol(LONG ruleId) {
  if (const auto found = itemOfRule_.find(ruleId); found != itemOfRule_.end())
    SetListIndex(found->second);
}

void CSymbolizationsCombo::EraseCache() {
  for (const auto& [id, bitmap] : previewCache_) win::DeleteObject(bitmap);
  previewCache_.clear();
}

void CSymbolizationsCombo::MeasureItem(win::MEASUREITEMSTRUCT& item) {
  if (item.itemID != win::kNoItem) item.itemHeight = kPreviewItemHeight;
}

void CSymbolizationsCombo::DrawItem(const win::DRAWITEMSTRUCT& item) {
  const win::HDC dc = item.hDC;
  if (item.itemState & win::ODS_COMBOBOXEDIT) {
    std::string text;
    // The free state is tested first because Init can set both flags for a rule id of -1.
    if (freeRepresentation_) {
      text = RendulaText(kFreeRepresentationText);
    } else if (invalidRule_) {
      text = RendulaText(kInvalidRuleText);
    } else if (const LONG id = GetSelectedSymbolId(); id > 0 && repClass_) {
      com::ComPtr<IRepresentationRules> rules;
      com::ComPtr<IRepresentationRule> rule;
      com::Bstr name;
      repClass_->Rules(rules.ReleaseAndGetAddressOf());
      if (rules && rules->Rule(id, rule.ReleaseAndGetAddressOf()) == S_OK && rule)
        rule->Name(&name);
      text = "[" + std::to_string(id) + "] " + name.str();
    }
    win::DrawText(dc, text, item.rcItem, win::DT_SINGLELINE | win::DT_VCENTER);
    return;
  }
  // itemID is unsigned; the cast turns 0xFFFFFFFF into -1, so the lower bound rejects it.
  if (static_cast<int32_t>(item.itemID) < 0 || static_cast<int32_t>(item.itemID) >= ListCount())
    return;
  const win::HBITMAP preview =
      GetPreview(ItemData(static_cast<int32_t>(item.itemID)), dc, item.rcItem);
  if (!preview) return;
  const win::RECT& rect = item.rcItem;
  const win::HDC memory = win::CreateCompatibleDC(dc);
  const win::HGDIOBJ old = win::SelectObject(memory, preview);
  win::BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, memory, 0, 0,
              win::SRCCOPY);
  // The preview stays in the cache, so it is taken out of the DC before the DC is deleted.
  win::SelectObject(memory, old);
  win::DeleteDC(memory);
  if (item.itemState & win::ODS_SELECTED) {
    const win::HBRUSH red = win::CreateSolidBrush(win::RGB(255, 0, 0));
    // The frame goes onto the target after the copy, which keeps the cached bitmap free of the
    // selection mark.
    win::FrameRect(
        dc, {rect.left + kSelectionInset, rect.top, rect.right - kSelectionInset, rect.bottom},
        red);
    win::DeleteObject(red);
  }
}

// The returned bitmap still belongs to the cache, so callers must not delete it.
win::HBITMAP CSymbolizationsCombo::GetPreview(LONG ruleId, win::HDC dc, const win::RECT& item) {
  if (const auto cached = previewCache_.find(ruleId); cached != previewCache_.end())
    return cached->second;
  if (!repClass_) return 0;
  // Width() is in twips: 3000 twips at 15 per pixel give a bitmap 200 pixels wide.
  const win::RECT whole{0, 0, Width() / win::TwipsPerPixelX(), item.bottom - item.top};
  // Made from dc rather than from the memory DC, which starts with a monochrome bitmap and would
  // yield another one.
  const win::HBITMAP bitmap = win::CreateCompatibleBitmap(dc, whole.right, whole.bottom);
  const win::HDC memory = win::CreateCompatibleDC(dc);
  const win::HGDIOBJ old = win::SelectObject(memory, bitmap);
  const win::HBRUSH white = win::CreateSolidBrush(win::RGB(255, 255, 255));
  win::FillRect(memory, whole, white);
  win::DeleteObject(white);
  com::ComPtr<IRepresentationRule> rule;
  if (const auto edited = editedRules_.find(ruleId); edited != editedRules_.end()) {
    rule = edited->second;
  } else {
    com::ComPtr<IRepresentationRules> rules;
    repClass_->Rules(rules.ReleaseAndGetAddressOf());
    if (rules) rules->Rule(ruleId, rule.ReleaseAndGetAddressOf());
  }
  win::SetTextColor(memory, win::RGB(0, 0, 0));
  win::SetBkMode(memory, win::TRANSPARENT);
  if (rule) {
    com::ComPtr<IFeatureClass> featureClass;
    repClass_->FeatureClass(featureClass.ReleaseAndGetAddressOf());
    int32_t shapeType = 0;
    if (featureClass) featureClass->ShapeType(&shapeType);
    renderer_.InitForPreview(rule.Get(), -1, shapeType);
    renderer_.DrawPreview(memory, &whole, 1.0, true);
    com::Bstr name;
    rule->Name(&name);
    const std::string shown = name.str().empty() ? RendulaText(kNoNameText) : name.str();
    win::DrawText(
        memory, shown + " [" + std::to_string(ruleId) + "]",
        {whole.left + kPreviewTextLeft, whole.top + kPreviewTextTop, whole.right, whole.bottom},
        win::DT_SINGLELINE);
  } else {
    win::DrawText(memory, RendulaText(kNoRuleText), whole,
                  win::DT_SINGLELINE | win::DT_CENTER | win::DT_VCENTER);
  }
  // A bitmap can be selected into one DC at a time, and DrawItem selects this one next.
  win::SelectObject(memory, old);
  win::DeleteDC(memory);
  previewCache_[ruleId] = bitmap;
  return bitmap;
}

}  // namespace representation
