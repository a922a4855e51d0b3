// frmDiagramTypeWizard: OK, the clean-up when the window unloads, and the launch timer.
#include <exception>
#include <functional>
#include <string>

#include "com/ComError.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "grid/ControlManager.h"
#include "grid/IContainer.h"
#include "grid/IProjectEditor.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/PlexisUtilCopies.h"
#include "schematic/AttributeInterfaces.h"

namespace designer {

namespace {

// The clean-up reports nothing: each of its steps goes on when another fails.
void IgnoringCleanUpFailure(const std::function<void()>& step) {
  // Swallows what derives from std::exception; anything else thrown by the step still gets out.
  try {
    step();
  } catch (const std::exception&) {
  }
}

// Every element type of a set, in order.
void ForEachWizardElementType(IVxElementTypeSet* elementTypes,
                              const std::function<void(IVxElementType&)>& each) {
  // A null set counts as an empty one.
  if (!elementTypes) return;
  LONG count = 0;
  com::ThrowIfFailed(elementTypes->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxElementType> elementType;
    com::ThrowIfFailed(elementTypes->Item(i, elementType.ReleaseAndGetAddressOf()));
    // Each element type has its own guard, so one that fails does not keep the later ones from
    // their turn. A failing Count or Item does end the loop and reaches the caller.
    if (elementType) IgnoringCleanUpFailure([&] { each(*elementType); });
  }
}

}  // namespace

// Completes working_ first (filter attributes, then associations) and only then keeps it, because
// KeepWorkingDiagramType copies working_ as it stands into the given type when editing.
void frmDiagramTypeWizard::btnOK_Click() {
  Attempt([this] {
    // Option 1 is "don't filter". Choosing it only emptied the list on screen; the field
    // attributes are still in working_ and are deleted here, once the user has confirmed with OK.
    if (optFilterData[1].Value() && customQuery_) {
      if (auto filterAttributes = PlexisUtil::GetFieldAttributes(working_.Get())) {
        LONG count = 0;
        com::ThrowIfFailed(filterAttributes->Count(&count));
        for (LONG i = 1; i <= count; ++i) {
          com::ComPtr<IVxAttribute> attribute;
          com::ThrowIfFailed(filterAttributes->Item(i, attribute.ReleaseAndGetAddressOf()));
          com::ThrowIfFailed(working_->DeleteAttribute(attribute.Get()));
        }
      }
    }
    ApplyAssociations();
    // On false the window stays open and canceled_ keeps its value, so the user can go on editing.
    if (!KeepWorkingDiagramType()) return;

    // A new diagram type is working_ itself; an edited one is given_, which has just received the
    // copy. The query below must be set up on the one that lives on, since the working copy is
    // deleted at clean-up.
    IVxDiagramType* kept = creating_ ? working_.Get() : given_.Get();
    const bool networkDataset =
        PlexisUtil::IsBuilderCLSID(working_.Get(), PlexisUtil::kNetworkDatasetBuilder);
    // Either network builder needs the query set up; the flag passed on tells which of the two it
    // is.
    if (networkDataset ||
        PlexisUtil::IsBuilderCLSID(working_.Get(), PlexisUtil::kGeometricNetworkBuilder)) {
      PlexisUtil::SetupDiagramTypeQuery(kept, Manager(), networkDataset, false);
    }
    MarkProjectModified();
    // Must be set before Unload, because CleanUp reads it to choose between undoing and keeping.
    canceled_ = false;
    Unload();
  });
}

// Returns whether the result was kept. When creating there is nothing to copy: working_ takes the
// name from the text box, and SetName is skipped when the name is already the same. When editing,
// working_ is copied over given_.
bool frmDiagramTypeWizard::KeepWorkingDiagramType() {
  if (creating_) {
    com::Bstr name;
    com::ThrowIfFailed(working_->Name(&name));
    if (txtDiagramTypeName.Text() != name.str()) {
      com::ThrowIfFailed(working_->SetName(txtDiagramTypeName.Text()));
    }
    return true;
  }
  // The given diagram type may be half changed when the copy stops: the project is marked
  // modified and the window stays open with the working copy and its edits.
  bool copied = false;
  try {
    copied = PlexisUtil::CopyObjectType(working_.Get(), given_.Get());
  } catch (const std::exception&) {
    MarkProjectModified();
    throw;
  }
  if (!copied) MarkProjectModified();
  return copied;
}

// Works in a fixed order: undo the element type changes, delete working_ where it is not the
// result, refresh the container, then open the editor after OK. Each step is guarded by itself, so
// a failure in one still lets the next run.
void frmDiagramTypeWizard::CleanUp() {
  // Only a cancelled window is rolled back. The element types the snapshot reports as new are
  // deleted before the recorded ones get their associations back.
  if (canceled_ && snapshot_ && working_) {
    IgnoringCleanUpFailure([this] {
      ForEachWizardElementType(snapshot_->NewElementTypes(false).Get(), [](IVxElementType& made) {
        com::ThrowIfFailed(made.Delete(VARIANT_TRUE));
      });
    });
    IgnoringCleanUpFailure([this] {
      ForEachWizardElementType(snapshot_->RecordedElementTypes().Get(),
                               [this](IVxElementType& recorded) {
                                 VARIANT_BOOL associated = VARIANT_FALSE;
                                 com::ThrowIfFailed(working_->IsAssociated(&recorded, &associated));
                                 // Changes an association only where it differs from the snapshot:
                                 // associated then but not now is associated again, the reverse is
                                 // dissociated, and equal states are left alone.
                                 if (snapshot_->WasElementTypeAssociated(&recorded)) {
                                   if (!associated)
                                     com::ThrowIfFailed(working_->Associate(&recorded));
                                 } else if (associated) {
                                   com::ThrowIfFailed(working_->Dissociate(&recorded));
                                 }
                               });
    });
  }
  // Keeps working_ in one case only, a new type confirmed with OK. A cancelled new type is
  // unwanted, and when editing working_ is a mere copy, whether confirmed or not. This has to
  // follow the roll-back above, which still calls working_.
  if (working_ && (canceled_ || !creating_)) {
    IgnoringCleanUpFailure([this] { com::ThrowIfFailed(working_->Delete(VARIANT_FALSE)); });
  }
  IgnoringCleanUpFailure([this] {
    if (IContainer* container = Container()) container->Refresh({});
  });
  if (!canceled_) {
    IgnoringCleanUpFailure([this] {
      if (IProjectEditor* editor = LoadedEditor())
        editor->EditDiagramType(txtDiagramTypeName.Text());
    });
  }
}

void frmDiagramTypeWizard::Unloaded() {
  given_.Reset();
  working_.Reset();
  builder_.Reset();
  selectedDataSource_.Reset();
  snapshot_.reset();
  created_.clear();
  // These plain pointers must not outlive the window's list contents.
  currentCell_ = nullptr;
  highlightedCell_ = nullptr;
  mdlTree_.reset();
  // Stops a launch still waiting, so that it does not fire after the references above are gone.
  tmrLaunch.SetEnabled(false);
}

// Puts an action off until the timer ticks, so the handler that asks for it can finish first.
// There is room for one action: a second call before the tick replaces the first.
void frmDiagramTypeWizard::Launch(int16_t action) {
  launchAction_ = action;
  tmrLaunch.SetEnabled(true);
}

void frmDiagramTypeWizard::tmrLaunch_Timer() {
  // Stopped before the action runs, which makes the timer fire once per launch. Stopping it
  // afterwards would also cancel a new Launch made during the action.
  tmrLaunch.SetEnabled(false);
  switch (launchAction_) {
    case kLaunchQueryIdentifierEditor:
      if (btnQueryIDEditor.Enabled()) btnQueryIDEditor.SetValue(true);
      break;
    case kLaunchFilterAttributeIdentifierEditor: {
      ui::ToolbarButton& button = tbrFilterAttributes.Buttons().Item("IDEditor");
      if (button.Enabled() && tbrFilterAttributes.OnButtonClick) {
        tbrFilterAttributes.OnButtonClick(button);
      }
      break;
    }
    case kLaunchFilterAttributeLabelEdit:
      // The row may be gone or the list disabled or hidden by the time of the tick; the request is
      // then dropped.
      if (ui::ListItem* row = lvwFilterAttributes.SelectedItem();
          row && lvwFilterAttributes.IsUsable() && lvwFilterAttributes.IsShown()) {
        lvwFilterAttributes.SetFocus();
        lvwFilterAttributes.EditLabel(*row);
      }
      break;
    default:
      break;
  }
}

}  // namespace designer
