// InfoAttribute: the editor of each row by the attribute's kind, with the lists it offers and
// the buttons beside it.
#include <string>

#include "PanelCalls.h"
#include "com/Variant.h"
#include "foundation/Utilitaires.h"
#include "foundation/VexloUtilsExt.h"
#include "grid/ControlManager.h"
#include "grid/LeadingNumber.h"
#include "grid/VXConst.h"
#include "panels/InfoAttribute.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/UserInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/HFlexGrid.h"
#include "ui/TextBox.h"
#include "ui/UnicodeTextBox.h"

namespace designer {

namespace {

// The constant attribute whose value is a colour number, typed or chosen with the colour button.
constexpr const char* kAttributeViewColorName = "ViewColor";
// The colour an empty "ViewColor" cell starts the colour button from.
constexpr int32_t kAttributeViewColorDefault = 7;
// The parameter a function may take besides the owner's attributes: the object itself.
constexpr const char* kAttributeObjectParameter = "SCH_Object";

}  // namespace

ui::Control* InfoAttribute::SetEdtControl(int32_t rowSel) {
  ControlManager& cm = Cm();
  const std::string label = panels::Present(cm.Grid()).TextMatrix(rowSel, 0);
  // A refused row gets no editor at all, not even the controller's.
  if (!IsRowEditable(label)) return nullptr;
  if (ui::Control* editor = PlaceOwnEditor(rowSel, label)) return editor;
  return cm.SetEdtControl(rowSel);
}

ui::Control* InfoAttribute::GetEdtControl(int32_t rowSel) {
  return Cm().GetEdtControl(rowSel);
}

std::string InfoAttribute::CellOf(const std::string& label) {
  const int32_t row = Cm().GetRow(label);
  return row < 0 ? std::string() : panels::Present(Cm().Grid()).TextMatrix(row, 1);
}

ui::Control* InfoAttribute::PlaceOwnEditor(int32_t row, const std::string& label) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  auto plainText = [&] {
    cm.MoveTxtAscii();
    return static_cast<ui::Control*>(cm.TxtAscii());
  };
  auto unicodeText = [&] {
    cm.MoveTxtUnicode();
    return static_cast<ui::Control*>(cm.TxtUnicode());
  };
  auto owner = [&] {
    com::ComPtr<IVxObjectType> found;
    com::ThrowIfFailed(m_Attribute->Owner(found.ReleaseAndGetAddressOf()));
    return found;
  };
  const std::string ownName = panels::NameOf(*m_Attribute.Get());

  if (m_IsConstant && label == labels.Value()) {
    // Picked by the name the grid shows.
    if (CellOf(labels.Name()) == kAttributeViewColorName) return PlaceViewColorEditor(row);
    return unicodeText();
  }
  if (m_IsField && label == labels.FieldName()) {
    cm.MoveBtnExt();
    panels::Present(cm.BtnExt()).SetToolTipText(labels.IdentifierEditor());
    return plainText();
  }
  if (m_IsFormatted) {
    if (label == labels.FFormat()) return plainText();
    if (label == labels.Definition() || label == labels.Name()) return nullptr;
    ui::ComboBox& list = panels::Present(cm.cmbList());
    list.Clear();
    Utilitaires::FillAttributeNameCombo(list, owner().Get(), ownName);
    cm.MoveCmbList();
    return &list;
  }
  if (m_IsFunction) {
    if (label == labels.FunctionName()) return plainText();
    ui::ComboBox& combo = panels::Present(cm.CmbEdit());
    if (label == labels.AttributeSetName()) {
      combo.Clear();
      com::ComPtr<IVxUserAttributeSetList> sets;
      com::ThrowIfFailed(
          panels::Present(cm.VxProject().Get()).UserAttributeSets(sets.ReleaseAndGetAddressOf()));
      for (const std::string& name : panels::NamesOf<IVxUserAttributeSet>(sets.Get()))
        combo.AddItem(name);
      // Listed again, also when empty or already listed.
      combo.AddItem(panels::TextOf(*panels::ViewedAs<IVxFunctionAttribute>(*m_Attribute.Get()),
                                   &IVxFunctionAttribute::AttributeSetName));
      cm.MoveCmbEdit();
      return &combo;
    }
    if (label.find(labels.ParameterName()) != std::string::npos) {
      combo.Clear();
      Utilitaires::FillAttributeNameCombo(combo, owner().Get(), ownName);
      combo.AddItem(kAttributeObjectParameter);
      cm.MoveCmbEdit();
      return &combo;
    }
    return nullptr;
  }
  if (m_IsGeometry) {
    ui::ComboBox& list = panels::Present(cm.cmbList());
    if (label == labels.TType()) {
      list.Clear();
      if (OwnerIsLink()) {
        list.AddItem(labels.PointCoordinates());
      } else {
        list.AddItem(labels.XCoordinate());
        list.AddItem(labels.YCoordinate());
      }
    } else if (label == labels.FieldName()) {
      IVxObjectType& type = panels::Present(owner().Get());
      com::ComPtr<IVxDataSource> dataSource;
      com::ThrowIfFailed(type.DataSource(dataSource.ReleaseAndGetAddressOf()));
      com::ComPtr<IVxQueryParameters> parameters;
      com::ThrowIfFailed(type.QueryParameters(parameters.ReleaseAndGetAddressOf()));
      VexloUtilsExt::FillQueryFieldNames(list, panels::TextOf(type, &IVxObjectType::Query),
                                         dataSource.Get(), parameters.Get());
    } else {
      return nullptr;
    }
    cm.MoveCmbList();
    return &list;
  }
  if (m_IsQuery) {
    if (label == labels.Query()) {
      cm.MoveBtnExt();
      return unicodeText();
    }
    if (label != labels.FieldName()) return nullptr;
    // The rows as the grid shows them, committed or not.
    com::ComPtr<IVxDataSource> dataSource;
    if (cm.GetRow(labels.DataSource()) >= 0) {
      com::ThrowIfFailed(
          panels::Present(cm.VxProject().Get())
              .GetDataSource(CellOf(labels.DataSource()), dataSource.ReleaseAndGetAddressOf()));
    }
    com::ComPtr<IVxQueryParameters> parameters;
    com::ThrowIfFailed(panels::ViewedAs<IVxQueryAttribute>(*m_Attribute.Get())
                           ->QueryParameters(parameters.ReleaseAndGetAddressOf()));
    ui::ComboBox& list = panels::Present(cm.cmbList());
    VexloUtilsExt::FillQueryFieldNames(list, CellOf(labels.Query()), dataSource.Get(),
                                       parameters.Get());
    cm.MoveCmbList();
    return &list;
  }
  // The property-set editor behind "..." edits the field; the row itself takes no text.
  if (m_IsPropertySet && !m_IsPointList && label == labels.FieldName()) cm.MoveBtnExt();
  return nullptr;
}

ui::Control* InfoAttribute::PlaceViewColorEditor(int32_t row) {
  ControlManager& cm = Cm();
  const std::string cell = panels::Present(cm.Grid()).TextMatrix(row, 1);
  // The cell's leading number ("12.5 px" is 12.5, "abc" 0), rounded half to even.
  const int32_t color =
      cell.empty() ? kAttributeViewColorDefault : com::ToInt32(com::Variant(LeadingNumber(cell)));
  com::ThrowIfFailed(panels::Present(cm.VxColor().Get()).SetColor(color));
  cm.PaintColorButton();
  cm.MoveBtnClr();
  cm.MoveTxtAscii();
  return cm.TxtAscii();
}

}  // namespace designer
