// InfoProperty: the General rows whose Save does more than store a value: the graphic effect
// re-creates the direct property, the name is checked against the element type's properties,
// the flag model against the project, and the attribute association is redone.
#include <exception>
#include <string>

#include "PanelCalls.h"
#include "PropertyPartName.h"
#include "com/Variant.h"
#include "foundation/StringService.h"
#include "grid/ControlManager.h"
#include "grid/GraphicParameterCode.h"
#include "grid/IContainer.h"
#include "grid/VXConst.h"
#include "grid/VexloUtils.h"
#include "grid/VexloUtilsCoupleName.h"
#include "panels/InfoProperty.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/ComboBox.h"
#include "ui/HFlexGrid.h"
#include "ui/MessageBox.h"
#include "ui/TextBox.h"
#include "win/Text.h"

namespace designer {
namespace {

// Strings 11647 "'#1' already exists" and 11587 "Incorrect name: '#1'".
constexpr LONG kPropertyNameTaken = 11647;
constexpr LONG kFlagModelNameUnknown = 11587;

// Used for refusals: the callers return false after it, and Save then stops before it colours the
// picture and redraws the preview.
void WarnPropertyTryAgain(const VXConst& labels, const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, labels.TryAgain());
}

// The "#1" and name pair fills the placeholder, so id 11647 with the name Length reads "'Length'
// already exists".
std::string PropertyMessageWithName(LONG id, const std::string& name) {
  return ResolveResString(id, {com::Variant("#1"), com::Variant(name)});
}

// An empty result is read by the callers as a property without an associated attribute.
std::string PropertyAttributeName(IVxProperty& property) {
  com::ComPtr<IVxAttribute> attribute;
  com::ThrowIfFailed(property.Attribute(attribute.ReleaseAndGetAddressOf()));
  return panels::NameOfPropertyPart(attribute.Get());
}

// What a direct property is made of, to make it again.
struct DirectPropertyMaking {
  std::string name;
  LONG valueType = 0;
  LONG effectCode = 0;
  std::string attribute;
};

// The association needs the created property, so it comes second; an empty attribute skips it and
// leaves the new property unassociated.
com::ComPtr<IVxProperty> MakeDirectProperty(IVxElementType& elementType,
                                            const DirectPropertyMaking& making) {
  com::ComPtr<IVxProperty> made;
  com::ThrowIfFailed(elementType.CreateProperty(making.name, kVxDirectProperty, making.valueType,
                                                making.effectCode, made.ReleaseAndGetAddressOf()));
  if (!making.attribute.empty())
    com::ThrowIfFailed(elementType.AssociateProperty(made.Get(), making.attribute));
  return made;
}

}  // namespace

// Replaces the direct property instead of changing its effect: the old one is read, deleted and
// made again with the same name, and m_property then points to the new object. The value type and
// effect code both come from the effect name chosen in the list.
void InfoProperty::SaveGraphicEffect(int32_t row) {
  ControlManager& cm = Cm();
  IVxProperty& old = *m_property.Get();
  com::ComPtr<IVxElementType> elementType = PropertyElementType();
  IVxElementType& owner = panels::Present(elementType.Get());

  // All of this must be read before Delete, since it is the only source for making the old
  // property again if the new one fails.
  DirectPropertyMaking previous;
  previous.name = panels::NameOfPropertyPart(&old);
  com::Variant valueType;
  com::ThrowIfFailed(old.GetEffect(static_cast<LONG>(GraphicParameterCode::ValueType), &valueType));
  previous.valueType = com::ToInt32(valueType);
  com::ThrowIfFailed(panels::ViewedAs<IVxTypedProperty>(old)->EffectCode(&previous.effectCode));
  previous.attribute = PropertyAttributeName(old);

  com::ThrowIfFailed(old.Delete());
  const std::string effectName = panels::Present(cm.cmbList()).Text();
  try {
    // The attribute is left empty here because the association is made at the end from the grid. A
    // failure of that later step is outside this try, so it does not bring the old property back.
    m_property = MakeDirectProperty(owner, {previous.name,
                                            VexloUtils::GetEffectValueKind(effectName),
                                            VexloUtils::EffectNameToCode(effectName),
                                            {}});
  } catch (const std::exception&) {
    // The old property is gone: make it again rather than leave the panel on a deleted one.
    try {
      m_property = MakeDirectProperty(owner, previous);
    } catch (const std::exception&) {
      // Save and SetEdtControl both test for null and return early, so an empty pointer is a state
      // the panel can stay in.
      m_property = nullptr;
    }
    // Save catches this and shows the failure box; the value cell keeps its former text because it
    // is written only after success.
    throw;
  }
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  grid.SetTextMatrix(row, 1, effectName);
  const int32_t attributeRow = cm.GetRow(Labels().AttributeName());
  // GetRow is negative when the grid has no such row, and the cell must not be read with that
  // index.
  const std::string attribute = attributeRow < 0 ? std::string() : grid.TextMatrix(attributeRow, 1);
  if (!attribute.empty()) com::ThrowIfFailed(owner.AssociateProperty(m_property.Get(), attribute));
}

// Returns true when Save may go on, also for an unchanged name, and false when the text was
// refused. A refused text changes neither the property nor the cell.
bool InfoProperty::SaveName(int32_t row) {
  ControlManager& cm = Cm();
  const VXConst& labels = Labels();
  IVxProperty& property = *m_property.Get();
  const std::string text = panels::Present(cm.TxtAscii()).Text();
  // This exact comparison has to precede the loop below, which would otherwise find the property's
  // own name and report it as taken.
  if (text == panels::NameOfPropertyPart(&property)) return true;
  if (text.empty()) {
    WarnPropertyTryAgain(labels, labels.ThePropertyMustHaveAName());
    return false;
  }
  // The edited property is among them: a change of letter case only is refused as well.
  com::ComPtr<IVxPropertyList> properties;
  com::ThrowIfFailed(
      panels::Present(PropertyElementType().Get()).Properties(properties.ReleaseAndGetAddressOf()));
  const LONG count = panels::CountOf(panels::Present(properties.Get()));
  for (LONG index = 1; index <= count; ++index) {
    com::ComPtr<IVxProperty> other;
    com::ThrowIfFailed(properties->Item(index, other.ReleaseAndGetAddressOf()));
    const std::string name = panels::NameOfPropertyPart(other.Get());
    // With an existing "Length", typing "length" is refused, and the message shows the stored
    // spelling rather than the typed one.
    if (win::EqualsNoCase(name, text)) {
      WarnPropertyTryAgain(labels, PropertyMessageWithName(kPropertyNameTaken, name));
      return false;
    }
  }
  com::ThrowIfFailed(property.SetName(text));
  // Comes after SetName because RefreshTree reads the name back from the property.
  RefreshTree();
  panels::Present(cm.Grid()).SetTextMatrix(row, 1, text);
  return true;
}

// Assigns the flag model named in the list and makes sure the element type lists it too. Returns
// false only when the project does not know the name.
bool InfoProperty::SaveFlagModel(int32_t row) {
  ControlManager& cm = Cm();
  IVxProperty& property = *m_property.Get();
  const std::string text = panels::Present(cm.cmbList()).Text();
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  if (text.empty()) {
    // A null model clears the assignment; the element type's own list of models is left as it is.
    com::ThrowIfFailed(property.SetFlagModel(nullptr));
    grid.SetTextMatrix(row, 1, text);
    return true;
  }
  com::ComPtr<IVxFlagModel> flagModel;
  com::ThrowIfFailed(
      panels::Present(cm.VxProject().Get()).GetFlagModel(text, flagModel.ReleaseAndGetAddressOf()));
  // The lookup can succeed as a call and still give no model, so the pointer is tested separately
  // from the result code.
  if (!flagModel) {
    WarnPropertyTryAgain(Labels(), PropertyMessageWithName(kFlagModelNameUnknown, text));
    return false;
  }
  com::ThrowIfFailed(property.SetFlagModel(flagModel.Get()));
  grid.SetTextMatrix(row, 1, text);

  com::ComPtr<IVxElementType> elementType = PropertyElementType();
  IVxElementType& owner = panels::Present(elementType.Get());
  com::ComPtr<IVxFlagModelList> listed;
  com::ThrowIfFailed(owner.FlagModels(listed.ReleaseAndGetAddressOf()));
  const LONG count = panels::CountOf(panels::Present(listed.Get()));
  for (LONG index = 1; index <= count; ++index) {
    com::ComPtr<IVxFlagModel> model;
    com::ThrowIfFailed(listed->Item(index, model.ReleaseAndGetAddressOf()));
    // Already listed, in whatever letter case: returning here keeps the model from being added a
    // second time.
    if (win::EqualsNoCase(panels::NameOfPropertyPart(model.Get()), text)) return true;
  }
  // 2056: the element type uses the model for its flags.
  constexpr LONG kFlagModelUse = 2056;
  com::ThrowIfFailed(owner.AddFlagModel(flagModel.Get(), kFlagModelUse));
  return true;
}

// Compares the chosen attribute with the present one: an empty choice only undoes an existing
// association, any other choice undoes and makes it again, even when the same attribute was
// picked.
void InfoProperty::SaveAttributeName(int32_t row) {
  ControlManager& cm = Cm();
  IVxProperty& property = *m_property.Get();
  const std::string old = PropertyAttributeName(property);
  const std::string chosen = panels::Present(cm.cmbList()).Text();
  com::ComPtr<IVxElementType> elementType = PropertyElementType();
  IVxElementType& owner = panels::Present(elementType.Get());
  ui::HFlexGrid& grid = panels::Present(cm.Grid());
  if (chosen.empty()) {
    if (!old.empty()) {
      com::ThrowIfFailed(owner.DissociateProperty(&property));
      grid.SetTextMatrix(row, 1, chosen);
    }
  } else {
    com::ThrowIfFailed(owner.DissociateProperty(&property));
    com::ThrowIfFailed(owner.AssociateProperty(&property, chosen));
    grid.SetTextMatrix(row, 1, chosen);
  }
  // The tree text contains the attribute name, so it is rebuilt when that name changed by more
  // than letter case.
  if (!win::EqualsNoCase(chosen, old)) RefreshTree();
}

// Builds the text from what the property holds now, so callers store their change first. Without
// an attribute the text is the bare name; otherwise it is the couple of name and attribute.
void InfoProperty::RefreshTree() {
  IVxProperty& property = panels::Present(m_property.Get());
  const std::string name = panels::NameOfPropertyPart(&property);
  const std::string attribute = PropertyAttributeName(property);
  std::string treeText = attribute.empty() ? name : VexloUtils::MakeCoupleName(name, attribute);
  panels::Present(m_container).Refresh(treeText);
}

}  // namespace designer
