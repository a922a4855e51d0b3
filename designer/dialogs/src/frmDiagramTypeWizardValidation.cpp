// frmDiagramTypeWizard: the tab lights, the enabling of OK and what keeps it disabled.
#include <string>

#include "com/ComError.h"
#include "dialogs/frmDiagramTypeWizard.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "grid/PlexisUtilBindings.h"
#include "win/Text.h"

namespace designer {

namespace {

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

}  // namespace

// Recomputes the lights, the toolbar buttons, the OK button and the text that explains why OK is
// disabled. Each check gives a problem text, and an empty text means the check passed. Nothing
// happens while the wizard is loading.
void frmDiagramTypeWizard::ValidateWizardTabs() {
  if (loading_) return;
  const std::string nameProblem = NameProblem();
  const bool nameOk = nameProblem.empty();
  const bool builderChosen = !cboSchematicBuilder.Text().empty();
  // Called even when the name is already wrong, because it also sets the controls and the light of
  // its own tab.
  const std::string queryProblem = ValidateCustomQueryTab();
  const bool queryOk = queryProblem.empty();

  const bool hasRows = !lvwElementTypes.Items().Empty();
  tbrAssociate.Buttons().Item("SelectAll").SetEnabled(hasRows);
  tbrAssociate.Buttons().Item("ClearAll").SetEnabled(hasRows);
  const bool editable = CanEditSelectedElementType();
  for (const char* key : {"DeleteElementType", "QueryEditor", "IDEditor"})
    tbrAssociate.Buttons().Item(key).SetEnabled(editable);

  const bool associationsTab = Tabs.TabEnabled(kAssociationsTab);
  std::string associationsProblem;
  bool caution = false;
  if (associationsTab) {
    // Element types need a query and an identifier of their own only while the custom query is in
    // use. This check comes before the one on enforced associations, so its message wins.
    const ui::ListItem* unqueried = customQuery_ ? RowWithoutQueryOrIdentifier() : nullptr;
    if (unqueried) {
      associationsProblem = Quoted(unqueried->Text()) + " needs a " + GetResString(11005) +
                            " and an " + GetResString(11409);
    } else if (chkEnforceBothAssociations.Value() == 1 && !HasCheckedElementKinds(3)) {
      // A caution leaves the problem text empty: the tab turns yellow but OK stays available. The
      // problem text is set only when this second test fails too.
      caution = HasCheckedElementKinds(1);
      if (!caution) {
        associationsProblem =
            "check a Node element type, or uncheck " + Quoted(GetResString(14840));
      }
    }
  }
  // A disabled associations tab has had no check run, so its problem text is empty and it cannot
  // hold back OK.
  const bool associationsOk = associationsProblem.empty();

  SetTabLight(kNameTab, builderChosen && nameOk ? kGreen : kRed);
  if (associationsTab) {
    SetTabLight(kAssociationsTab, caution ? kYellow : associationsOk ? kGreen : kRed);
  } else {
    SetTabLight(kAssociationsTab, kNoLight);
  }
  btnOK.SetEnabled(builderChosen && nameOk && queryOk && associationsOk);

  // The first condition that keeps OK disabled, in the order of the tabs, named by its tab.
  const auto onTab = [this](int16_t tab, const std::string& problem) {
    return Tabs.TabCaption(tab) + ": " + problem;
  };
  // Only one reason is shown at a time. With both an invalid name and a missing query the label
  // speaks of the name; once that is corrected, the next validation shows the query.
  std::string blocked;
  if (!nameOk) {
    blocked = onTab(kNameTab, nameProblem);
  } else if (!builderChosen) {
    blocked = onTab(kNameTab, "select a " + GetResString(12002));
  } else if (!queryOk) {
    blocked = onTab(kCustomQueryTab, queryProblem);
  } else if (!associationsOk) {
    blocked = onTab(kAssociationsTab, associationsProblem);
  }
  lblOKBlocked.SetCaption(blocked);
}

// Returns the reason the name cannot be used, or an empty text. The cheap tests on the text come
// first, and the project is searched only for a name that differs from those this wizard already
// holds.
std::string frmDiagramTypeWizard::NameProblem() {
  const std::string& text = txtDiagramTypeName.Text();
  if (text.empty()) return "the diagram type needs a " + GetResString(11061);
  if (!Utilitaires::HasNoInvalidCharacters(text))
    return Quoted(text) + " holds a character a name may not hold";
  // The working diagram type is in the project under its own name, so without this test the lookup
  // below could report it as another type.
  if (text == NameOf(*working_)) return {};
  // When an existing type is edited, the box shows the original's name, which the project still
  // holds. given_ is empty while creating, hence the test of creating_ first.
  if (!creating_ && text == NameOf(*given_)) return {};
  com::ComPtr<IVxDiagramType> other;
  com::ThrowIfFailed(Project().GetDiagramType(text, other.ReleaseAndGetAddressOf()));
  // The names are compared without regard to case, and the message quotes the stored spelling:
  // typing "roads" can be answered with 'Roads'.
  if (other && win::EqualsNoCase(NameOf(*other), text))
    return "another diagram type is named " + Quoted(NameOf(*other));
  return {};
}

// Finds the first link or node row that lacks a query or an identifier, or gives null. The pointer
// refers to a row of the list itself, so it must not be kept once the rows change.
const ui::ListItem* frmDiagramTypeWizard::RowWithoutQueryOrIdentifier() {
  const ui::ListItems& rows = lvwElementTypes.Items();
  for (int32_t i = 1; i <= rows.Count(); ++i) {
    const ui::ListItem& row = rows.Item(i);
    com::ComPtr<IVxElementType> elementType;
    com::ThrowIfFailed(Project().GetElementType(row.Text(), elementType.ReleaseAndGetAddressOf()));
    // A row whose element type the project does not find is passed over, as is one that is neither
    // a link nor a node.
    if (!elementType) continue;
    LONG kind = 0;
    com::ThrowIfFailed(elementType->Kind(&kind));
    if (kind != kVxLink && kind != kVxNode) continue;
    com::Bstr query;
    com::ThrowIfFailed(elementType->Query(&query));
    // Both the stored element type and the cells on screen must be filled. A query present in one
    // and missing from the other still makes the row incomplete.
    if (query.str().empty() || PlexisUtil::GetReferencedFields(elementType.Get()).empty() ||
        CellText(row, kQueryCell).empty() || CellText(row, kIdentifierCell).empty()) {
      return &row;
    }
  }
  return nullptr;
}

// Returns the first problem of the custom query tab and sets its light. While the custom query is
// off or filter option 1 is chosen nothing is required, and the result is empty.
std::string frmDiagramTypeWizard::ValidateCustomQueryTab() {
  EnableCustomQueryControls();
  std::string problem;
  bool caution = false;
  if (customQuery_ && !optFilterData[1].Value()) {
    if (!selectedDataSource_) {
      problem = "select a " + GetResString(11004);
    } else if (txtQueryString.Text().empty()) {
      problem = "the diagram type needs a " + GetResString(11005);
    } else if (txtQueryIdentifier.Text().empty()) {
      problem = "the diagram type needs an " + GetResString(11409);
    }
    const ui::ListItems& rows = lvwFilterAttributes.Items();
    // The loop also tests `problem`, so it stops at the first fault and never overwrites a message
    // about the data source, query or identifier.
    for (int32_t i = 1; i <= rows.Count() && problem.empty(); ++i) {
      if (CellText(rows.Item(i), kFieldNameCell).empty())
        problem = "the filter attribute " + Quoted(rows.Item(i).Text()) + " has no field";
    }
    // With a complete query and no filter attributes the light is yellow and the returned text
    // empty, so OK is not held back.
    caution = rows.Empty() || !problem.empty();
  }
  if (customQuery_) {
    SetTabLight(kCustomQueryTab, !problem.empty() ? kRed : caution ? kYellow : kGreen);
  } else {
    SetTabLight(kCustomQueryTab, kNoLight);
  }
  return problem;
}

void frmDiagramTypeWizard::SetTabLight(int16_t tab, int16_t light) {
  // A negative light stands for no picture and must not be used as an index into imgSmall.
  Tabs.SetTabPicture(tab, light < 0 ? std::string() : imgSmall[light].Picture());
}

// A row without that cell reads as empty text, so the checks treat a missing cell like a blank
// one.
std::string frmDiagramTypeWizard::CellText(const ui::ListItem& row, const char* key) {
  const ui::ListSubItem* cell = row.ListSubItems().Find(key);
  return cell ? cell->Text() : std::string();
}

}  // namespace designer
