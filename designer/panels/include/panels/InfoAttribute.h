// InfoAttribute: the property panel of an attribute of a diagram type or element type.
//
// One tab, General, whose rows follow the attribute's kind: the Definition section, Name, then
// Value (constant), Field Name (field, geometry, property set, query), Type (geometry), Format
// and one "Attribute<k>" row per "%s" of the format, at most five (formatted), Attribute Set,
// Function Name and one "Parameter Name<k>" row per parameter (function), Data Source and Query
// (query). Numbered rows are always the last rows of the grid. Another kind shows Definition
// and Name only. Labels, names and prefixes compare exactly (letter case counts).
//
// The panel keeps no copy of the attribute's data: the grid is the working copy, each Display
// reads the attribute again and Save writes the committed row back at once. Save reports its
// own failures; a failure of any other member reaches the caller (the toolkit's event dispatch
// shows it), what was done before it staying.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "grid/IInformationExt.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class ControlManager;
class IContainer;
class VXConst;

namespace testing {
class InfoAttributePeer;
}

class InfoAttribute final : public IInformation, public IInformationExt {
 public:
  // Sets the reserved field names.
  InfoAttribute();

  // Keeps the host and the attribute, sets the kind flags (a function attribute captions and
  // shows the host's Add and Delete buttons) and rebuilds the tabs, keeping the key of the
  // host's selected tab. No attribute keeps none, sets no flag and adds no tab.
  void Init(IContainer& container, com::ComPtr<IVxAttribute> attribute);

  // Writes the grid's selected row into the attribute. A broken rule shows a "Try again"
  // warning and writes nothing; any other failure ends it with one box of its description
  // titled "Unable to update (InfoAttribute.Save)", what was written before staying.
  void Save() override;
  void Display() override;
  // No editor where the policy refuses the row; else the editor of the row for the attribute's
  // kind, its list filled, with its "..." or colour button; else the controller's.
  ui::Control* SetEdtControl(int32_t rowSel) override;
  ui::Control* GetEdtControl(int32_t rowSel) override;
  // The dialog of the row: the identifier editor (field), the data source dialog or the query
  // editor (query), the property-set editor (property set but the point list); then the host
  // refreshes its tree.
  void ClickOnExtBtn(int32_t rowSel) override;
  std::string InfoName() override { return "InfoAttribute"; }
  // General alone, when the policy shows it, selected whatever the key; no tab without an
  // attribute.
  void InitTab(const std::string& key = {}) override;

  // IInformationExt: the parameters of a function attribute. Add appends an empty, numbered
  // parameter row to the grid alone (a name committed in it makes it a parameter); Delete
  // empties the current row's cell and saves it, asking nothing.
  void ClickOnAdd() override;
  void ClickOnDelete() override;
  void ClickOnEdit() override {}
  void ClickOnFlag() override {}
  void ClickOnUp() override {}
  void ClickOnDown() override {}
  void ItemClickOnListView(ui::ListItem&) override {}

 private:
  friend class testing::InfoAttributePeer;

  bool IsRowVisible(const std::string& label);
  bool IsRowEditable(const std::string& label);
  // Non-overlapping "%s" from left to right ("%%s" counts one, "%S" none).
  static int16_t CountFormatPlaceholders(const std::string& text);
  // A backslash before every "#" that has none before it.
  static std::string EscapeHashSigns(const std::string& text);
  // The attribute of that name on the type or on its nearest ancestor; null when none.
  static com::ComPtr<IVxAttribute> FindInheritedAttribute(const std::string& name,
                                                          IVxObjectType* objectType);

  // Display's table: the label rows of the attribute's kind after the Definition section, in
  // order, each with how its value is read.
  struct Row;
  std::vector<Row> RowTable();
  std::string FieldNamesText();
  std::string GeometryTypeText();
  // Whether the owner is a Link element type (a diagram type is none).
  bool OwnerIsLink();

  // SetEdtControl's table by kind and row; null when it gives the row no editor.
  ui::Control* PlaceOwnEditor(int32_t row, const std::string& label);
  // The plain text box with the colour button showing the cell's colour.
  ui::Control* PlaceViewColorEditor(int32_t row);
  // The cell of the row of that label, "" without such a row.
  std::string CellOf(const std::string& label);
  void EditPropertySet();

  // Save's parts, each for the committed row r (failures reach Save).
  void SaveRow(int32_t r);
  void SaveValue(int32_t r);
  void SaveFieldNames(int32_t r);
  void SaveFormatted(int32_t r);
  void SaveFormattedParameters(int32_t r, int32_t firstParameterRow);
  void SaveFunction(int32_t r);
  void SaveGeometry(int32_t r);
  void SaveQuery(int32_t r);
  // The "Try again" warning of a broken rule.
  void ShowTryAgain(const std::string& text);

  ControlManager& Cm() const;
  const VXConst& Labels() const;
  // The key of the host's selected tab, "" when none is selected.
  std::string SelectedTabKey() const;

  com::ComPtr<IVxAttribute> m_Attribute;
  IContainer* m_Container = nullptr;
  bool m_IsFunction = false;
  bool m_IsField = false;
  bool m_IsQuery = false;
  bool m_IsConstant = false;
  bool m_IsFormatted = false;
  bool m_IsGeometry = false;
  bool m_IsPropertySet = false;
  bool m_IsPointList = false;
  // The reserved pseudo-fields, as the grid shows them and as the model stores them.
  std::string m_ShownDiagramTypeField;
  std::string m_ShownDiagramNameField;
  std::string m_StoredDiagramTypeField;
  std::string m_StoredDiagramNameField;
};

}  // namespace designer
