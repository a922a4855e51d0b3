// frmDiagramTypeWizard: the parent combo and the builder's property pages.
#include <string>

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/VXConst.h"
#include "ui/PropertySheet.h"
#include "win/Text.h"

namespace designer {

namespace {

// A property sheet offering the builders' pages, and the set holding the builder component.
struct WizardBuilderSheet {
  com::ComPtr<IPropertySheet> sheet;
  com::ComPtr<IObjectSet> objects;
};

// Puts the builder alone into a new object set and limits a new property sheet to the category
// PlexisUtil::kBuilderPageCategory. Both the button's enabling and the dialog itself start from
// this pair, so they look at the same pages. A failing step throws, so a caller that gets a result
// has both pointers filled.
WizardBuilderSheet MakeWizardBuilderSheet(IUnknown* builder) {
  WizardBuilderSheet made;
  com::ThrowIfFailed(com::CreateObject(ui::kClsidObjectSet, &made.objects));
  com::ThrowIfFailed(made.objects->Add(builder));
  com::ComPtr<IClassIdentifier> category;
  com::ThrowIfFailed(com::CreateObject(com::ClassIdentifier::kClsid, &category));
  com::ThrowIfFailed(category->SetValue(com::Variant(PlexisUtil::kBuilderPageCategory)));
  com::ThrowIfFailed(com::CreateObject(ui::kClsidPropertySheet, &made.sheet));
  com::ThrowIfFailed(made.sheet->AddCategoryID(category.Get()));
  return made;
}

}  // namespace

void frmDiagramTypeWizard::FillParentDiagramTypes() {
  cboParentDiagramType.Clear();
  // The empty entry stands for "no parent": cboParentDiagramType_Click turns its empty text into a
  // null parent.
  cboParentDiagramType.AddItem({});
  const std::string workingName = NameOf(*working_);
  const std::string givenName = creating_ ? std::string() : NameOf(*given_);
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  com::ThrowIfFailed(Project().DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  LONG count = 0;
  com::ThrowIfFailed(diagramTypes->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxDiagramType> diagramType;
    com::ThrowIfFailed(diagramTypes->Item(i, diagramType.ReleaseAndGetAddressOf()));
    const std::string name = NameOf(*diagramType);
    // A diagram type must not be offered as its own parent, so the working one is left out, and
    // when editing the given one as well, whatever the letter case. With Roads, Pipes and a
    // working copy Pipes2 of Pipes, the combo holds the empty entry and Roads.
    if (win::EqualsNoCase(name, workingName)) continue;
    if (!creating_ && win::EqualsNoCase(name, givenName)) continue;
    cboParentDiagramType.AddItem(name);
  }
  com::ComPtr<IVxDiagramType> parent;
  com::ThrowIfFailed(working_->Parent(parent.ReleaseAndGetAddressOf()));
  // Without a parent the index is -1, which leaves no entry selected rather than the empty one.
  cboParentDiagramType.SetListIndex(
      parent ? PlexisUtil::FindItemIndex(NameOf(*parent), cboParentDiagramType) : -1);
}

void frmDiagramTypeWizard::cboParentDiagramType_Click() {
  // While loading_ is set, a change of selection must not write a parent back into working_.
  if (loading_) return;
  com::ComPtr<IVxDiagramType> parent;
  if (!cboParentDiagramType.Text().empty()) {
    com::ThrowIfFailed(
        Project().GetDiagramType(cboParentDiagramType.Text(), parent.ReleaseAndGetAddressOf()));
  }
  // Parent is still null when the text is empty, so this call also removes an earlier parent.
  com::ThrowIfFailed(working_->SetParent(parent.Get()));
  ValidateWizardTabs();
}

// Asks a sheet made for the current builder whether it has pages for it. Without a builder no
// sheet is made and the button is disabled.
void frmDiagramTypeWizard::UpdateBuilderPropertiesButton() {
  bool pages = false;
  if (builder_) {
    WizardBuilderSheet made = MakeWizardBuilderSheet(builder_.Get());
    VARIANT_BOOL exist = VARIANT_FALSE;
    com::ThrowIfFailed(made.sheet->PagesExist(made.objects.Get(), &exist));
    pages = exist != VARIANT_FALSE;
  }
  btnBuilderPropertyPage.SetEnabled(pages);
}

void frmDiagramTypeWizard::btnBuilderPropertyPage_Click() {
  if (cboSchematicBuilder.Text().empty() || !builder_) return;
  WizardBuilderSheet made = MakeWizardBuilderSheet(builder_.Get());
  com::ThrowIfFailed(made.sheet->SetTitle(com::Bstr(Dictionary().BuilderProperties())));
  com::ThrowIfFailed(made.sheet->SetFirstDisplayOption(VARIANT_TRUE));
  com::ThrowIfFailed(made.sheet->SetSecondDisplayOption(VARIANT_FALSE));
  VARIANT_BOOL accepted = VARIANT_FALSE;
  com::ThrowIfFailed(made.sheet->EditProperties(made.objects.Get(), hWnd(), &accepted));
  // Cancelling the sheet returns before anything is written to working_.
  if (!accepted) return;
  com::ComPtr<IPropertySet> settings;
  // The sheet edits the builder component, not the diagram type, so the settings are read back
  // from builder_ and stored in working_.
  com::ThrowIfFailed(builder_->PropertySet(settings.ReleaseAndGetAddressOf()));
  PlexisUtil::SetBuilderPropertySet(working_.Get(), settings.Get());
  // Comes before the validation because it may disable the associations tab and clear its check
  // marks.
  UpdateAssociationsTabAvailability();
  ValidateWizardTabs();
}

}  // namespace designer
