/*
 * Copies a property onto an element group chosen from a list. OK reads the shape of
 * propertyToCopy_, refuses a direct effect that a link target cannot have, creates a property of
 * the same shape on the target, and then transfers the flag model and settings. propertyToCopy_
 * must be set before OK is clicked, because it is dereferenced without a check.
 */
#include "dialogs/frmVXCopyProperty.h"

#include <string>

#include "CopySteps.h"
#include "ProjectListNames.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "grid/GraphicParameterCode.h"
#include "grid/IProjectEditor.h"
#include "grid/VXConst.h"
#include "grid/VexloUtilsCopies.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"

namespace designer {

namespace {

// The settings that apply to a target of that kind.
VexloUtils::CopyMode CopyPropertyModeFor(LONG targetKind) {
  switch (targetKind) {
    case kVxLink:
    case kVxSubLink:
      return VexloUtils::CopyMode::Link;
    case kVxNode:
    case kVxNodeOnLink:
      return VexloUtils::CopyMode::Node;
    case kVxDrawing:
      return VexloUtils::CopyMode::Drawing;
    default:
      // Kinds without a mode of their own get the full set of settings.
      return VexloUtils::CopyMode::All;
  }
}

}  // namespace

frmVXCopyProperty::frmVXCopyProperty()
    : ObjectDialog("frmVXCopyProperty", 6870, 1710, "11667", kHelpContextId, kUnableToCopy) {
  M_labelElementTypeName.SetAlignment(ui::vbRightJustify);
  M_labelElementTypeName.Move(120, 180, 2055, 255);
  m_comboGrtypeName.Move(2280, 120, 4335, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3960, 720, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(5400, 720, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);

  OnLoad = [this] { Form_Load(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmVXCopyProperty::Form_Load() {
  LoadStep();
  m_comboGrtypeName.Clear();
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(Project().ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  for (const auto& elementType : ListedItems<IVxElementType>(elementTypes.Get())) {
    VARIANT_BOOL isGroup = VARIANT_FALSE;
    com::ThrowIfFailed(elementType->IsElementGroup(&isGroup));
    // Types that are not element groups are left out, so they cannot be picked as a target.
    if (isGroup != VARIANT_FALSE) m_comboGrtypeName.AddItem(NameOfListed(*elementType.Get()));
  }
}

void frmVXCopyProperty::m_btnOK_Click() {
  Attempt([this] {
    const std::string targetName = m_comboGrtypeName.Text();
    if (targetName.empty()) {
      TryAgain(Dictionary().TheElementTypeMustHaveAName());
      return;
    }
    com::ComPtr<IVxElementType> target;
    com::ThrowIfFailed(Project().GetElementType(targetName, target.ReleaseAndGetAddressOf()));
    // The lookup may succeed without finding a type, and the kind is read through this pointer
    // next.
    if (!target) throw com::VbError(com::kVbObjectNotSet);
    LONG targetKind = 0;
    com::ThrowIfFailed(target->Kind(&targetKind));
    IVxProperty& source = *propertyToCopy_.Get();
    const PropertyShape shape = ShapeOfProperty(source);
    // The effect code is looked at only for a direct property going to a link or sub-link. For
    // example, a direct effect that IsLinkEffect rejects is refused for kVxSubLink but passes for
    // kVxNode. The refusal comes before anything is created, so there is nothing to undo, and the
    // form stays open.
    if (shape.kind == kVxDirectProperty && (targetKind == kVxLink || targetKind == kVxSubLink) &&
        !VexloUtils::IsLinkEffect(static_cast<GraphicParameterCode>(shape.effectCode))) {
      ui::MsgBox(Dictionary().ThisEffectDoesNotExistForALink(), ui::vbOKOnly | ui::vbExclamation,
                 Dictionary().UnableToCopy());
      return;
    }
    com::ComPtr<IVxProperty> made = CreateShapedProperty(*target.Get(), shape);
    // From here the new property exists on the target, so the second callable deletes it as the
    // undo step.
    CompleteOrTakeBack(
        [&] {
          com::ComPtr<IVxFlagModel> flagModel;
          // The flag model is not copied: the new property is given the same model object as the
          // source, or null if the source returns none.
          com::ThrowIfFailed(source.FlagModel(flagModel.ReleaseAndGetAddressOf()));
          com::ThrowIfFailed(made->SetFlagModel(flagModel.Get()));
          // The mode follows the target's kind, not that of the source's owner: a kVxNodeOnLink
          // target gets CopyMode::Node.
          VexloUtils::CopyPropertySettings(made.Get(), &source, CopyPropertyModeFor(targetKind));
        },
        [&] { return made->Delete(); });
    MarkProjectModified();
    RefreshEditor([&](IProjectEditor& editor) { editor.EditProperty(target.Get(), shape.name); });
    Unload();
  });
}

}  // namespace designer
