// InfoAttribute: Save, the committed row written into the attribute's own view of its kind:
// name, constant value by its rule, field names, geometry and query rows.
#include <cmath>
#include <exception>
#include <initializer_list>
#include <string>

#include "PanelCalls.h"
#include "com/ClassRegistry.h"
#include "com/VbError.h"
#include "foundation/FailureBox.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "panels/InfoAttribute.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/MessageBox.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"
#include "win/Locale.h"

namespace designer {

namespace {

// None accepts any text, the empty one included.
enum class ValueRule { None, Integer, Numeric };

// The rule of a constant attribute's value, chosen by the attribute's name (exactly), and
// whether the value is typed in the plain text box (the colour row) or the Unicode one.
struct ConstantValueRule {
  ValueRule rule = ValueRule::None;
  bool plainTextBox = false;
};

// The comparison is case-sensitive, so "viewcolor" gets no rule. The colour row alone reads the
// plain text box, because PlaceViewColorEditor puts that box on it; the other constants are edited
// in the Unicode box.
ConstantValueRule ConstantValueRuleOf(const std::string& name) {
  if (name == "ViewColor") return {ValueRule::Integer, true};
  for (const char* integerName : {"ExtremityPortNumber", "OriginPortNumber"}) {
    if (name == integerName) return {ValueRule::Integer, false};
  }
  for (const char* numericName :
       {"InitialRotation", "InitialYPosition", "InitialXPosition", "SpacePaperScale",
        "LabelPaperScale", "SymbolPaperScale", "SpaceLabelScaling", "SpaceSymbolScaling"}) {
    if (name == numericName) return {ValueRule::Numeric, false};
  }
  return {};
}

// Whether the text, read as a number of the user's locale, has no fraction. A text that is no
// number fails the conversion, as the runtime's does.
bool IsWholeNumberText(const std::string& text) {
  // The user's locale decides which character separates the decimals, so the same text can pass on
  // one machine and fail on another.
  const auto number = win::ParseNumber(text, win::GetUserDefaultLCID());
  // The exception leaves SaveValue before SetValue is reached, so the attribute keeps its old
  // value; the user doesn't get the "must be an integer" message in this case.
  if (!number) throw com::VbError(com::kVbTypeMismatch);
  // Compares values and not spelling: where the point is the decimal sign, "7.0" passes since
  // floor gives 7 again, while "-2.5" fails since floor gives -3.
  return *number == std::floor(*number);
}

// Unlike the integer check, a text that is no number is an ordinary false here and leads to the
// try-again message.
bool IsNumericText(const std::string& text) {
  return win::ParseNumber(text, win::GetUserDefaultLCID()).has_value();
}

}  // namespace

// The outer boundary of a commit: the Save helpers throw on failure and the failure is shown here.
// Nothing is rolled back, so a setter that succeeded before the throw keeps its effect.
void InfoAttribute::Save() {
  if (!m_Attribute) return;
  // The committed row is read before anything can fail.
  const int32_t r = panels::Present(Cm().Grid()).RowSel();
  try {
    SaveRow(r);
  } catch (const std::exception& failure) {
    ShowFailureBox(failure, FailureTitle(15001, "InfoAttribute.Save"));
  }
}

// For input that is refused, not for failures. Its callers return straight after it without
// storing anything.
void InfoAttribute::ShowTryAgain(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Labels().TryAgain());
}

// Finds out which row was committed by comparing it with the current index of each label, since
// indexes shift with the kind and the policy. The tests are not exclusive: the helper for the kind
// is called for every row, the Name row included, and has to ignore those that are not its own.
void InfoAttribute::SaveRow(int32_t r) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());

  if (r == cm.GetRow(labels.Name())) {
    const std::string name = panels::Present(cm.TxtAscii()).Text();
    // An unchanged name causes neither a write to the attribute nor a refresh of the host.
    if (name != panels::NameOf(*m_Attribute.Get())) {
      com::ThrowIfFailed(m_Attribute->SetName(name));
      grid.SetTextMatrix(r, 1, name);
      panels::Present(m_Container).Refresh(name);
    }
  }
  // Needs no test of the kind, because RowTable adds a Value row for constant attributes only.
  if (r == cm.GetRow(labels.Value())) SaveValue(r);
  if (m_IsField && r == cm.GetRow(labels.FieldName())) SaveFieldNames(r);
  if (m_IsFormatted) SaveFormatted(r);
  if (m_IsFunction) SaveFunction(r);
  if (m_IsGeometry) SaveGeometry(r);
  if (m_IsQuery) SaveQuery(r);
}

// Checks the text against the rule for the attribute's name, then stores it as typed; the number
// parsed for the check is thrown away.
void InfoAttribute::SaveValue(int32_t r) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  auto constant = panels::ViewedAs<IVxConstantAttribute>(*m_Attribute.Get());
  const ConstantValueRule rule = ConstantValueRuleOf(panels::NameOf(*m_Attribute.Get()));
  const std::string value = rule.plainTextBox ? panels::Present(cm.TxtAscii()).Text()
                                              : panels::Present(cm.TxtUnicode()).Text();
  if (rule.rule == ValueRule::Integer && !IsWholeNumberText(value)) {
    ShowTryAgain(labels.TheValueMustBeAnInteger());
    return;
  }
  if (rule.rule == ValueRule::Numeric && !IsNumericText(value)) {
    ShowTryAgain(labels.TheValueMustBeNumeric());
    return;
  }
  // The attribute is written before the cell, so if it rejects the value the grid still shows the
  // old one. The other setters in this file follow the same order.
  com::ThrowIfFailed(constant->SetValue(value));
  panels::Present(cm.Grid()).SetTextMatrix(r, 1, value);
}

// Replaces the whole list and does not edit it in place. The new list is handed over only once it
// is complete, so a failure on one name leaves the stored list as it was.
void InfoAttribute::SaveFieldNames(int32_t r) {
  ControlManager& cm = Cm();
  const std::string text = panels::Present(cm.TxtAscii()).Text();
  com::ComPtr<IVxFieldNameList> fields;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldNameList, &fields));
  com::ThrowIfFailed(fields->Clear());
  // Split at every ",", untrimmed: an empty middle name stays, a trailing "," adds none.
  auto add = [&](const std::string& name) {
    com::ComPtr<IVxFieldName> field;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldName, &field));
    com::ThrowIfFailed(field->SetName(name));
    com::ThrowIfFailed(fields->Add(field.Get()));
  };
  size_t start = 0;
  // "A,,B," runs as follows: commas at 1, 2 and 4 add "A", "" and "B", then start is 5, the text's
  // length, and the loop ends.
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    add(text.substr(start, comma - start));
    start = comma + 1;
  }
  // Adds what follows the last comma. An empty text skips both this and the loop, which stores an
  // empty list.
  if (start < text.size()) add(text.substr(start));
  com::ThrowIfFailed(
      panels::ViewedAs<IVxFieldAttribute>(*m_Attribute.Get())->SetFieldNames(fields.Get()));
  panels::Present(cm.Grid()).SetTextMatrix(r, 1, text);
}

// Turns the chosen label back into the number GeometryTypeText reads: 0 for X and 1 for Y. The
// labels must be the same ones the editor's list offers, as the match is by full text.
void InfoAttribute::SaveGeometry(int32_t r) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  auto geometry = panels::ViewedAs<IVxGeometryAttribute>(*m_Attribute.Get());
  const std::string text = panels::Present(cm.cmbList()).Text();
  if (r == cm.GetRow(labels.TType())) {
    if (text == labels.PointCoordinates()) {
      com::ThrowIfFailed(geometry->SetCoordinateType(2));
    } else if (text == labels.XCoordinate()) {
      com::ThrowIfFailed(geometry->SetCoordinateType(0));
    } else if (text == labels.YCoordinate()) {
      com::ThrowIfFailed(geometry->SetCoordinateType(1));
    }
    panels::Present(cm.Grid()).SetTextMatrix(r, 1, text);
  } else if (r == cm.GetRow(labels.FieldName())) {
    com::ThrowIfFailed(geometry->SetFieldName(text));
    panels::Present(cm.Grid()).SetTextMatrix(r, 1, text);
  }
}

// Each row is read from the control that edits it: the list for the field name and the data
// source, the Unicode box for the query text.
void InfoAttribute::SaveQuery(int32_t r) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  auto query = panels::ViewedAs<IVxQueryAttribute>(*m_Attribute.Get());
  if (r == cm.GetRow(labels.FieldName())) {
    const std::string text = panels::Present(cm.cmbList()).Text();
    com::ThrowIfFailed(query->SetFieldName(text));
    grid.SetTextMatrix(r, 1, text);
  } else if (r == cm.GetRow(labels.Query())) {
    const std::string text = panels::Present(cm.TxtUnicode()).Text();
    com::ThrowIfFailed(query->SetQuery(text));
    grid.SetTextMatrix(r, 1, text);
    // Must follow SetQuery, because Display rebuilds the rows from the attribute and would
    // otherwise bring back the old query.
    Display();
  } else if (r == cm.GetRow(labels.DataSource())) {
    const std::string text = panels::Present(cm.cmbList()).Text();
    com::ComPtr<IVxDataSource> dataSource;
    // The row holds just a name, so the project is asked for the data source object that the
    // attribute needs.
    com::ThrowIfFailed(panels::Present(cm.VxProject().Get())
                           .GetDataSource(text, dataSource.ReleaseAndGetAddressOf()));
    // A text naming no data source (the empty entry too) writes nothing.
    if (!dataSource) return;
    com::ThrowIfFailed(query->SetDataSource(dataSource.Get()));
    grid.SetTextMatrix(r, 1, text);
  }
}

}  // namespace designer
