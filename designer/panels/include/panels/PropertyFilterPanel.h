// PropertyFilterPanel: what the two filter panels share, InfoBoundedFilter for a filter of a
// bounded property and InfoDiscreteFilter for one of a discrete property; their few differences
// (the value rows, the order of the frame line rows, the check and the add-model dialog's
// member) come as the twin's data. Their host is the filter effects window.
//
// Tabs: General, Effects, Frame (not for a link or sub-link element type), Others, All (where
// the policy shows it), Sub Symbols (when the filter's symbol, or failing that its element
// type's, has sub symbols, or an effect names one), Pattern Model (while the filter has any) and
// Synthesis, the filter's sub-symbol effects. Each Display rebuilds the grid of the selected
// tab; the panel keeps nothing but its host and its filter.
//
// A sub symbol outside the listed symbol is listed through a marker: the sub-symbol effect 1013
// with the 16-bit value 2. Adding a sub symbol or changing the symbol writes markers;
// EraseSubsymbol, when the window closes, removes them all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Variant.h"
#include "grid/GraphicParameterCode.h"
#include "grid/IInformation.h"
#include "grid/IInformationExt.h"
#include "grid/IInformationSymbol.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class ControlManager;
class IContainer;
class VXConst;

class PropertyFilterPanel : public IInformation, public IInformationExt, public IInformationSymbol {
 public:
  // Removes every sub-symbol marker of the filter; a link's or sub-link's filter keeps them, and
  // without a filter there is none.
  void EraseSubsymbol();

  // Writes the grid's selected row into the filter, then previews and redraws; a refused value
  // shows under "Try again" and ends the save, a failure under "Unable to update".
  void Save() override;
  void Display() override;
  // The Sub Symbols tab's row buttons, the Synthesis tab's colour swatch, the Unicode text box
  // for the name and value rows, else the controller's editor for the label.
  ui::Control* SetEdtControl(int32_t row) override;
  ui::Control* GetEdtControl(int32_t row) override;
  // The font dialog on Text Font; the sub-symbol effect window on a sub symbol.
  void ClickOnExtBtn(int32_t row) override;
  std::string InfoName() override { return "InfoPropertyFilter"; }
  // Rebuilds the tabs, previews the filter, redraws the open diagrams, captions the list
  // buttons and selects the tab keyed `keyString`, else the first.
  void InitTab(const std::string& keyString = {}) override;

  // A link's or sub-link's filter: the add-model dialog; any other: a sub symbol chosen in the
  // symbol browser. Then the tabs are rebuilt and the project marked modified.
  void ClickOnAdd() override;
  void ClickOnEdit() override {}
  // Removes the selected sub symbol's effects or the selected pattern model, without asking.
  void ClickOnDelete() override;
  void ClickOnFlag() override {}
  void ClickOnUp() override {}
  void ClickOnDown() override {}
  // The filter effects window has no list view.
  void ItemClickOnListView(ui::ListItem&) override {}

  // The filter's symbol (1021), else its element type's, else "".
  std::string SymbolName() override;
  // The filter's font (1011), else its element type's, else the project's.
  int16_t FontNumber() override;

 protected:
  // What tells the twins apart.
  struct Twin {
    // The class name, as the failure box of Save names it.
    const char* className;
    // A bounded filter (lower and upper value), else a discrete one (one value).
    bool bounded;
  };

  explicit PropertyFilterPanel(Twin twin) : twin_(twin) {}

  // Keeps the host and the filter and rebuilds the tabs on the key the host's tab strip has
  // selected. Never displays by itself: selecting a tab makes the controller call Display.
  void InitFilter(IContainer& container, com::ComPtr<IVxFilter> filter);

 private:
  bool IsRowVisible(const std::string& label);
  bool IsRowEditable(const std::string& label);
  // Whether a filter without a symbol of its own gets the Sub Symbols tab.
  bool HasSubSymbols(IVxProperty* property);

  // Whether the filter's own symbol, else its element type's, lists sub symbols for the tab.
  bool SubSymbolTabApplies();
  // The own sub symbols the Sub Symbols tab lists first: the sub symbols of the filter's symbol
  // (none when the project lacks it), else those of its element type's symbol when there are
  // any; null for none.
  com::ComPtr<IVxSubSymbolList> BaseSubSymbols();
  // The preview of the filter's label with its (lower) value, then every open diagram redrawn.
  void ShowPreview();

  // Display's parts.
  void DisplayLabelRows(const std::string& key, bool link, int32_t& rowCount);
  void DisplayValues(const std::string& key, bool link);
  int32_t DisplaySynthesisGrid();
  int32_t DisplaySubSymbols();
  int32_t DisplayPatternModels();
  void DisplaySynthesisValues();

  // Save's rows that do more than store a value; false: refused, Save ends.
  bool SaveName(int32_t row);
  bool SaveValue(int32_t row, const std::string& label);
  void SaveSymbolName(int32_t row);
  // Brings the sub-symbol effects in line with the sub symbols of the (new) symbol.
  void AlignSubSymbolEffects(const std::string& symbolName);
  // The conflict text of a refusal in 11618 "Invalid value: '#1'" under "Try again".
  void RefuseValue(const std::string& conflict);
  // Runs the twin's check for the property of the filter effects window.
  bool CheckFilter(const std::string& name, const std::string& lower, const std::string& upper,
                   std::string& conflict);

  // The filter's sub-symbol effects as they are now (none without a list), so that removing
  // while walking them visits each once.
  struct SubSymbolEntry {
    std::string name;
    LONG code = 0;
    com::Variant value;
  };
  std::vector<SubSymbolEntry> SubSymbolEntries() const;
  // The names of a symbol's sub symbols, in order.
  static std::vector<std::string> SubSymbolNames(IVxSubSymbolList& subSymbols);

  // The marker's code (1013, TextPrecision elsewhere).
  static constexpr auto kMarkerCode = static_cast<LONG>(GraphicParameterCode::TextPrecision);
  // Lists the sub symbol through its marker, the 16-bit value 2.
  void MarkSubSymbol(const std::string& name);

  // The sub-symbol effect window on the sub symbol of the grid's selected row.
  void EditSubSymbol(int32_t row);

  // The host's controller, its labels and the selected tab's key ("" for none).
  ControlManager& Cm() const;
  const VXConst& Labels() const;
  std::string SelectedTabKey() const;
  IVxFilter& Filter() const;
  IVxProject& Project() const;
  com::ComPtr<IVxProperty> OwningProperty() const;
  com::ComPtr<IVxElementType> OwningElementType() const;
  // The kind of the filter's element type; a link is one of kind 2004 or 1999.
  LONG ElementKind() const;
  bool ForLink() const;

  const Twin twin_;
  IContainer* m_container = nullptr;
  com::ComPtr<IVxFilter> m_filter;
};

}  // namespace designer
