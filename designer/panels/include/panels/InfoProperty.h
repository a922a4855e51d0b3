// InfoProperty: the property panel of the project editor: one property of an element type, the
// value diagrams show as a text label of the element, with the label's text effects and
// placement and, for bounded and discrete properties, the list of its filters.
//
// Tabs by property kind: a direct property (2064) has General only; the other kinds General,
// Effects and Others, and Filters while a bounded (2061) or discrete (2060) property has
// filters; every kind All where the application's policy shows it. Each Display rebuilds the
// grid for the selected tab: a label pass appends the rows the tab, the kinds and the policy
// allow, a value pass finds each row again by its label and writes its value. The panel keeps
// no display state: the selected tab lives in the host's tab strip.
//
// The symbol preview shows the property's label with a sample value: "test" for a textual
// property, the value of the selected filter (or "0") for a bounded or discrete one; a direct
// property hides the preview. Every preview redraws each open diagram once.
//
// Editing: Save writes the committed row of the selected tab back into the property (the All
// tab reaches every group); a new graphic effect re-creates a direct property. "..." on a filter
// row opens the filter effects window, the host's Add and Delete buttons add and remove filters.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "grid/IInformationExt.h"
#include "schematic/PropertyInterfaces.h"

namespace designer {

class ControlManager;
class IContainer;
class VXConst;

namespace testing {
class InfoPropertyPeer;
}

class InfoProperty final : public IInformation, public IInformationExt {
 public:
  // Keeps the host and the property and rebuilds the tabs, keeping the tab of the label the
  // host's tab strip had selected when this property offers it. Never displays by itself:
  // selecting a tab makes the grid controller call Display.
  void Init(IContainer& container, com::ComPtr<IVxProperty> property);

  // Writes the grid's selected row; a failure shows in a warning box and stops the row.
  void Save() override;
  void Display() override;
  // No editor while the grid is hidden or where the policy refuses the row; the panel's own
  // lists for Graphic Effect, Attribute Name and Label Display Mode, "..." on every filter row,
  // else the controller's editor for the label.
  ui::Control* SetEdtControl(int32_t rowSel) override;
  ui::Control* GetEdtControl(int32_t rowSel) override;
  // The font dialog on Text Font, the filter effects window on a filter row; then the host
  // rebuilds its tree.
  void ClickOnExtBtn(int32_t rowSel) override;
  std::string InfoName() override { return "InfoProperty"; }
  void InitTab(const std::string& keyString = {}) override;

  // The add-filter dialog, then the tabs rebuilt with Filters selected when there are any.
  void ClickOnAdd() override;
  void ClickOnEdit() override {}
  // Removes the filter of the selected row without asking.
  void ClickOnDelete() override;
  void ClickOnFlag() override {}
  void ClickOnUp() override {}
  void ClickOnDown() override {}
  void ItemClickOnListView(ui::ListItem&) override {}

 private:
  friend class testing::InfoPropertyPeer;

  bool IsRowVisible(const std::string& label);
  bool IsRowEditable(const std::string& label);
  // The number of filters of a discrete or bounded property, 0 for any other kind; a count
  // above 32,767 is an overflow.
  int16_t FilterCount(IVxProperty* property) const;
  // Shows the property's label in the host's symbol preview and redraws every open diagram.
  void ShowPreview();
  // Lays the grid out for the filter list: a bold fixed header row and a bold fixed Number
  // column, every cell left-aligned and empty.
  void LayoutFilterGrid(int32_t rows, int32_t columns, int32_t fixedColumns, int32_t fixedRows);

  // The Filters tab: one row per filter under the header row.
  void DisplayFilters();
  // The filter effects window on the filter of a row of the Filters tab, then that row
  // current and on top again.
  void EditFilterOfRow(int32_t row);

  // The rows of the General group that do more than store a value. Those returning false
  // refused the value with a warning: Save ends there.
  void SaveGraphicEffect(int32_t row);
  bool SaveName(int32_t row);
  bool SaveFlagModel(int32_t row);
  void SaveAttributeName(int32_t row);
  // The host rebuilds its tree and selects the property again by its tree text.
  void RefreshTree();

  // The filters of a discrete or bounded property, null for any other kind.
  static com::ComPtr<IVxFilterList> FiltersOf(IVxProperty& property);
  // The key of the host tab strip's selected tab, "" when none is selected.
  std::string SelectedTabKey() const;
  // The host's grid controller and its labels; error 91 without a host.
  ControlManager& Cm() const;
  const VXConst& Labels() const;
  // The property's kind, its element type and that type's kind.
  LONG PropertyKind() const;
  com::ComPtr<IVxElementType> PropertyElementType() const;
  LONG ElementTypeKind() const;

  IContainer* m_container = nullptr;
  com::ComPtr<IVxProperty> m_property;
  int16_t m_selectedFilter = 1;
};

}  // namespace designer
