/*
 * Creates a new element type from an existing one and fills it with the source's content. Loading
 * the form offers possible parents, and OK checks the name, creates the type and copies into it
 * before the project is marked modified and the editor is refreshed. elementTypeToCopy_ links the
 * steps: both the load and OK dereference it, so it must be set before the form loads. Copying
 * runs from attributes and settings to the parts that belong to element groups.
 */
#include "dialogs/frmVXCopyElementType.h"

#include <string>

#include "CopySteps.h"
#include "ProjectListNames.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "com/VbError.h"
#include "dialogs/frmVXCreateElementType.h"
#include "foundation/StringService.h"
#include "grid/IProjectEditor.h"
#include "grid/PlexisUtilCopies.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsCopies.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Constants.h"

namespace designer {

namespace {

constexpr LONG kCopyElementTypeReservedName = 11617;

}  // namespace

frmVXCopyElementType::frmVXCopyElementType()
    : ObjectDialog("frmVXCopyElementType", 6975, 2175, "11669", kHelpContextId, kUnableToCopy) {
  m_labelParentName.SetAlignment(ui::vbRightJustify);
  m_labelParentName.Move(120, 180, 2055, 255);
  m_comboParentName.Move(2280, 120, 4455, 315);
  m_labelName.SetAlignment(ui::vbRightJustify);
  m_labelName.Move(120, 660, 2055, 255);
  m_textName.Move(2280, 600, 4455, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(4080, 1200, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(5520, 1200, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);
  SelectAllOnFocus(m_textName);
  EnableOkForValidNames(m_textName, m_btnOK);

  OnLoad = [this] { Form_Load(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmVXCopyElementType::Form_Load() {
  LoadStep();
  // The controls keep their state across an unload: a new opening starts from the first one.
  m_textName.SetText("");
  // Set after the text is cleared, so OK can be clicked while the name is still empty;
  // m_btnOK_Click therefore does its own empty check.
  m_btnOK.SetEnabled(true);
  m_comboParentName.Clear();
  LONG sourceKind = 0;
  com::ThrowIfFailed(elementTypeToCopy_->Kind(&sourceKind));
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(Project().ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  for (const auto& elementType : ListedItems<IVxElementType>(elementTypes.Get())) {
    LONG kind = 0;
    com::ThrowIfFailed(elementType->Kind(&kind));
    // The copy gets the source's kind, so parents of another kind are not offered: for a kVxLink
    // source, a kVxNode type is skipped. The source itself is not filtered out.
    if (kind == sourceKind) m_comboParentName.AddItem(NameOfListed(*elementType.Get()));
  }
  // Choosing this blank entry leaves parent null in m_btnOK_Click, which creates a copy without a
  // parent.
  m_comboParentName.AddItem("");
}

void frmVXCopyElementType::m_btnOK_Click() {
  Attempt([this] {
    com::ComPtr<IVxElementType> parent;
    if (!m_comboParentName.Text().empty()) {
      com::ThrowIfFailed(
          Project().GetElementType(m_comboParentName.Text(), parent.ReleaseAndGetAddressOf()));
    }
    const std::string name = TrimmedName(m_textName);
    if (frmVXCreateElementType::IsReservedName(name)) {
      TryAgain(
          ResolveResString(kCopyElementTypeReservedName, {com::Variant("#1"), com::Variant(name)}));
      return;
    }
    if (name.empty()) {
      TryAgain(Dictionary().TheElementTypeMustHaveAName());
      return;
    }
    IVxElementType& source = *elementTypeToCopy_.Get();
    LONG kind = 0;
    com::ThrowIfFailed(source.Kind(&kind));
    VARIANT_BOOL isGroup = VARIANT_FALSE;
    com::ThrowIfFailed(source.IsElementGroup(&isGroup));
    com::ComPtr<IVxElementType> copy;
    com::ThrowIfFailed(ProjectEdit()->CreateElementType(name, kind, parent.Get(), isGroup,
                                                        copy.ReleaseAndGetAddressOf()));
    // A call can succeed and still hand back no object, and the next step dereferences copy.
    if (!copy) throw com::VbError(com::kVbObjectNotSet);
    // The first callable fills the new type; the second is its undo, deleting the type that
    // already stands in the project.
    CompleteOrTakeBack([&] { CopyContent(*copy.Get(), source); },
                       [&] { return copy->Delete(VARIANT_FALSE); });
    MarkProjectModified();
    RefreshEditor([&](IProjectEditor& editor) { editor.EditElementType(name); });
    Unload();
  });
}

void frmVXCopyElementType::CopyContent(IVxElementType& copy, IVxElementType& source) {
  // Attributes go first because CopyProperties ties properties to attributes of the copy by name
  // alone.
  PlexisUtil::CopyAttributes(copy, source, PlexisUtil::kEveryAttributeKind);
  PlexisUtil::CopyTypeSettings(copy, source);
  VARIANT_BOOL isGroup = VARIANT_FALSE;
  com::ThrowIfFailed(copy.IsElementGroup(&isGroup));
  // A type that is not an element group is complete here. The copy was created with the source's
  // group flag, so asking the copy gives the answer for both.
  if (isGroup == VARIANT_FALSE) return;
  VexloUtils::CopyElementTypeEffects(&copy, &source);
  CopyProperties(copy, source);
  PlexisUtil::CopyUserData(copy, source);
  PlexisUtil::CopyModels(copy, source);
}

void frmVXCopyElementType::CopyProperties(IVxElementType& copy, IVxElementType& source) {
  com::ComPtr<IVxPropertyList> properties;
  com::ThrowIfFailed(source.Properties(properties.ReleaseAndGetAddressOf()));
  for (const auto& property : ListedItems<IVxProperty>(properties.Get())) {
    const PropertyShape shape = ShapeOfProperty(*property.Get());
    com::ComPtr<IVxProperty> made = CreateShapedProperty(copy, shape);
    // Direct properties take nothing beyond their shape; other kinds also have their settings
    // copied.
    if (shape.kind != kVxDirectProperty)
      VexloUtils::CopyPropertySettings(made.Get(), property.Get(), VexloUtils::CopyMode::All);
    // This attribute belongs to the source, so only its name is passed on to the copy. A property
    // without an attribute stays unassociated.
    com::ComPtr<IVxAttribute> attribute;
    com::ThrowIfFailed(property->Attribute(attribute.ReleaseAndGetAddressOf()));
    if (attribute)
      com::ThrowIfFailed(copy.AssociateProperty(made.Get(), NameOfListed(*attribute.Get())));
  }
}

}  // namespace designer
