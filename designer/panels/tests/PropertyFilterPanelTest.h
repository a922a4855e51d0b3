// PropertyFilterPanelTest: a filter panel shown in the project editor's test host, as the filter
// effects window shows it: the window's property set, the panel made the controller's Info and
// initialized with the filter. The filters belong to the property "Diameter" of the element
// type "Pipes"; the policy hides "All" unless a test shows it.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "InfoPropertyTest.h"
#include "panels/InfoBoundedFilter.h"
#include "panels/InfoDiscreteFilter.h"
#include "panels/PropertyFilterPanel.h"
#include "panels/frmVXFilterEffect.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/Application.h"
#include "ui/CommandButton.h"

namespace designer::testing {

class PropertyFilterPanelTest : public InfoPropertyTest {
 protected:
  // "Pipes" of `elementKind` with the bounded (or discrete) property "Diameter" of value type
  // `valueType` (1 Integer, 2 Double, 3 String).
  com::ComPtr<IVxProperty> Diameter(LONG elementKind = kVxNode, bool bounded = true,
                                    LONG valueType = 2) {
    pipes = ElementType("Pipes", elementKind);
    com::ComPtr<IVxProperty> made;
    EXPECT_EQ(S_OK,
              pipes->CreateProperty("Diameter", bounded ? kVxBoundedProperty : kVxDiscreteProperty,
                                    valueType, 0, made.ReleaseAndGetAddressOf()));
    return made;
  }
  // A library symbol with its sub symbols.
  com::ComPtr<IVxLibrarySymbol> Symbol(const std::string& name,
                                       std::initializer_list<const char*> subSymbols = {}) {
    com::ComPtr<IVxLibrarySymbol> symbol;
    EXPECT_EQ(S_OK, edit->CreateSymbol(name, symbol.ReleaseAndGetAddressOf()));
    for (const char* sub : subSymbols) EXPECT_EQ(S_OK, symbol->CreateSubSymbol(sub, nullptr));
    return symbol;
  }
  com::ComPtr<IVxPatternModel> PatternModel(const std::string& name) {
    com::ComPtr<IVxPatternModel> model;
    EXPECT_EQ(S_OK, edit->CreatePatternModel(name, kVxSymbolPatternModel, "",
                                             model.ReleaseAndGetAddressOf()));
    return model;
  }

  // Shows the filter in the panel of its property's kind, as the filter effects window does.
  void ShowFilter(const com::ComPtr<IVxFilter>& filter) {
    com::ComPtr<IVxProperty> property;
    ASSERT_EQ(S_OK, filter->Property(property.ReleaseAndGetAddressOf()));
    ui::App().DefaultInstance<frmVXFilterEffect>().SetPropertyF(property);
    if (auto bounded = filter.As<IVxBoundedFilter>()) {
      shown = boundedPanel;
      host->CtrlManager()->SetInfo(boundedPanel);
      boundedPanel->Init(*host, bounded);
    } else {
      shown = discretePanel;
      host->CtrlManager()->SetInfo(discretePanel);
      discretePanel->Init(*host, filter.As<IVxDiscreteFilter>());
    }
  }

  // The filter's effect, or "(unset)".
  static com::Variant FilterEffect(IVxFilter* filter, LONG code) {
    VARIANT_BOOL isSet = VARIANT_FALSE;
    EXPECT_EQ(S_OK, filter->IsEffectSet(code, &isSet));
    if (isSet != VARIANT_TRUE) return com::Variant("(unset)");
    com::Variant value;
    EXPECT_EQ(S_OK, filter->GetEffect(code, &value));
    return value;
  }
  static std::string FilterName(IVxFilter* filter) {
    com::Bstr name;
    EXPECT_EQ(S_OK, filter->Name(&name));
    return name.str();
  }
  // Each sub-symbol effect as "name code=value", in list order; the marker's value 2 shows as
  // "2s" when 16-bit.
  static std::vector<std::string> SubSymbolEntries(IVxFilter* filter) {
    com::ComPtr<IVxSubSymbolEffectList> effects;
    EXPECT_EQ(S_OK, filter->SubSymbolEffects(effects.ReleaseAndGetAddressOf()));
    LONG count = 0;
    EXPECT_EQ(S_OK, effects->Count(&count));
    std::vector<std::string> entries;
    for (LONG i = 1; i <= count; ++i) {
      com::ComPtr<IVxSubSymbolEffect> effect;
      EXPECT_EQ(S_OK, effects->Item(i, effect.ReleaseAndGetAddressOf()));
      com::Bstr name;
      LONG code = 0;
      com::Variant value;
      effect->SubSymbolName(&name);
      effect->Code(&code);
      effect->Value(&value);
      entries.push_back(name.str() + " " + std::to_string(code) + "=" + com::ToText(value) +
                        (value.vt == VT_I2 ? "s" : ""));
    }
    return entries;
  }
  static void SetSubEffect(IVxFilter* filter, const char* subSymbol, LONG code,
                           const com::Variant& value) {
    ASSERT_EQ(S_OK, filter->SetSubSymbolEffect(subSymbol, code, value));
  }
  static void AddMarker(IVxFilter* filter, const char* subSymbol) {
    SetSubEffect(filter, subSymbol, 1013, com::Variant(int16_t{2}));
  }

  com::ComPtr<IVxElementType> pipes;
  std::shared_ptr<InfoBoundedFilter> boundedPanel = std::make_shared<InfoBoundedFilter>();
  std::shared_ptr<InfoDiscreteFilter> discretePanel = std::make_shared<InfoDiscreteFilter>();
  std::shared_ptr<PropertyFilterPanel> shown;
};

}  // namespace designer::testing
