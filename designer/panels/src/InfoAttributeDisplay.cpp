// InfoAttribute: Display, the General tab's rows of the attribute's kind as one table, visited
// by the label pass and again by the value pass.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PanelCalls.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "panels/InfoAttribute.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/HFlexGrid.h"
#include "ui/TabStrip.h"

namespace designer {

// One label row: its label, whether it is numbered (added whatever the policy says) and how
// its value is read.
struct InfoAttribute::Row {
  std::string label;
  bool numbered = false;
  // Called in Display's second pass, and then just for a row whose label made it into the grid, so
  // a row the policy hides never has its value read.
  std::function<std::string()> value;
};

namespace {

// A formatted attribute shows no more parameter rows than this.
constexpr int16_t kShownFormatParameters = 5;

// The stored field text of a property-set attribute as shown: without "Feature_" and then
// without "USE_DOMAIN_CODE_NAMES"; a text not beginning with "Feature_" whole.
std::string ShownPropertySetField(std::string text) {
  static const std::string feature = "Feature_";
  static const std::string domainCodeNames = "USE_DOMAIN_CODE_NAMES";
  // Both prefixes must stand at the very start and in this order: "Feature_Pipe" shows as "Pipe",
  // while "USE_DOMAIN_CODE_NAMES" without "Feature_" before it stays as it is.
  if (text.compare(0, feature.size(), feature) != 0) return text;
  text.erase(0, feature.size());
  // Tested on the text already shortened, so "Feature_USE_DOMAIN_CODE_NAMESPipe" also ends up as
  // "Pipe".
  if (text.compare(0, domainCodeNames.size(), domainCodeNames) == 0)
    text.erase(0, domainCodeNames.size());
  return text;
}

}  // namespace

// Lays the grid out in two passes over the same table: the first writes labels and settles which
// rows exist, the second finds each row again by its label and fills in the value. SaveFormatted
// and SaveQuery call it too after storing a new text, so it must read everything from the
// attribute and not rely on what the grid held before.
void InfoAttribute::Display() {
  // Before the first Init there is no host whose editors could show.
  if (!m_Container) return;
  ControlManager& cm = Cm();
  // Comes before the attribute test, so a panel without an attribute ends up hidden and not
  // showing the previous one.
  cm.HideInformation();
  if (!m_Attribute) return;
  cm.ResetGrid(false, 2, 1, 0);
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  const VXConst& labels = Labels();

  // Stays empty when another tab is selected or the policy hides the Definition row; the grid then
  // gets zero rows and the value pass has nothing to do.
  std::vector<Row> table;
  int32_t rows = 0;
  if (SelectedTabKey() == labels.General() && IsRowVisible(labels.Definition())) {
    table = RowTable();
    // The heading row has no entry in the table, so the value pass leaves its second cell alone.
    grid.SetTextMatrix(rows, 0, labels.Definition());
    cm.SetSectionRow(rows);
    ++rows;
    for (const Row& row : table) {
      // A skipped row does not advance the counter, so the visible rows follow each other without
      // gaps and a row's index depends on the policy. Other methods therefore look rows up by
      // label and keep no fixed numbers.
      if (!row.numbered && !IsRowVisible(row.label)) continue;
      grid.SetTextMatrix(rows, 0, row.label);
      ++rows;
    }
  }
  // The row count must match the labels written exactly, because SaveFormatted locates the
  // parameter rows by counting back from the last row.
  grid.SetRows(rows);
  {
    // The inner block ends the guard's life right after the column move, before the value pass
    // starts.
    ControlManager::QuietCells quiet(cm);
    grid.SetCol(1);
  }
  for (const Row& row : table) {
    // A negative index means the label was left out by the policy, so its value is skipped.
    const int32_t found = cm.GetRow(row.label);
    if (found >= 0) grid.SetTextMatrix(found, 1, row.value());
  }

  panels::Present(cm.TabStrip()).SetVisible(true);
  grid.SetVisible(true);
  panels::Present(m_Container).Resize();
}

// Builds the rows for the attribute's kind: Name first, then those of the first kind flag that is
// set, or Name alone when none is. The value functions run only after this method has returned, so
// local strings and interface pointers they need are captured by copy.
std::vector<InfoAttribute::Row> InfoAttribute::RowTable() {
  const VXConst& labels = Labels();
  IVxAttribute& attribute = *m_Attribute.Get();
  std::vector<Row> table;
  // `count` numbered rows "<label><k>", the k-th showing the k-th name (empty without one).
  auto addNumbered = [&](const std::string& label, int32_t count,
                         const std::vector<std::string>& names) {
    for (int32_t k = 1; k <= count; ++k) {
      // With three rows wanted but two names stored, k = 3 exceeds the size and the third row
      // appears with an empty value, ready to be filled.
      std::string name = static_cast<size_t>(k) <= names.size() ? names[k - 1] : std::string();
      // The name is copied into the function because the loop's string is gone by the time Display
      // asks for the value.
      table.push_back({label + std::to_string(k), true, [name] { return name; }});
    }
  };
  table.push_back({labels.Name(), false, [&] { return panels::NameOf(attribute); }});

  if (m_IsConstant) {
    table.push_back({labels.Value(), false, [&] {
                       return panels::TextOf(
                           *panels::ViewedAs<IVxConstantAttribute>(attribute).Get(),
                           &IVxConstantAttribute::Value);
                     }});
  } else if (m_IsField) {
    table.push_back({labels.FieldName(), false, [this] { return FieldNamesText(); }});
  } else if (m_IsGeometry) {
    table.push_back({labels.TType(), false, [this] { return GeometryTypeText(); }});
    table.push_back({labels.FieldName(), false, [&] {
                       return panels::TextOf(
                           *panels::ViewedAs<IVxGeometryAttribute>(attribute).Get(),
                           &IVxGeometryAttribute::FieldName);
                     }});
  } else if (m_IsPropertySet) {
    table.push_back({labels.FieldName(), false, [&] {
                       return ShownPropertySetField(panels::TextOf(
                           *panels::ViewedAs<IVxPropertySetAttribute>(attribute).Get(),
                           &IVxPropertySetAttribute::FieldName));
                     }});
  } else if (m_IsFormatted) {
    auto formatted = panels::ViewedAs<IVxFormattedAttribute>(attribute);
    const std::string format = panels::TextOf(*formatted.Get(), &IVxFormattedAttribute::Format);
    // SaveFormatted passes a typed format through the same escaping before storing it, so the cell
    // looks the same after a save as after a fresh display.
    table.push_back({labels.FFormat(), false, [format] { return EscapeHashSigns(format); }});
    com::ComPtr<IVxAttributeList> parameters;
    com::ThrowIfFailed(formatted->Parameters(parameters.ReleaseAndGetAddressOf()));
    // The count follows the placeholders and not the stored parameters: a format with two
    // placeholders gives two rows, one with seven gives five. These rows must stay last in the
    // table, and the limit must equal the one in SaveFormatted, which takes the last rows of the
    // grid as the parameters.
    addNumbered(labels.AAttribute(),
                std::min(CountFormatPlaceholders(format), kShownFormatParameters),
                panels::NamesOf<IVxAttribute>(parameters.Get()));
  } else if (m_IsFunction) {
    auto function = panels::ViewedAs<IVxFunctionAttribute>(attribute);
    table.push_back({labels.AttributeSetName(), false, [function] {
                       return panels::TextOf(*function.Get(),
                                             &IVxFunctionAttribute::AttributeSetName);
                     }});
    table.push_back({labels.FunctionName(), false, [function] {
                       return panels::TextOf(*function.Get(), &IVxFunctionAttribute::FunctionName);
                     }});
    com::ComPtr<IVxFieldNameList> parameters;
    com::ThrowIfFailed(function->Parameters(parameters.ReleaseAndGetAddressOf()));
    const auto names = panels::NamesOf<IVxFieldName>(parameters.Get());
    // Here the count is that of the stored names, without a limit and without spare empty rows.
    // SaveFunction finds the first of them by the label ending in "1", so the numbering has to
    // start there.
    addNumbered(labels.ParameterName(), static_cast<int32_t>(names.size()), names);
  } else if (m_IsQuery) {
    auto query = panels::ViewedAs<IVxQueryAttribute>(attribute);
    table.push_back({labels.DataSource(), false, [query] {
                       com::ComPtr<IVxDataSource> dataSource;
                       com::ThrowIfFailed(query->DataSource(dataSource.ReleaseAndGetAddressOf()));
                       // A query attribute may have no data source yet; its row then shows an
                       // empty text.
                       return dataSource ? panels::NameOf(*dataSource.Get()) : std::string();
                     }});
    table.push_back({labels.Query(), false,
                     [query] { return panels::TextOf(*query.Get(), &IVxQueryAttribute::Query); }});
    table.push_back({labels.FieldName(), false, [query] {
                       return panels::TextOf(*query.Get(), &IVxQueryAttribute::FieldName);
                     }});
  }
  return table;
}

// Joins the stored names with a bare "," because SaveFieldNames splits at that character without
// trimming; a space added here would become part of a name on the next save.
std::string InfoAttribute::FieldNamesText() {
  auto field = panels::ViewedAs<IVxFieldAttribute>(*m_Attribute.Get());
  com::ComPtr<IVxFieldNameList> fields;
  com::ThrowIfFailed(field->FieldNames(fields.ReleaseAndGetAddressOf()));
  std::string text;
  // A flag is used and not a test for empty text, so that an empty first name keeps its comma: ""
  // and "B" give ",B", which splits back into the same two names.
  bool first = true;
  for (const std::string& stored : panels::NamesOf<IVxFieldName>(fields.Get())) {
    if (!first) text += ",";
    first = false;
    // The whole name must match; a name that merely contains the stored one is shown unchanged.
    if (stored == m_StoredDiagramTypeField) {
      text += m_ShownDiagramTypeField;
    } else if (stored == m_StoredDiagramNameField) {
      text += m_ShownDiagramNameField;
    } else {
      text += stored;
    }
  }
  return text;
}

// Shared by GeometryTypeText and the editor's list, so the text in the row and the choices offered
// follow the same test.
bool InfoAttribute::OwnerIsLink() {
  com::ComPtr<IVxObjectType> owner;
  com::ThrowIfFailed(m_Attribute->Owner(owner.ReleaseAndGetAddressOf()));
  // An owner that is no element type (a diagram type) counts as no Link.
  auto elementType = owner.As<IVxElementType>();
  if (!elementType) return false;
  LONG kind = 0;
  com::ThrowIfFailed(elementType->Kind(&kind));
  return kind == kVxLink;
}

std::string InfoAttribute::GeometryTypeText() {
  const VXConst& labels = Labels();
  // Decided by the owner before the stored number is looked at: a Link shows point coordinates
  // whatever its coordinate type says.
  if (OwnerIsLink()) return labels.PointCoordinates();
  LONG coordinateType = 0;
  com::ThrowIfFailed(
      panels::ViewedAs<IVxGeometryAttribute>(*m_Attribute.Get())->CoordinateType(&coordinateType));
  switch (coordinateType) {
    case 0:
      return labels.XCoordinate();
    case 1:
      return labels.YCoordinate();
    default:
      // Reached by a stored 2, for example, which SaveGeometry writes for point coordinates, when
      // the owner is no Link.
      return "";
  }
}

}  // namespace designer
