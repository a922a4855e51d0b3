/*
 * Shows a tree of classes in three input-type groups and lets the user pick one other than the
 * class in use. The caller sets the current class and input type before the dialog opens, because
 * `OnInitDialog` reads them once while filling the tree. The derived dialogs only supply entries,
 * through `AddEntries`. Each entry carries its class as text in its tag, and the selection and
 * double-click handlers read it back through `SelectedClass`. The pick is kept in `chosenClass_`,
 * which the caller reads after IDOK.
 */
#include "ClassChoosers.h"

#include "RendulaApp.h"
#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "rendula/RendulaResources.h"
#include "win/StringTable.h"

namespace representation {
namespace {

constexpr const char* kChooserHelpFile = "ovra_csEditor.hlp";
constexpr int kChooserImageWidth = 16;
constexpr int kChooserImagesGrowBy = 1;

// Images of bitmap 7002.
enum ChooserImage : int {
  // The values are picture positions in the strip and are passed to the tree as text, so they must
  // follow the order in which the bitmap is drawn.
  kEffectImage = 0,
  kGroupImage = 1,
  kPolygonImage = 2,
  kLineImage = 3,
  kPointImage = 4,
  kPlacementImage = 5,
};

// The groups' input types and captions, in tree order.
constexpr ovraGeometryType kGroupInputTypes[3] = {1, 3, 4};
constexpr win::UINT kGroupTexts[3] = {7118, 7119, 7120};

int ImageOfOutput(ovraGeometryType output) {
  switch (output) {
    case 1:
      return kPointImage;
    case 3:
      return kLineImage;
    case 4:
      return kPolygonImage;
    default:
      return kEffectImage;
  }
}

}  // namespace

ClassChooserDialog::ClassChooserDialog(win::UINT dialogId, int treeId, win::HWND parent)
    : morrow::CHelpDialog(dialogId, parent, false),
      okButton_(ItemAs<ui::CommandButton>(win::IDOK)),
      tree_(ItemAs<ui::TreeView>(treeId)) {
  SetHelpFile(kChooserHelpFile);
  HandleNotify(treeId, win::TVN_SELCHANGED, [this](win::NMHDR&) -> win::LRESULT {
    OnSelChanged();
    return 0;
  });
  HandleNotify(treeId, win::NM_DBLCLK, [this](win::NMHDR&) -> win::LRESULT {
    OnDoubleClick();
    return 0;
  });
}

ClassChooserDialog::~ClassChooserDialog() {
  if (images_) win::ImageList_Destroy(images_);
}

void ClassChooserDialog::SetCurrentClass(IUnknown* classIdentifier) {
  // Cleared first, so a null identifier or a value that is not a string means no class in use, not
  // the one from an earlier call.
  currentClass_ = GUID_NULL;
  const auto identifier = com::ComPtr<IUnknown>(classIdentifier).As<IClassIdentifier>();
  if (!identifier) return;
  com::Variant value;
  if (SUCCEEDED(identifier->Value(&value)) && value.vt == VT_BSTR)
    CLSIDFromString(value.bstrVal.str(), &currentClass_);
}

bool ClassChooserDialog::OnInitDialog() {
  morrow::CHelpDialog::OnInitDialog();
  // The list outlives a single showing of the dialog; loading it again would leak the first one.
  if (!images_)
    images_ = win::ImageList_LoadBitmap(RendulaApp().ResourceInstance(), kChooserImagesBitmap,
                                        kChooserImageWidth, kChooserImagesGrowBy,
                                        win::RGB(255, 255, 255));
  ui::Node* groups[3];
  for (int i = 0; i < 3; ++i)
    groups[i] = &tree_.Nodes().Add(nullptr, ui::tvwLast, {},
                                   win::LoadString(RendulaApp().ResourceInstance(), kGroupTexts[i]),
                                   std::to_string(kGroupImage));
  AddEntries(groups);
  for (int i = 0; i < 3; ++i) {
    // Only the group of the input type at hand is marked and opened. A class that is also listed
    // under another group stays plain there, and an input type outside the three leaves the groups
    // as they were added.
    if (kGroupInputTypes[i] != inputType_) continue;
    for (ui::Node* entry : groups[i]->ChildNodes())
      if (com::ParseGuid(entry->Tag()) == currentClass_) entry->SetBold(true);
    groups[i]->SetExpanded(true);
  }
  return true;
}

ui::Node& ClassChooserDialog::AddEntry(ui::Node& group, const std::string& name, const CLSID& clsid,
                                       int image) {
  ui::Node& entry = tree_.Nodes().Add(&group, ui::tvwChild, {}, name, std::to_string(image));
  entry.SetTag(com::GuidToString(clsid));
  return entry;
}

bool ClassChooserDialog::SelectedClass(CLSID* clsid) const {
  const ui::Node* selected = tree_.SelectedItem();
  // Groups are root items without a parent or a class, which is how they are told from entries.
  if (!selected || !selected->Parent()) return false;
  const auto parsed = com::ParseGuid(selected->Tag());
  if (!parsed) return false;
  *clsid = *parsed;
  return true;
}

void ClassChooserDialog::OnSelChanged() {
  CLSID clsid;
  if (!SelectedClass(&clsid)) {
    // `chosenClass_` keeps its earlier value here; with OK disabled it cannot be confirmed by the
    // button.
    okButton_.SetEnabled(false);
    return;
  }
  chosenClass_ = clsid;
  okButton_.SetEnabled(chosenClass_ != currentClass_);
}

void ClassChooserDialog::OnDoubleClick() {
  CLSID clsid;
  if (!SelectedClass(&clsid)) return;
  chosenClass_ = clsid;
  // A double-click does not go through the OK button, so the test that disables the button for the
  // class in use is repeated here.
  if (chosenClass_ != currentClass_) EndDialog(win::IDOK);
}

EffectChooserDialog::EffectChooserDialog(win::HWND parent)
    : ClassChooserDialog(kEffectChooserDialog, kEffectTree, parent) {}

void EffectChooserDialog::AddEntries(ui::Node* const groups[3]) {
  // The first call to `EffectList` creates the registered classes, so the first opening is the
  // slow one.
  for (int i = 0; i < 3; ++i)
    for (const EffectListEntry& entry : EffectList(kGroupInputTypes[i]))
      AddEntry(*groups[i], entry.name, entry.clsid, ImageOfOutput(entry.outputType));
}

PlacementChooserDialog::PlacementChooserDialog(win::HWND parent)
    : ClassChooserDialog(kPlacementChooserDialog, kPlacementTree, parent) {}

void PlacementChooserDialog::AddEntries(ui::Node* const groups[3]) {
  for (const PlacementListEntry& entry : PlacementList()) {
    const bool accepts[3] = {entry.acceptsPoint, entry.acceptsLine, entry.acceptsPolygon};
    // One placement may be added several times: accepting points and polygons puts it in groups 0
    // and 2.
    for (int i = 0; i < 3; ++i)
      if (accepts[i]) AddEntry(*groups[i], entry.name, entry.clsid, kPlacementImage);
  }
}

}  // namespace representation
