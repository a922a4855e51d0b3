// frmVerify: Verify, the six project checks and the states they and the list clicks read.
#include <optional>
#include <string>
#include <vector>

#include "com/VbError.h"
#include "foundation/Hourglass.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "grid/ModelItems.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/AttributeInterfaces.h"
#include "tree/frmVerify.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"

namespace designer {

namespace {

// RGB(255, 0, 0): a stopped check's text.
constexpr int32_t kStopTextColor = 0x0000FF;
constexpr const char* kVerifyFailureTitle = "Verify Save";

bool IsNodeLikeKind(LONG kind) {
  return kind == kVxNode || kind == kVxNodeOnLink;
}

bool IsLinkLikeKind(LONG kind) {
  return kind == kVxLink || kind == kVxSubLink;
}

LONG ElementKindOf(IVxElementType* elementType) {
  LONG kind = 0;
  com::ThrowIfFailed(elementType->Kind(&kind));
  return kind;
}

IVxProject& VerifiedProject() {
  if (!Start::Program().g_oProject) throw com::VbError(com::kVbObjectNotSet);
  return *Start::Program().g_oProject;
}

std::vector<com::ComPtr<IVxDiagramType>> VerifiedDiagramTypes() {
  com::ComPtr<IVxDiagramTypeSet> diagramTypes;
  com::ThrowIfFailed(VerifiedProject().DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  return Items<IVxDiagramType>(diagramTypes.Get());
}

std::vector<com::ComPtr<IVxElementType>> VerifiedElementTypes() {
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(VerifiedProject().ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  return Items<IVxElementType>(elementTypes.Get());
}

// 0 node-like and link-like kinds among the element types, 1 link-like only, 2 node-like
// only, 3 neither.
int16_t KindState(const std::vector<com::ComPtr<IVxElementType>>& elementTypes) {
  // An empty list leaves both flags false and gives 3, so a diagram type with no associated
  // element types reads the same as one with neither kind.
  bool hasNode = false;
  bool hasLink = false;
  for (const auto& elementType : elementTypes) {
    const LONG kind = ElementKindOf(elementType.Get());
    hasNode = hasNode || IsNodeLikeKind(kind);
    hasLink = hasLink || IsLinkLikeKind(kind);
  }
  if (hasNode && hasLink) return 0;
  if (hasLink) return 1;
  return hasNode ? 2 : 3;
}

bool HasOwnAttribute(IVxObjectType* objectType, const char* name) {
  com::ComPtr<IVxAttribute> attribute;
  // A missing attribute is a successful call with a null result. A failed call throws, so that it
  // is not taken for a missing attribute.
  com::ThrowIfFailed(objectType->FindAttribute(name, attribute.ReleaseAndGetAddressOf()));
  return attribute != nullptr;
}

// On the element type, else on the nearest ancestor that has it.
bool HasInheritedAttribute(IVxElementType* elementType, const char* name) {
  com::ComPtr<IVxElementType> current(elementType);
  while (current) {
    if (HasOwnAttribute(current.Get(), name)) return true;
    // A null parent ends the walk at the top. Until it is replaced, current keeps a reference to
    // the ancestor being asked.
    com::ComPtr<IVxElementType> parent;
    com::ThrowIfFailed(current->Parent(parent.ReleaseAndGetAddressOf()));
    current = parent;
  }
  return false;
}

// The state of two attributes from `bothFound`: then the first missing, the second missing,
// both missing.
int16_t AttributePairState(int16_t bothFound, bool first, bool second) {
  // With bothFound 5, a missing first and a present second attribute give 6, and neither found
  // gives 8. The callers start at 1 and 5, so the two groups of four do not overlap and a state
  // also tells the kind.
  if (first && second) return bothFound;
  if (second) return bothFound + 1;
  if (first) return bothFound + 2;
  return bothFound + 3;
}

}  // namespace

int32_t frmVerify::Verify() {
  // Form_Load makes the mdlTree_ and dico_ that the checks use, so loading has to come first. It
  // stands outside the try, so a failure here reaches the caller and not the message box below.
  Load();
  // Held in an optional so that the catch block can end it before the message box opens; otherwise
  // it ends with the function.
  std::optional<Hourglass> hourglass(std::in_place);
  try {
    const int32_t autoCreating = PlexisUtil::CountAutoCreatingDiagramTypes();
    // Both flags are set before the first check, because the checks use them to soften a stop to a
    // caution. With no diagram types both counts are 0, and the test on anyAutoCreating_ keeps
    // that from reading as "all auto-creating".
    anyAutoCreating_ = autoCreating != 0;
    allAutoCreating_ =
        anyAutoCreating_ && autoCreating == static_cast<int32_t>(VerifiedDiagramTypes().size());
    selectedTab_ = 0;

    bool allPassed = true;
    bool stopFound = false;
    // A stop does not end the loop, since each check also fills its own page and tab. The statuses
    // go, caution, stop, caution, go, go select tab 2, the first stop; without that stop the next
    // loop would select tab 1.
    for (int16_t tab = 0; tab < kChecks; ++tab) {
      const bool passed = RunCheck(tab);
      allPassed = allPassed && passed;
      if (!stopFound && status_[tab] == kStop) {
        selectedTab_ = tab;
        stopFound = true;
      }
    }
    for (int16_t tab = 0; !stopFound && tab < kChecks; ++tab) {
      if (status_[tab] != kCaution) continue;
      selectedTab_ = tab;
      break;
    }
    // A caution counts as not passed, just as a stop does, so the result alone does not tell the
    // two apart.
    return allPassed ? kAllPassed : kSomeFailed;
  } catch (const std::exception& failure) {
    hourglass.reset();
    ui::MsgBox(failure.what(), ui::vbExclamation, std::string(kVerifyFailureTitle));
    return kVerificationFailed;
  }
}

bool frmVerify::RunCheck(int16_t tab) {
  switch (tab) {
    case 0:
      return CheckDiagramTypeAssociations();
    case 1:
      return CheckElementTypeAssociations();
    case 2:
      return CheckLinkAttributes();
    case 3:
      return CheckNodeAttributes();
    case 4:
      return CheckIdentifiers();
    default:
      return CheckMissingElementTypes();
  }
}

// Lists the diagram types that lack a link-like or a node-like kind among their element types. One
// with link-like kinds alone, state 1, makes the check a stop, while states 2 and 3 give a
// caution. Two types in states 2 and 3 are thus a caution, and in states 2 and 1 a stop.
bool frmVerify::CheckDiagramTypeAssociations() {
  ui::ListView& list = lvwAssociationsDiagramTypes;
  list.Items().Clear();
  const auto diagramTypes = VerifiedDiagramTypes();
  int16_t status = kGo;
  if (diagramTypes.empty()) {
    txtAssociationsDiagramTypes.SetText(GetResString(13220));
    status = kStop;
  } else {
    bool linkOnly = false;
    for (const auto& diagramType : diagramTypes) {
      if (PlexisUtil::IsAutoCreatingDiagramType(diagramType.Get())) continue;
      const int16_t state = GetAssociationState(diagramType.Get());
      if (state == 0) continue;
      list.Items().Add(0, {}, NameOf(diagramType.Get()), {}, "DiagramType");
      linkOnly = linkOnly || state == 1;
    }
    if (list.Items().Count() > 0) {
      txtAssociationsDiagramTypes.SetText(GetResString(13240));
      status = linkOnly ? kStop : kCaution;
    } else if (!VerifiedElementTypes().empty()) {
      txtAssociationsDiagramTypes.SetText(GetResString(13210));
      // When all diagram types are auto-creating, the loop has skipped them all and the empty list
      // proves nothing, so the result is a caution and not a go.
      status = allAutoCreating_ ? kCaution : kGo;
    } else {
      txtAssociationsDiagramTypes.SetText(GetResString(13230));
      status = allAutoCreating_ ? kCaution : kStop;
    }
  }
  if (anyAutoCreating_) AppendAutoCreationNote(0);
  return EndCheck(0, status);
}

bool frmVerify::CheckElementTypeAssociations() {
  ui::ListView& list = lvwAssociationsElementTypes;
  list.Items().Clear();
  const auto elementTypes = VerifiedElementTypes();
  if (elementTypes.empty()) {
    txtAssociationsElementTypes.SetText(GetResString(13320));
    if (allAutoCreating_) AppendAutoCreationNote(1);
    return EndCheck(1, allAutoCreating_ ? kCaution : kStop);
  }
  // Tested before the loop, which would otherwise list every element type, as there is no diagram
  // type to be associated with.
  if (VerifiedDiagramTypes().empty()) {
    txtAssociationsElementTypes.SetText(GetResString(13330));
    return EndCheck(1, kStop);
  }
  for (const auto& elementType : elementTypes) {
    if (CountAssociatedDiagramTypes(elementType.Get()) == 0)
      AddElementTypeRow(list, elementType.Get());
  }
  const bool listed = list.Items().Count() > 0;
  txtAssociationsElementTypes.SetText(GetResString(listed ? 13340 : 13310));
  return EndCheck(1, listed ? kCaution : kGo);
}

bool frmVerify::CheckLinkAttributes() {
  ui::ListView& list = lvwElementTypeAttributesLinkTypes;
  list.Items().Clear();
  // Link-like types are counted first, so that an empty list in this branch means complete types
  // and not a lack of types to look at.
  if (CountElementTypesOfKind(true) != 0) {
    for (const auto& elementType : VerifiedElementTypes()) {
      const int16_t state = GetAttributeState(elementType.Get());
      // States 2 to 4 are link-like types that lack one or both attributes; 1 is complete, and 5
      // and up belong to node-like types.
      if (state >= 2 && state <= 4) AddElementTypeRow(list, elementType.Get());
    }
    const bool listed = list.Items().Count() > 0;
    txtElementTypeAttributesLinkTypes.SetText(
        Resolve(listed ? 13420 : 13410, "OriginNode", "ExtremityNode"));
    return EndCheck(2, listed ? kStop : kGo);
  }
  // Without link-like types the check is a caution if there are node-like types or if all diagram
  // types are auto-creating, and a stop otherwise.
  int16_t status = kCaution;
  if (CountElementTypesOfKind(false) != 0) {
    txtElementTypeAttributesLinkTypes.SetText(
        Resolve(13735, Resolve(13730, dico_->Link()), GetResString(13200)));
  } else {
    txtElementTypeAttributesLinkTypes.SetText(Resolve(13730, dico_->Link()));
    if (!allAutoCreating_) status = kStop;
  }
  if (anyAutoCreating_) AppendAutoCreationNote(2);
  return EndCheck(2, status);
}

bool frmVerify::CheckNodeAttributes() {
  ui::ListView& list = lvwElementTypeAttributesNodeTypes;
  list.Items().Clear();
  if (CountElementTypesOfKind(false) != 0) {
    for (const auto& elementType : VerifiedElementTypes()) {
      const int16_t state = GetAttributeState(elementType.Get());
      if (state >= 6 && state <= 8) AddElementTypeRow(list, elementType.Get());
    }
    const bool listed = list.Items().Count() > 0;
    txtElementTypeAttributesNodeTypes.SetText(
        Resolve(listed ? 13520 : 13510, "InitialXPosition", "InitialYPosition"));
    return EndCheck(3, listed ? kCaution : kGo);
  }
  txtElementTypeAttributesNodeTypes.SetText(Resolve(13730, dico_->Node()));
  if (allAutoCreating_) AppendAutoCreationNote(3);
  return EndCheck(3, allAutoCreating_ ? kCaution : kStop);
}

bool frmVerify::CheckIdentifiers() {
  ui::ListView& list = lvwElementTypeIdentifierCheck;
  list.Items().Clear();
  const auto elementTypes = VerifiedElementTypes();
  if (elementTypes.empty()) {
    txtElementTypeIdentifierCheck.SetText(GetResString(13320));
    if (allAutoCreating_) AppendAutoCreationNote(4);
    return EndCheck(4, allAutoCreating_ ? kCaution : kStop);
  }
  for (const auto& elementType : elementTypes) {
    if (GetIdentifierState(elementType.Get()) != 0) AddElementTypeRow(list, elementType.Get());
  }
  const std::string identifier = GetResString(11409);
  if (list.Items().Count() > 0) {
    txtElementTypeIdentifierCheck.SetText(Resolve(13620, identifier, GetResString(11611)));
    return EndCheck(4, kStop);
  }
  txtElementTypeIdentifierCheck.SetText(Resolve(13610, identifier, GetResString(11604)));
  return EndCheck(4, kGo);
}

bool frmVerify::CheckMissingElementTypes() {
  txtMissingElementTypes.SetText("");
  const std::string link = dico_->Link();
  const std::string node = dico_->Node();
  // Used where node-like types are missing, states 1 and 3. State 2, where just the link-like
  // types are missing, is a caution in either case.
  const int16_t unlessAutoCreating = allAutoCreating_ ? kCaution : kStop;
  int16_t status = kGo;
  switch (GetProjectKindState()) {
    case 0:
      txtMissingElementTypes.SetText(GetResString(13710));
      break;
    case 1:
      txtMissingElementTypes.SetText(Resolve(13720, link, node));
      status = unlessAutoCreating;
      break;
    case 2:
      txtMissingElementTypes.SetText(
          Resolve(13735, Resolve(13720, node, link), GetResString(13200)));
      status = kCaution;
      break;
    default:
      txtMissingElementTypes.SetText(Resolve(13740, node, link));
      status = unlessAutoCreating;
  }
  if (anyAutoCreating_ && status != kGo) AppendAutoCreationNote(5);
  return EndCheck(5, status);
}

// The common end of the checks. The list must be filled by now, since its row count decides
// whether it shows, and status indexes the image arrays, so it has to be kGo, kCaution or kStop.
// Verify reads status_ right after the check to pick the tab to open.
bool frmVerify::EndCheck(int16_t tab, int16_t status) {
  Page page = PageOf(tab);
  page.text.SetForeColor(status == kStop ? kStopTextColor : ui::vbWindowText);
  if (page.list) page.list->SetVisible(page.list->Items().Count() > 0);
  page.picture.SetPicture(imgLarge[status].Picture());
  Tabs.SetTabPicture(tab, imgSmall[status].Picture());
  status_[tab] = status;
  return status == kGo;
}

void frmVerify::AppendAutoCreationNote(int16_t tab) {
  ui::TextBox& text = PageOf(tab).text;
  text.SetText(text.Text() + Resolve(13325, GetResString(14622), GetResString(13200)));
}

// The row's text is the type's name, by which a later click finds the type again, and the
// picture's number goes in as a text key. mdlTree_ supplies that number, so the form must be
// loaded.
void frmVerify::AddElementTypeRow(ui::ListView& list, IVxElementType* elementType) {
  list.Items().Add(0, {}, NameOf(elementType), {},
                   std::to_string(mdlTree_->GetElementTypeImage(elementType)));
}

int16_t frmVerify::GetAssociationState(IVxDiagramType* diagramType) const {
  com::ComPtr<IVxElementTypeSet> associated;
  com::ThrowIfFailed(diagramType->AssociatedElementTypes(associated.ReleaseAndGetAddressOf()));
  return KindState(Items<IVxElementType>(associated.Get()));
}

int16_t frmVerify::GetProjectKindState() const {
  return KindState(VerifiedElementTypes());
}

int32_t frmVerify::CountElementTypesOfKind(bool linkLike) const {
  int32_t count = 0;
  for (const auto& elementType : VerifiedElementTypes()) {
    const LONG kind = ElementKindOf(elementType.Get());
    if (linkLike ? IsLinkLikeKind(kind) : IsNodeLikeKind(kind)) ++count;
  }
  return count;
}

int32_t frmVerify::CountAssociatedDiagramTypes(IVxElementType* elementType) const {
  int32_t count = 0;
  for (const auto& diagramType : VerifiedDiagramTypes()) {
    VARIANT_BOOL associated = VARIANT_FALSE;
    com::ThrowIfFailed(diagramType->IsAssociated(elementType, &associated));
    if (associated != VARIANT_FALSE) ++count;
  }
  return count;
}

// The link attributes may come from an ancestor: a type with its own ExtremityNode whose parent
// has the OriginNode it lacks is in state 1. A kind that is neither link-like nor node-like gives
// 0 and is listed by neither attribute check.
int16_t frmVerify::GetAttributeState(IVxElementType* elementType) const {
  const LONG kind = ElementKindOf(elementType);
  if (IsLinkLikeKind(kind)) {
    return AttributePairState(1, HasInheritedAttribute(elementType, "OriginNode"),
                              HasInheritedAttribute(elementType, "ExtremityNode"));
  }
  if (IsNodeLikeKind(kind)) {
    // The initial positions count on the element type itself only.
    return AttributePairState(5, HasOwnAttribute(elementType, "InitialXPosition"),
                              HasOwnAttribute(elementType, "InitialYPosition"));
  }
  return 0;
}

int16_t frmVerify::GetIdentifierState(IVxElementType* elementType) const {
  // A null type is allowed and gives 0, since a click on a row passes on whatever its lookup
  // found.
  if (!elementType) return 0;
  const bool blankType = PlexisUtil::GetReferencedFields(elementType).empty();
  com::ComPtr<IVxAttributeList> attributes;
  com::ThrowIfFailed(elementType->Attributes(attributes.ReleaseAndGetAddressOf()));
  bool blankAttribute = false;
  for (const auto& attribute : Items<IVxAttribute>(attributes.Get())) {
    if (!PlexisUtil::GetReferencedFields(attribute.Get()).empty()) continue;
    blankAttribute = true;
    break;
  }
  // Two independent marks are added up: 1 if the type itself has no referenced fields, 2 if at
  // least one attribute has none, so both together give 3. The click handler indexes its
  // explanations by this sum, so the weights and that table must change together.
  return static_cast<int16_t>((blankType ? 1 : 0) + (blankAttribute ? 2 : 0));
}

}  // namespace designer
