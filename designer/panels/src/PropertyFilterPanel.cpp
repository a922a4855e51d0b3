// PropertyFilterPanel: the panel's face to its host: initialization, tabs, list button captions,
// the preview, the symbol the browser and editor work on, and the markers' removal.
#include "panels/PropertyFilterPanel.h"

#include <string>
#include <vector>

#include "OpenDiagrams.h"
#include "PanelCalls.h"
#include "PanelFonts.h"
#include "PanelTabs.h"
#include "com/Variant.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsEffects.h"
#include "schematic/UserInterfaces.h"
#include "ui/CommandButton.h"
#include "ui/TabStrip.h"

namespace designer {
namespace {

constexpr auto kFilterSymbolCode = static_cast<LONG>(GraphicParameterCode::SymbolName);
constexpr auto kFilterFontCode = static_cast<LONG>(GraphicParameterCode::TextFont);

// A missing list raises error 91 here instead of counting as 0.
LONG FilterPanelCountOf(IVxSubSymbolList* list) {
  return panels::CountOf(panels::Present(list));
}

}  // namespace

// Host and filter are stored before InitTab runs, because SelectedTabKey reaches the strip through
// the host and the tab conditions read the filter. The host is kept by address only, so it must
// outlive the panel's use of it. The tab selected before stays selected when the new filter shows
// it too.
void PropertyFilterPanel::InitFilter(IContainer& container, com::ComPtr<IVxFilter> filter) {
  m_container = &container;
  m_filter = std::move(filter);
  // An empty strip (no panel before) gives the empty key: the first tab.
  InitTab(SelectedTabKey());
}

// Without a filter the strip is left empty, and preview and captions stay as they were. Otherwise
// the selection comes last, so that tabs, preview and captions are in place when the tab is
// displayed.
void PropertyFilterPanel::InitTab(const std::string& keyString) {
  ControlManager& cm = Cm();
  ui::TabStrip& tabStrip = panels::Present(cm.TabStrip());
  ui::Tabs& tabs = tabStrip.TabList();
  tabs.Clear();
  if (!m_filter) return;

  const VXConst& labels = Labels();
  const bool link = ForLink();
  int32_t index = 1;
  // The condition is asked only of a tab the policy shows.
  auto append = [&](const std::string& label, auto applies) {
    // Positions count only the tabs added: for a link whose other tabs are visible, Frame is
    // skipped and Others takes position 3.
    if (IsRowVisible(label) && applies()) tabs.Add(index++, label, label);
  };
  auto always = [] { return true; };
  append(labels.General(), always);
  append(labels.Effects(), always);
  append(labels.Frame(), [link] { return !link; });
  append(labels.Others(), always);
  append(labels.All(), always);
  append(labels.SubElement(), [this] { return SubSymbolTabApplies(); });
  // One pattern model is enough to show the tab. A null list raises error 91 rather than hiding
  // it.
  append(labels.PatternModel(), [this] {
    com::ComPtr<IVxPatternModelList> models;
    com::ThrowIfFailed(Filter().PatternModels(models.ReleaseAndGetAddressOf()));
    return panels::CountOf(panels::Present(models.Get())) > 0;
  });
  append(labels.Synthesis(), always);

  ShowPreview();

  // The host may lack either button. The same two buttons speak of pattern models for a link and
  // of sub symbols for other kinds.
  if (ui::CommandButton* add = m_container->BtnAdd())
    add->SetCaption(link ? labels.AddPatternModel() : labels.AddSubSymbol());
  if (ui::CommandButton* remove = m_container->BtnDelete())
    remove->SetCaption(link ? labels.DeletePatternModel() : labels.DeleteSubSymbol());

  // Selecting raises the strip's Click, which displays the tab. The key is looked up rather
  // than tried, so a failing Display is not taken for a missing tab.
  if (ui::Tab* keyed = tabs.Find(keyString)) {
    tabStrip.SetSelectedItem(*keyed);
  } else if (!tabs.Empty()) {
    // Reached when the wanted key has no tab here, for example Frame after moving to a link's
    // filter, or the empty key of the first use.
    tabStrip.SelectIndex(1);
  }
}

// Three cases decide. With no symbol set on the filter, HasSubSymbols looks at the element type
// and the filter's entries. With a symbol the project finds, that symbol's own sub symbols count.
// With a name the project answers no symbol for, the element type's sub symbols count.
bool PropertyFilterPanel::SubSymbolTabApplies() {
  auto symbolName = panels::EffectIfSet(Filter(), kFilterSymbolCode);
  if (!symbolName) return HasSubSymbols(OwningProperty().Get());
  com::ComPtr<IVxLibrarySymbol> symbol;
  com::ThrowIfFailed(
      Project().GetSymbol(com::ToText(*symbolName), symbol.ReleaseAndGetAddressOf()));
  if (symbol) return FilterPanelCountOf(VexloUtils::GetSymbol(symbol.Get()).Get()) > 0;
  auto typeSubSymbols = VexloUtils::GetElementTypeSymbol(OwningElementType().Get(), &Project());
  return FilterPanelCountOf(typeSubSymbols.Get()) > 0;
}

// Link kinds answer no before any list is read. For other kinds the element type's sub symbols are
// enough; failing those, one named entry among the filter's sub symbol effects is, so effects
// already stored still bring up the tab.
bool PropertyFilterPanel::HasSubSymbols(IVxProperty* property) {
  com::ComPtr<IVxElementType> elementType;
  com::ThrowIfFailed(panels::Present(property).ElementType(elementType.ReleaseAndGetAddressOf()));
  LONG kind = 0;
  com::ThrowIfFailed(panels::Present(elementType.Get()).Kind(&kind));
  if (kind == kVxSubLink || kind == kVxLink) return false;
  auto typeSubSymbols = VexloUtils::GetElementTypeSymbol(elementType.Get(), &Project());
  if (FilterPanelCountOf(typeSubSymbols.Get()) > 0) return true;
  for (const SubSymbolEntry& entry : SubSymbolEntries()) {
    if (!entry.name.empty()) return true;
  }
  return false;
}

// Null means there is no base list. A set symbol name that the project does not find gives null
// here, without the fallback to the element type that SubSymbolTabApplies makes. An empty element
// type list also becomes null, while a found symbol's list is returned as it is, even if empty.
com::ComPtr<IVxSubSymbolList> PropertyFilterPanel::BaseSubSymbols() {
  if (auto symbolName = panels::EffectIfSet(Filter(), kFilterSymbolCode)) {
    com::ComPtr<IVxLibrarySymbol> symbol;
    com::ThrowIfFailed(
        Project().GetSymbol(com::ToText(*symbolName), symbol.ReleaseAndGetAddressOf()));
    return symbol ? VexloUtils::GetSymbol(symbol.Get()) : nullptr;
  }
  auto typeSubSymbols = VexloUtils::GetElementTypeSymbol(OwningElementType().Get(), &Project());
  return FilterPanelCountOf(typeSubSymbols.Get()) > 0 ? typeSubSymbols : nullptr;
}

// Besides showing the label, this redraws the project's open diagrams, so InitTab causes a redraw
// too. A bounded filter is previewed with its lower value.
void PropertyFilterPanel::ShowPreview() {
  ControlManager& cm = Cm();
  com::ComPtr<IVxProperty> property = OwningProperty();
  com::ComPtr<IVxElementType> elementType = OwningElementType();
  const auto valueCode = static_cast<LONG>(twin_.bounded ? GraphicParameterCode::LowerValue
                                                         : GraphicParameterCode::FilterValue);
  // Read without asking whether it is set: the model answers empty then.
  com::Variant value;
  com::ThrowIfFailed(Filter().GetEffect(valueCode, &value));
  com::ThrowIfFailed(panels::Present(cm.VxPreview().Get())
                         .ShowPropertyLabel(panels::NameOf(*elementType.Get()),
                                            panels::NameOf(*property.Get()), com::ToText(value)));
  panels::RedrawOpenDiagrams(Project());
}

// The filter's own symbol wins over the element type's as soon as it is set, even if its text is
// empty.
std::string PropertyFilterPanel::SymbolName() {
  if (auto own = panels::EffectIfSet(Filter(), kFilterSymbolCode)) return com::ToText(*own);
  if (auto typeSymbol = panels::EffectIfSet(*OwningElementType().Get(), kFilterSymbolCode))
    return com::ToText(*typeSymbol);
  return {};
}

// Falls back in three steps: with font 5 on the filter, 3 on the element type and 1 on the project
// the answer is 5; without the filter's it is 3, and without both it is 1.
int16_t PropertyFilterPanel::FontNumber() {
  if (auto own = panels::EffectIfSet(Filter(), kFilterFontCode)) return com::ToInt16(*own);
  return panels::FontNumberOf(*OwningElementType().Get(), Project());
}

void PropertyFilterPanel::EraseSubsymbol() {
  if (!m_filter || ForLink()) return;
  // The entries are a copy, so removing effects does not shift the positions being walked. Effects
  // of the same sub symbol under other codes stay.
  for (const SubSymbolEntry& entry : SubSymbolEntries()) {
    if (entry.code == kMarkerCode)
      com::ThrowIfFailed(Filter().RemoveSubSymbolEffect(com::Bstr(entry.name), kMarkerCode));
  }
}

std::vector<PropertyFilterPanel::SubSymbolEntry> PropertyFilterPanel::SubSymbolEntries() const {
  com::ComPtr<IVxSubSymbolEffectList> effects;
  com::ThrowIfFailed(Filter().SubSymbolEffects(effects.ReleaseAndGetAddressOf()));
  std::vector<SubSymbolEntry> entries;
  // No list means no entries, but a null item inside a list raises error 91.
  if (!effects) return entries;
  const LONG count = panels::CountOf(*effects.Get());
  for (LONG index = 1; index <= count; ++index) {
    com::ComPtr<IVxSubSymbolEffect> effect;
    com::ThrowIfFailed(effects->Item(index, effect.ReleaseAndGetAddressOf()));
    IVxSubSymbolEffect& shown = panels::Present(effect.Get());
    SubSymbolEntry& entry = entries.emplace_back();
    entry.name = panels::TextOf(shown, &IVxSubSymbolEffect::SubSymbolName);
    com::ThrowIfFailed(shown.Code(&entry.code));
    com::ThrowIfFailed(shown.Value(&entry.value));
  }
  return entries;
}

std::vector<std::string> PropertyFilterPanel::SubSymbolNames(IVxSubSymbolList& subSymbols) {
  std::vector<std::string> names;
  const LONG count = panels::CountOf(subSymbols);
  for (LONG index = 1; index <= count; ++index) {
    com::ComPtr<IVxLibrarySymbol> subSymbol;
    com::ThrowIfFailed(subSymbols.Item(index, subSymbol.ReleaseAndGetAddressOf()));
    names.push_back(panels::NameOf(panels::Present(subSymbol.Get())));
  }
  return names;
}

// The mark is stored under the code EraseSubsymbol looks for, so that call removes it again.
void PropertyFilterPanel::MarkSubSymbol(const std::string& name) {
  com::ThrowIfFailed(
      Filter().SetSubSymbolEffect(com::Bstr(name), kMarkerCode, com::Variant(int16_t{2})));
}

ui::Control* PropertyFilterPanel::GetEdtControl(int32_t row) {
  return Cm().GetEdtControl(row);
}

bool PropertyFilterPanel::IsRowVisible(const std::string& label) {
  return Cm().IsVisible(InfoName(), label);
}

bool PropertyFilterPanel::IsRowEditable(const std::string& label) {
  return Cm().IsEditable(InfoName(), label);
}

// The controller is asked of the host on each call and not cached; without a host this raises
// error 91.
ControlManager& PropertyFilterPanel::Cm() const {
  return panels::ControllerOf(m_container);
}

const VXConst& PropertyFilterPanel::Labels() const {
  return panels::Present(Cm().Dictionary().get());
}

std::string PropertyFilterPanel::SelectedTabKey() const {
  return panels::SelectedTabKey(Cm());
}

IVxFilter& PropertyFilterPanel::Filter() const {
  return panels::Present(m_filter.Get());
}

IVxProject& PropertyFilterPanel::Project() const {
  return panels::Present(Cm().VxProject().Get());
}

com::ComPtr<IVxProperty> PropertyFilterPanel::OwningProperty() const {
  com::ComPtr<IVxProperty> property;
  com::ThrowIfFailed(Filter().Property(property.ReleaseAndGetAddressOf()));
  // Called only for its error 91 on null, which lets callers dereference the returned pointer
  // unchecked. OwningElementType does the same.
  panels::Present(property.Get());
  return property;
}

com::ComPtr<IVxElementType> PropertyFilterPanel::OwningElementType() const {
  com::ComPtr<IVxElementType> elementType;
  com::ThrowIfFailed(OwningProperty()->ElementType(elementType.ReleaseAndGetAddressOf()));
  panels::Present(elementType.Get());
  return elementType;
}

LONG PropertyFilterPanel::ElementKind() const {
  LONG kind = 0;
  com::ThrowIfFailed(OwningElementType()->Kind(&kind));
  return kind;
}

// Each call walks from the filter to its property, element type and kind, so it raises error 91
// without a filter. That is why EraseSubsymbol tests the filter first.
bool PropertyFilterPanel::ForLink() const {
  const LONG kind = ElementKind();
  return kind == kVxLink || kind == kVxSubLink;
}

}  // namespace designer
