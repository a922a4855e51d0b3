/*
 * Creates an attribute on the diagram type or element type held in elemType_. Loading the form
 * fits the caption, the type list and the suggested names to that object. OK creates the attribute
 * first and then gives it a starting value or opens an editor for it; if the user does not confirm
 * or a step fails, the attribute is deleted again. newAttribute_ carries the attribute through
 * these steps and is kept after the form unloads only when canceled_ is false.
 */
#include "dialogs/frmVXCreateObjectTypeAttribute.h"

#include <algorithm>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "dialogs/PlexisUtilEditors.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "grid/IProjectEditor.h"
#include "grid/PlexisUtil.h"
#include "grid/VXConst.h"
#include "schematic/UserInterfaces.h"

namespace designer {

namespace {

// Ties the resource id of a type label to the attribute kind it creates. Two rows may share a
// kind, so a kind alone does not lead back to its label.
struct AttributeTypeRow {
  LONG labelId;
  LONG kind;
};

// The type labels in the order a type text is compared with them.
constexpr std::array<AttributeTypeRow, 8> kAttributeTypeRows = {{
    {11468, kVxQueryAttribute},
    {11469, kVxGeometryAttribute},
    {11470, kVxFunctionAttribute},
    {11471, kVxFormattedAttribute},
    {11472, kVxFieldAttribute},
    {11473, kVxConstantAttribute},
    {12017, kVxPropertySetAttribute},
    {12018, kVxFunctionAttribute},
}};
// Positions in kAttributeTypeRows.
enum AttributeTypeLabel {
  // The values index both kAttributeTypeRows and typeLabels_, so a row that is added or moved
  // needs the same change here.
  kQueryType,
  kGeometryType,
  kFunctionType,
  kFormattedType,
  kFieldType,
  kConstantType,
  kStaticType,
  kDynamicType
};

constexpr LONG kCreateDiagramTypeAttributeCaption = 11481;
constexpr LONG kCreateElementTypeAttributeCaption = 11467;
constexpr LONG kEnterValueText = 11710;
constexpr LONG kEnterFormatText = 11711;
constexpr LONG kEnterNameText = 11712;

// The one constant that starts with a value of its own, and the one point list attribute that
// needs no editor (both matched exactly).
constexpr const char* kViewColorName = "ViewColor";
constexpr const char* kViewColorStart = "7";
constexpr const char* kInitialListPointsName = "InitialListPoints";
constexpr const char* kPropertySetTypeText = "PROPERTYSET";

// These lists are only suggestions for the name box; m_btnOK_Click accepts other names as well.
const std::vector<const char*> kDiagramTypeAttributeNames = {
    "ViewColor",         "ViewTitle",        "SpaceSymbolScaling",
    "SpaceLabelScaling", "SymbolPaperScale", "LabelPaperScale",
    "SpacePaperScale",   "VectorImages",     "RasterImages"};
const std::vector<const char*> kLinkAttributeNames = {
    "OriginNode", "ExtremityNode", "OriginPortNumber", "ExtremityPortNumber", "InitialListPoints"};
const std::vector<const char*> kNodeAttributeNames = {"InitialXPosition", "InitialYPosition",
                                                      "InitialRotation"};
const std::vector<const char*> kNodeOnLinkAttributeNames = {"ReferenceLink", "RelativePosition",
                                                            "AbsolutePosition"};
constexpr const char* kReferenceLinkName = "ReferenceLink";

// Gives the attribute's interface for one specific kind. It throws if the attribute does not
// support it, so callers can use the result without a null check.
template <class Interface>
com::ComPtr<Interface> AttributeAs(IVxAttribute& attribute) {
  com::ComPtr<Interface> viewed;
  com::ThrowIfFailed(attribute.QueryInterface(Interface::kIid, viewed.ReleaseAndGetVoidAddress()));
  return viewed;
}

}  // namespace

frmVXCreateObjectTypeAttribute::frmVXCreateObjectTypeAttribute()
    : ObjectDialog("frmVXCreateObjectTypeAttribute", 6255, 2205,
                   std::to_string(kCreateElementTypeAttributeCaption), kHelpContextId) {
  m_labelName.Move(120, 180, 1335, 255);
  m_comboName.Move(1560, 120, 4455, 315);
  m_labelType.Move(120, 660, 1335, 255);
  m_comboType.Move(1560, 600, 4455, 315);
  // Sorting makes list positions differ from the label order, so a type is looked up by its text.
  m_comboType.SetSorted(true);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3360, 1200, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(4800, 1200, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);

  OnLoad = [this] { Form_Load(); };
  // Assumes a cancel on each activation; only a completed OK clears the flag.
  OnActivate = [this] { canceled_ = true; };
  // The type is chosen with the mouse: the list takes no keys while one is held down.
  m_comboType.OnKeyDown = [this](int16_t&, int16_t) { m_comboType.SetLocked(true); };
  m_comboType.OnKeyUp = [this](int16_t&, int16_t) { m_comboType.SetLocked(false); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] {
    canceled_ = true;
    Unload();
  };
}

void frmVXCreateObjectTypeAttribute::Form_Load() {
  const auto diagramType = elemType_.As<IVxDiagramType>();
  const auto elementType = elemType_.As<IVxElementType>();
  SetCaption(std::to_string(diagramType ? kCreateDiagramTypeAttributeCaption
                                        : kCreateElementTypeAttributeCaption));
  LoadStep();
  for (size_t i = 0; i < kAttributeTypeRows.size(); ++i) {
    // FillTypes and KindOf both work from these labels, so they are read before the lists are
    // filled.
    typeLabels_[i] = GetResString(kAttributeTypeRows[i].labelId);
  }
  FillTypes(elementType != nullptr);
  FillNames(diagramType != nullptr);
}

void frmVXCreateObjectTypeAttribute::FillTypes(bool isElementType) {
  // The key handlers lock the list while a key is down, so a lock may remain if the form closed
  // before the key was released.
  m_comboType.SetLocked(false);
  m_comboType.Clear();
  for (AttributeTypeLabel type :
       {kQueryType, kFunctionType, kFormattedType, kFieldType, kConstantType}) {
    m_comboType.AddItem(typeLabels_[type]);
  }
  if (isElementType) {
    m_comboType.AddItem(typeLabels_[kGeometryType]);
    // The static and dynamic types are offered only for an element type with a positive object
    // class ID; a diagram type gets neither these nor the geometry type.
    if (PlexisUtil::GetObjectClassID(elemType_.Get()) > 0) {
      m_comboType.AddItem(typeLabels_[kStaticType]);
      m_comboType.AddItem(typeLabels_[kDynamicType]);
    }
  }
  // The field type is the default and is always among the entries added above.
  m_comboType.SetListIndex(PlexisUtil::FindItemIndex(typeLabels_[kFieldType], m_comboType));
}

void frmVXCreateObjectTypeAttribute::FillNames(bool isDiagramType) {
  m_comboName.Clear();
  m_comboName.SetText("");
  std::vector<const char*> names;
  if (isDiagramType) {
    names = kDiagramTypeAttributeNames;
  } else if (const auto elementType = elemType_.As<IVxElementType>()) {
    LONG kind = 0;
    com::ThrowIfFailed(elementType->Kind(&kind));
    if (kind == kVxLink || kind == kVxSubLink) {
      names = kLinkAttributeNames;
      // A sub-link gets the five link names plus this one, six in all; a plain link keeps five.
      if (kind == kVxSubLink) names.push_back(kReferenceLinkName);
    } else if (kind == kVxDrawing || kind == kVxNode || kind == kVxNodeOnLink) {
      names = kNodeAttributeNames;
      if (kind == kVxNodeOnLink) {
        // A node on a link adds its three names to the three node names, giving six, while nodes
        // and drawings keep three.
        names.insert(names.end(), kNodeOnLinkAttributeNames.begin(),
                     kNodeOnLinkAttributeNames.end());
      }
    }
  }
  for (const char* name : names) m_comboName.AddItem(name);
}

// Takes the kind from the row at the label's position. The dynamic label in the last row gives
// kVxFunctionAttribute, just as the function label does, so InitializeNewAttribute also needs the
// type text. Text that matches no label counts as a constant.
LONG frmVXCreateObjectTypeAttribute::KindOf(const std::string& type) const {
  const auto found = std::find(typeLabels_.begin(), typeLabels_.end(), type);
  return found == typeLabels_.end() ? kVxConstantAttribute
                                    : kAttributeTypeRows[found - typeLabels_.begin()].kind;
}

void frmVXCreateObjectTypeAttribute::m_btnOK_Click() {
  const bool done = Attempt([this] {
    const std::string name = Utilitaires::Trim(m_comboName.Text());
    m_comboName.SetText(name);
    // A drop-down list holds its labels as they are: nothing to write back.
    const std::string type = Utilitaires::Trim(m_comboType.Text());
    if (name.empty()) {
      TryAgain(Dictionary().TheAttributeMustHaveAName());
      // Drops an attribute left from an earlier use, so that it neither passes for the result of
      // this attempt nor gets deleted by the cleanup at the end.
      newAttribute_.Reset();
      return;
    }
    if (!elemType_) throw com::VbError(com::kVbObjectNotSet);
    const LONG kind = KindOf(type);
    com::ThrowIfFailed(
        elemType_->CreateAttribute(name, kind, newAttribute_.ReleaseAndGetAddressOf()));
    // False means an editor was closed without confirming. The attribute already exists on its
    // owner by then, so it is deleted, and the form stays open for another try.
    if (!InitializeNewAttribute(kind, type, name)) {
      com::ThrowIfFailed(DeleteNewAttribute());
      return;
    }
    if (refreshInformation_) {
      MarkProjectModified();
      RefreshEditor([&](IProjectEditor& editor) { editor.EditAttribute(elemType_.Get(), name); });
    }
    // Must come before Unload, because Unloaded releases newAttribute_ while this flag is still
    // set.
    canceled_ = false;
    Unload();
  });
  // Handles a step that failed after the attribute was created. DeleteNewAttribute empties the
  // pointer, so an attribute already removed inside the attempt is not deleted twice.
  if (!done && newAttribute_) DeleteNewAttribute();
}

bool frmVXCreateObjectTypeAttribute::InitializeNewAttribute(LONG kind, const std::string& type,
                                                            const std::string& name) {
  IVxAttribute& attribute = *newAttribute_.Get();
  // Runs one of the query editor's methods, passed as a member pointer, with this form's window as
  // its parent. The result starts as not confirmed, so only an explicit confirmation keeps the
  // attribute.
  const auto runOutsideEditor = [&](auto edit) {
    com::ComPtr<IVxQueryEditor> editor;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxQueryEditor, &editor));
    VARIANT_BOOL confirmed = VARIANT_FALSE;
    com::ThrowIfFailed(((*editor.Get()).*edit)(static_cast<LONG>(hWnd()), &attribute, &confirmed));
    return confirmed != VARIANT_FALSE;
  };
  switch (kind) {
    case kVxConstantAttribute:
      // ViewColor starts with "7"; other constants start with a prompt text from the resources
      // that asks for a value. The name must match in case too.
      com::ThrowIfFailed(AttributeAs<IVxConstantAttribute>(attribute)->SetValue(
          name == kViewColorName ? std::string(kViewColorStart) : GetResString(kEnterValueText)));
      return true;
    case kVxFieldAttribute:
      return PlexisUtil::EditIdentifier(&attribute, "", "", false, this);
    case kVxFormattedAttribute:
      com::ThrowIfFailed(
          AttributeAs<IVxFormattedAttribute>(attribute)->SetFormat(GetResString(kEnterFormatText)));
      return true;
    case kVxFunctionAttribute:
      // Function and dynamic attributes share this kind, so the label decides: dynamic ones open
      // an editor, the others just get a placeholder function name.
      if (type == typeLabels_[kDynamicType]) {
        return runOutsideEditor(&IVxQueryEditor::EditFunctionAttribute);
      }
      com::ThrowIfFailed(AttributeAs<IVxFunctionAttribute>(attribute)->SetFunctionName(
          GetResString(kEnterNameText)));
      return true;
    case kVxQueryAttribute: {
      // The query takes the data source of the type that owns the attribute, and it is set before
      // the editor opens on that attribute.
      com::ComPtr<IVxObjectType> owner;
      com::ThrowIfFailed(attribute.Owner(owner.ReleaseAndGetAddressOf()));
      if (!owner) throw com::VbError(com::kVbObjectNotSet);
      com::ComPtr<IVxDataSource> dataSource;
      com::ThrowIfFailed(owner->DataSource(dataSource.ReleaseAndGetAddressOf()));
      com::ThrowIfFailed(
          AttributeAs<IVxQueryAttribute>(attribute)->SetDataSource(dataSource.Get()));
      return PlexisUtil::EditQuery(&attribute, "", "", false, this);
    }
    case kVxPropertySetAttribute:
      // The point list gets its field name and type text directly, so no editor opens and the
      // creation cannot be canceled here.
      if (name == kInitialListPointsName) {
        const auto propertySet = AttributeAs<IVxPropertySetAttribute>(attribute);
        com::ThrowIfFailed(propertySet->SetFieldName(name));
        com::ThrowIfFailed(propertySet->SetTypeText(kPropertySetTypeText));
        return true;
      }
      return runOutsideEditor(&IVxQueryEditor::EditPropertySetAttribute);
    default:
      // Kinds without a case of their own, such as geometry, need no starting value and are kept
      // as created.
      return true;
  }
}

HRESULT frmVXCreateObjectTypeAttribute::DeleteNewAttribute() {
  const HRESULT hr = newAttribute_->Delete();
  // The reference is dropped whether or not the deletion worked, so a failed one is reported
  // through the result and not tried again.
  newAttribute_.Reset();
  return hr;
}

void frmVXCreateObjectTypeAttribute::Unloaded() {
  elemType_.Reset();
  // After a completed OK the new attribute is kept for whoever opened the form; otherwise the
  // reference goes together with the owner's.
  if (canceled_) newAttribute_.Reset();
}

}  // namespace designer
