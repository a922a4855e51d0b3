/*
 * Opens the association, identifier and query editors on a model object and tells the caller
 * whether the user confirmed. Each function makes its own editor, gives it its context and header,
 * and shows it modally; the editor is destroyed on return. The identifier and query functions ask
 * for IVxAttribute first and treat an object without it as an element or diagram type. A null
 * object gives false without a dialog, and a model failure during the preparation is thrown before
 * anything is shown.
 */
#include "dialogs/PlexisUtilEditors.h"

#include <memory>

#include "com/ComError.h"
#include "com/VbError.h"
#include "dialogs/frmAssociations.h"
#include "editors/frmVXIDEditor.h"
#include "editors/frmVXQuery.h"
#include "grid/IContainer.h"
#include "grid/IProjectEditor.h"
#include "grid/ModelTree.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "ui/Constants.h"

namespace designer::PlexisUtil {

namespace {

std::shared_ptr<ControlManager> ProjectEditorController() {
  return LoadedProjectEditor().Container().CtrlManager();
}

// The object through its interface `I`, or null (also for no object).
template <class I>
com::ComPtr<I> LauncherAs(IUnknown* object) {
  return com::ComPtr<IUnknown>(object).As<I>();
}

// The object through its interface `I`; fails as the model answers when it lacks it.
template <class I>
com::ComPtr<I> LauncherViewed(IUnknown& object) {
  com::ComPtr<I> viewed;
  com::ThrowIfFailed(object.QueryInterface(I::kIid, viewed.ReleaseAndGetVoidAddress()));
  return viewed;
}

// Finding an image index needs no tree, so a temporary ModelTree on null does it.
int32_t ImageOf(IUnknown* object) {
  return ModelTree(nullptr).GetObjectImage(object);
}

std::string NameOf(IVxObjectType& objectType) {
  com::Bstr name;
  com::ThrowIfFailed(objectType.Name(&name));
  return name.str();
}

std::string NameOf(IVxAttribute& attribute) {
  com::Bstr name;
  com::ThrowIfFailed(attribute.Name(&name));
  return name.str();
}

// The result can be null; SetAttributeHeader turns that into an error.
com::ComPtr<IVxObjectType> OwnerOf(IVxAttribute& attribute) {
  com::ComPtr<IVxObjectType> owner;
  com::ThrowIfFailed(attribute.Owner(owner.ReleaseAndGetAddressOf()));
  return owner;
}

// The name given, else the object's own.
std::string NameOr(const std::string& name, IVxObjectType& objectType) {
  return name.empty() ? NameOf(objectType) : name;
}

// The editor's header for an attribute: the owner on the parent line, the attribute below.
template <class Editor>
void SetAttributeHeader(Editor& editor, IVxAttribute& attribute, const std::string& name) {
  auto owner = OwnerOf(attribute);
  if (!owner) throw com::VbError(com::kVbObjectNotSet);
  // A name given by the caller replaces the owner's name here; the attribute's own name still
  // comes from the model.
  editor.SetParentName(NameOr(name, *owner.Get()));
  editor.SetParentImage(ImageOf(owner.Get()));
  editor.SetObjectImage(ImageOf(&attribute));
  editor.SetObjectName(NameOf(attribute));
}

// The header of an editor opened on an element or diagram type.
template <class Editor>
void SetObjectTypeHeader(Editor& editor, IUnknown* object, const std::string& name) {
  // The object is dereferenced, so callers must have turned null away. One that lacks
  // IVxObjectType throws.
  auto objectType = LauncherViewed<IVxObjectType>(*object);
  editor.SetObjectType(objectType.Get());
  editor.SetObjectImage(ImageOf(object));
  editor.SetObjectName(NameOr(name, *objectType));
}

// Shows the editor modally and reads whether the user confirmed.
template <class Editor>
bool Confirmed(Editor& editor, ui::Form* owner) {
  // The modal Show comes back only once the dialog is closed, so the answer must be read after it.
  editor.Show(ui::vbModal, owner);
  return !editor.Canceled();
}

}  // namespace

bool EditAssociations(IUnknown* object, const std::string& name, const std::string& instruction,
                      ui::Form* owner) {
  if (!object) return false;
  auto editor = std::make_unique<frmAssociations>();
  editor->SetContainer(&ProjectEditor().Container());
  editor->SetObjectType(object);
  // The object is asked for IVxObjectType only when no name was given.
  editor->SetObjectName(name.empty() ? NameOf(*LauncherViewed<IVxObjectType>(*object)) : name);
  editor->SetObjectImage(ImageOf(object));
  // Without an instruction the dialog shows its own text, string 11577.
  if (!instruction.empty()) editor->SetInstructionMessage(instruction);
  return Confirmed(*editor, owner);
}

bool EditIdentifier(IUnknown* object, const std::string& name, const std::string& instruction,
                    bool refreshInformation, ui::Form* owner) {
  if (!object) return false;
  auto editor = std::make_unique<frmVXIDEditor>();
  editor->SetRefreshInformation(refreshInformation);
  editor->SetCtrlManager(ProjectEditorController());
  if (auto attribute = LauncherAs<IVxAttribute>(object)) {
    com::ComPtr<IVxFieldAttribute> field;
    // An identifier can be edited only on a field attribute. Any other attribute ends in a type
    // mismatch before the dialog appears, instead of being treated as an object type.
    if (FAILED(object->QueryInterface(IVxFieldAttribute::kIid, field.ReleaseAndGetVoidAddress())))
      throw com::VbError(com::kVbTypeMismatch);
    editor->SetObjectType(OwnerOf(*attribute).Get());
    editor->SetAttributeField(field.Get());
    SetAttributeHeader(*editor, *attribute, name);
  } else {
    SetObjectTypeHeader(*editor, object, name);
  }
  if (!instruction.empty()) editor->SetInstructionMessage(instruction);
  return Confirmed(*editor, owner);
}

bool EditQuery(IUnknown* object, const std::string& name, const std::string& instruction,
               bool refreshInformation, ui::Form* owner) {
  if (!object) return false;
  auto editor = std::make_unique<frmVXQuery>();
  editor->SetRefreshInformation(refreshInformation);
  // The query editor reaches the project through the container's controller as it loads.
  editor->SetContainer(&LoadedProjectEditor().Container());
  if (auto attribute = LauncherAs<IVxAttribute>(object)) {
    // Unlike EditIdentifier, this takes an attribute of any kind, with no test for a field
    // attribute.
    editor->SetAttributeQuery(attribute.Get());
    SetAttributeHeader(*editor, *attribute, name);
  } else {
    SetObjectTypeHeader(*editor, object, name);
  }
  if (!instruction.empty()) editor->SetInstructionMessage(instruction);
  return Confirmed(*editor, owner);
}

}  // namespace designer::PlexisUtil
