// InfoAttribute: Save of the rows that rebuild a parameter list from the grid: the format and
// the parameters of a formatted attribute, the rows of a function attribute; and the lookup of
// a parameter's attribute on the owner and the types above it.
#include <algorithm>
#include <string>
#include <vector>

#include "PanelCalls.h"
#include "com/ClassRegistry.h"
#include "foundation/StringService.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "panels/InfoAttribute.h"
#include "schematic/Classes.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/TextBox.h"

namespace designer {

namespace {

// As many parameter rows as the grid shows for a format at most.
constexpr int16_t kSavedFormatParameters = 5;
// "'#1' is no attribute of this type or of a type above it".
constexpr LONG kParameterAttributeNotFound = 11672;

template <class List>
com::ComPtr<List> NewEmptyList(const CLSID& clsid) {
  com::ComPtr<List> list;
  com::ThrowIfFailed(com::CreateObject(clsid, &list));
  com::ThrowIfFailed(list->Clear());
  return list;
}

com::ComPtr<IVxObjectType> OwnerOf(IVxAttribute& attribute) {
  com::ComPtr<IVxObjectType> owner;
  com::ThrowIfFailed(attribute.Owner(owner.ReleaseAndGetAddressOf()));
  return owner;
}

}  // namespace

com::ComPtr<IVxAttribute> InfoAttribute::FindInheritedAttribute(const std::string& name,
                                                                IVxObjectType* objectType) {
  com::ComPtr<IVxAttribute> result;
  com::ComPtr<IVxObjectType> type(objectType);
  while (!result && type) {
    com::ThrowIfFailed(type->FindAttribute(name, result.ReleaseAndGetAddressOf()));
    com::ComPtr<IVxObjectType> parent;
    if (auto diagramType = type.As<IVxDiagramType>()) {
      com::ComPtr<IVxDiagramType> parentDiagramType;
      com::ThrowIfFailed(diagramType->Parent(parentDiagramType.ReleaseAndGetAddressOf()));
      parent = parentDiagramType;
    } else if (auto elementType = type.As<IVxElementType>()) {
      com::ComPtr<IVxElementType> parentElementType;
      com::ThrowIfFailed(elementType->Parent(parentElementType.ReleaseAndGetAddressOf()));
      parent = parentElementType;
    }
    type = parent;
  }
  return result;
}

void InfoAttribute::SaveFormatted(int32_t r) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  auto formatted = panels::ViewedAs<IVxFormattedAttribute>(*m_Attribute.Get());

  const int16_t n = std::min(
      CountFormatPlaceholders(panels::TextOf(*formatted.Get(), &IVxFormattedAttribute::Format)),
      kSavedFormatParameters);
  const int32_t firstParameterRow = grid.Rows() - n;
  if (r >= firstParameterRow) {
    SaveFormattedParameters(r, firstParameterRow);
    return;
  }
  if (r != cm.GetRow(labels.FFormat())) return;

  const std::string format = EscapeHashSigns(panels::Present(cm.TxtAscii()).Text());
  com::ThrowIfFailed(formatted->SetFormat(format));
  grid.SetTextMatrix(r, 1, format);
  // The parameter rows are laid out again for the new format and show the parameters kept.
  Display();
  const int16_t shown = std::min(CountFormatPlaceholders(format), kSavedFormatParameters);
  auto parameters = NewEmptyList<IVxAttributeList>(schematic::kClsidVxAttributeList);
  auto owner = OwnerOf(*m_Attribute.Get());
  for (int32_t row = grid.Rows() - shown; row < grid.Rows(); ++row) {
    if (auto found = FindInheritedAttribute(grid.TextMatrix(row, 1), owner.Get()))
      com::ThrowIfFailed(parameters->Add(found.Get()));
  }
  com::ThrowIfFailed(formatted->SetParameters(parameters.Get()));
}

void InfoAttribute::SaveFormattedParameters(int32_t r, int32_t firstParameterRow) {
  ControlManager& cm = Cm();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  auto owner = OwnerOf(*m_Attribute.Get());

  std::vector<std::string> names;
  std::vector<com::ComPtr<IVxAttribute>> found;
  for (int32_t row = firstParameterRow; row < grid.Rows(); ++row) {
    names.push_back(row == r ? panels::Present(cm.cmbList()).Text() : grid.TextMatrix(row, 1));
    found.push_back(FindInheritedAttribute(names.back(), owner.Get()));
  }
  // A name the owner's list offers from a type below it would be left out and every later
  // parameter would move up a placeholder: refused, nothing written, the cell kept.
  const size_t committed = static_cast<size_t>(r - firstParameterRow);
  if (!names[committed].empty() && !found[committed]) {
    ShowTryAgain(ResolveResString(kParameterAttributeNotFound,
                                  {com::Variant("#1"), com::Variant(names[committed])}));
    return;
  }

  auto parameters = NewEmptyList<IVxAttributeList>(schematic::kClsidVxAttributeList);
  for (size_t i = 0; i < names.size(); ++i) {
    if (found[i]) com::ThrowIfFailed(parameters->Add(found[i].Get()));
    grid.SetTextMatrix(firstParameterRow + static_cast<int32_t>(i), 1, names[i]);
  }
  com::ThrowIfFailed(
      panels::ViewedAs<IVxFormattedAttribute>(*m_Attribute.Get())->SetParameters(parameters.Get()));
}

void InfoAttribute::SaveFunction(int32_t r) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  auto function = panels::ViewedAs<IVxFunctionAttribute>(*m_Attribute.Get());

  if (r == cm.GetRow(labels.FunctionName())) {
    const std::string text = panels::Present(cm.TxtAscii()).Text();
    com::ThrowIfFailed(function->SetFunctionName(text));
    grid.SetTextMatrix(r, 1, text);
  } else if (r == cm.GetRow(labels.AttributeSetName())) {
    const std::string text = panels::Present(cm.CmbEdit()).Text();
    com::ThrowIfFailed(function->SetAttributeSetName(text));
    grid.SetTextMatrix(r, 1, text);
    panels::Present(m_Container).Refresh("");
  } else if (r != cm.GetRow(labels.Name())) {
    const std::string committed = panels::Present(cm.CmbEdit()).Text();
    const int32_t first = cm.GetRow(labels.ParameterName() + "1");
    const bool parameterRow = first >= 0 && r >= first && r < grid.Rows();
    if (parameterRow && committed == panels::NameOf(*m_Attribute.Get())) {
      ShowTryAgain(labels.TheParameterMustHaveADifferentName());
      return;
    }
    auto parameters = NewEmptyList<IVxFieldNameList>(schematic::kClsidVxFieldNameList);
    for (int32_t row = first; row != -1 && row < grid.Rows(); ++row) {
      com::ComPtr<IVxFieldName> parameter;
      com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldName, &parameter));
      std::string name = grid.TextMatrix(row, 1);
      if (row == r) {
        name = committed;
        grid.SetTextMatrix(row, 1, name);
      }
      com::ThrowIfFailed(parameter->SetName(name));
      // The list has no gaps: an emptied row drops out.
      if (!name.empty()) com::ThrowIfFailed(parameters->Add(parameter.Get()));
    }
    com::ThrowIfFailed(function->SetParameters(parameters.Get()));
  }
}

}  // namespace designer
