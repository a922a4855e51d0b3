/*
 * Creates a diagram type under a new name and an optional parent and fills it from an existing
 * one. OK checks the name, creates the empty type in the project and passes it to CopyContent,
 * which brings over attributes, associated element types, settings and builder rules. If that
 * fails, the deletion supplied beside it can remove the unfinished type. The source must be in
 * diagramTypeToCopy_ before OK is pressed. After success the editor is asked to open the copy and
 * the window closes.
 */
#include "dialogs/frmVXCopyDiagramType.h"

#include <string>

#include "CopySteps.h"
#include "ProjectListNames.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/BuilderRuleProxy.h"
#include "foundation/ListEntry.h"
#include "grid/IProjectEditor.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/PlexisUtilBuilders.h"
#include "grid/PlexisUtilCopies.h"
#include "grid/VXConst.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Constants.h"

namespace designer {

namespace {

// The attribute kinds whose settings the copy takes over; geometry and property-set attributes
// come with their name and kind only.
constexpr LONG kCopiedDiagramAttributeKinds[] = {kVxConstantAttribute, kVxFieldAttribute,
                                                 kVxFunctionAttribute, kVxQueryAttribute,
                                                 kVxFormattedAttribute};

}  // namespace

frmVXCopyDiagramType::frmVXCopyDiagramType()
    : ObjectDialog("frmVXCopyDiagramType", 6870, 2175, "11670", kHelpContextId, kUnableToCopy) {
  m_labelFatherName.SetAlignment(ui::vbRightJustify);
  m_labelFatherName.Move(120, 180, 2055, 255);
  m_comboFatherName.Move(2280, 120, 4335, 315);
  m_labelName.SetAlignment(ui::vbRightJustify);
  m_labelName.Move(120, 660, 2055, 255);
  m_textName.Move(2280, 600, 4335, 315);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3960, 1200, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(5400, 1200, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);
  SelectAllOnFocus(m_textName);
  EnableOkForValidNames(m_textName, m_btnOK);

  OnLoad = [this] { Form_Load(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

void frmVXCopyDiagramType::Form_Load() {
  LoadStep();
  // The controls keep their state across an unload: a new opening starts from the first one.
  m_textName.SetText("");
  // Set after the name is cleared, so the button is enabled whatever the change of text did to it.
  // An empty name is then met with a message when OK is pressed.
  m_btnOK.SetEnabled(true);
  m_comboFatherName.Clear();
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  com::ThrowIfFailed(Project().DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  for (const std::string& name : ListedNames<IVxDiagramType>(diagramTypes.Get()))
    m_comboFatherName.AddItem(name);
  // The blank entry lets the user go back to having no parent after picking one.
  m_comboFatherName.AddItem("");
}

void frmVXCopyDiagramType::m_btnOK_Click() {
  Attempt([this] {
    const std::string name = TrimmedName(m_textName);
    if (name.empty()) {
      TryAgain(Dictionary().TheDiagramTypeMustHaveAName());
      return;
    }
    // Stays null when no parent is chosen, and the new type is then created without one.
    com::ComPtr<IVxDiagramType> parent;
    if (!m_comboFatherName.Text().empty()) {
      com::ThrowIfFailed(
          Project().GetDiagramType(m_comboFatherName.Text(), parent.ReleaseAndGetAddressOf()));
    }
    com::ComPtr<IVxDiagramType> copy;
    com::ThrowIfFailed(
        ProjectEdit()->CreateDiagramType(name, parent.Get(), copy.ReleaseAndGetAddressOf()));
    // CopyContent takes references, so an empty result has to be stopped here, before it is
    // dereferenced.
    if (!copy) throw com::VbError(com::kVbObjectNotSet);
    // The type is already in the project at this point. The second function deletes it again, so
    // that a failed copy need not leave a half-filled diagram type behind.
    CompleteOrTakeBack([&] { CopyContent(*copy.Get(), *diagramTypeToCopy_.Get()); },
                       [&] { return copy->Delete(VARIANT_FALSE); });
    MarkProjectModified();
    RefreshEditor([&](IProjectEditor& editor) { editor.EditDiagramType(name); });
    Unload();
  });
}

// Fills the new type in a fixed order: attributes, element types, settings, then rules. The query
// is cleared after the builder set-up because that set-up writes one.
void frmVXCopyDiagramType::CopyContent(IVxDiagramType& copy, IVxDiagramType& source) {
  PlexisUtil::CopyAttributes(copy, source, kCopiedDiagramAttributeKinds);
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(source.AssociatedElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  // The copy is associated with the same element types as the source; the element types themselves
  // are not duplicated.
  for (const auto& elementType : ListedItems<IVxElementType>(elementTypes.Get()))
    com::ThrowIfFailed(copy.Associate(elementType.Get()));

  const auto clsid = PlexisUtil::GetBuilderCLSID(&source);
  // A source without a builder gives an empty text, which matches neither of the builders tested
  // below, so the set-up is skipped.
  const std::string builder = clsid ? PlexisUtil::ClassIdText(clsid.Get()) : "";
  PlexisUtil::CopyTypeSettings(copy, source, false);
  const bool geometricNetwork = builder == PlexisUtil::kGeometricNetworkBuilder;
  // Only these two builders get the standard set-up. The flag passed to it is false for the
  // geometric network builder and true for the network dataset builder.
  if (geometricNetwork || builder == PlexisUtil::kNetworkDatasetBuilder) {
    // The standard set-up of the builder, without the query it writes.
    PlexisUtil::SetupDiagramTypeQuery(&copy, Manager(), !geometricNetwork, true);
    com::ThrowIfFailed(copy.SetQuery(""));
  }

  // The rules are read from the source and rebuilt one by one on the copy.
  const auto rules = PlexisUtil::GetRules(&source);
  LONG count = 0;
  com::ThrowIfFailed(rules->Count(&count));
  // Positions start at 1, and each rule is added at the position it has in the source, so the
  // order is kept: the third rule of the source becomes the third of the copy.
  for (LONG position = 1; position <= count; ++position) {
    const auto rule = ListEntryAt<BuilderRuleProxy>(*rules.Get(), position);
    const auto made = PlexisUtil::AddRule(&copy, static_cast<int16_t>(position));
    made->SetSchematicRule(rule->SchematicRule().Get());
    made->SetPropertySet(rule->PropertySet().Get());
    // The active state is carried over as well, so a rule switched off in the source is also off
    // in the copy.
    made->SetIsActive(rule->IsActive());
  }
}

}  // namespace designer
