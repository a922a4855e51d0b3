/*
 * Creates an element type from a name, a kind, an optional parent and a group flag. The kind
 * chosen in m_combo decides which parents are listed, and Form_Load preselects kind and parent
 * from the editor's current node. kindLabels_, kElementKindCodes and the picture table share one
 * order, so a position found in one is valid in the others. After OK the result stays in
 * newElementType_, with canceled_ telling whether the creation was completed; refreshInformation_
 * decides whether the project is marked and the editor refreshed.
 */
#include "dialogs/frmVXCreateElementType.h"

#include <algorithm>

#include "com/ComError.h"
#include "foundation/StringService.h"
#include "foundation/Utilitaires.h"
#include "grid/IProjectEditor.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "grid/VXConst.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/UserDataKey.h"
#include "ui/Node.h"
#include "ui/TreeView.h"
#include "win/Text.h"

namespace designer {

namespace {

// The kind codes in the order of the kind labels.
constexpr std::array<LONG, 5> kElementKindCodes = {kVxNode, kVxLink, kVxDrawing, kVxNodeOnLink,
                                                   kVxSubLink};
// These names are refused whatever their case, here and in the dialog that copies element types.
constexpr std::array<const char*, 3> kReservedElementTypeNames = {
    "FDefaultDrawingGroup", "FDefaultLinkGroup", "FDefaultNodeGroup"};

// The order must match kElementKindCodes, since a label's position is used as an index into it.
// With the link label at position 1, the code is kElementKindCodes[1], kVxLink.
std::array<std::string, 5> ReadKindLabels(const VXConst& dico) {
  return {dico.Node(), dico.Link(), dico.Drawing(), dico.NodeOnLink(), dico.SubLink()};
}

// The position of the label in the kind labels, or none.
int FindKindLabel(const std::array<std::string, 5>& labels, const std::string& text) {
  const auto found = std::find(labels.begin(), labels.end(), text);
  return found == labels.end() ? -1 : static_cast<int>(found - labels.begin());
}

// Stores one user data value under a key built from the name. The values are reached through a
// second interface of the element type, and a type that does not support it makes this throw.
void SetNamedValue(IVxElementType& elementType, const char* name, const com::Variant& value) {
  com::ComPtr<IVxUserDataValues> values;
  com::ThrowIfFailed(
      elementType.QueryInterface(IVxUserDataValues::kIid, values.ReleaseAndGetVoidAddress()));
  com::ThrowIfFailed(values->SetValue(schematic::UserDataKey(name).Get(), value));
}

}  // namespace

frmVXCreateElementType::frmVXCreateElementType()
    : ObjectDialog("frmVXCreateElementType", 6870, 3495, "11462", kHelpContextId) {
  m_labelName.Move(120, 180, 1935, 255);
  m_textName.Move(2160, 120, 4455, 315);
  m_labelType.Move(120, 660, 1935, 255);
  m_combo.Move(2160, 600, 4455, 315);
  // A sorted list need not follow the order of kindLabels_, so list positions are never used as
  // kinds: entries are found by their text.
  m_combo.SetSorted(true);
  m_labelFather.Move(120, 1140, 1935, 255);
  m_comboFather.Move(2160, 1080, 4455, 315);
  m_checkElementGroup.Move(2160, 1560, 4455, 255);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(3960, 2520, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(5400, 2520, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);
  SelectAllOnFocus(m_textName);

  OnLoad = [this] { Form_Load(); };
  // Each activation counts as canceled until m_btnOK_Click runs to its end, so closing the form in
  // another way needs no handling of its own.
  OnActivate = [this] { canceled_ = true; };
  m_combo.OnClick = [this] { m_combo_Click(); };
  m_textName.OnChange = [this] { m_textName_Change(); };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] { Unload(); };
}

// Works without a loaded form: the labels come from a fresh VXConst instead of kindLabels_. A
// label that is not found counts as kVxNode.
LONG frmVXCreateElementType::KindCode(const std::string& label) {
  const int position = FindKindLabel(ReadKindLabels(VXConst()), label);
  return position < 0 ? kVxNode : kElementKindCodes[position];
}

bool frmVXCreateElementType::IsReservedName(const std::string& name) {
  return std::any_of(kReservedElementTypeNames.begin(), kReservedElementTypeNames.end(),
                     [&](const char* reserved) { return win::EqualsNoCase(name, reserved); });
}

void frmVXCreateElementType::Form_Load() {
  LoadStep();
  // The controls keep their state across an unload: a new opening starts from the first one.
  m_textName.SetText("");
  m_btnOK.SetEnabled(true);
  m_checkElementGroup.SetValue(1);

  // Must be read before a kind is selected, because m_combo_Click looks up the chosen text in
  // these labels.
  kindLabels_ = ReadKindLabels(Dictionary());
  // The parent list stays hidden until m_combo_Click recognizes a kind and fills it.
  m_labelFather.SetVisible(false);
  m_comboFather.SetVisible(false);
  m_combo.Clear();
  m_combo.AddItem(kindLabels_[0], 0);
  m_combo.AddItem(kindLabels_[1], 0);
  m_combo.AddItem(kindLabels_[2], 0);
  m_combo.AddItem(kindLabels_[3]);
  m_combo.AddItem(kindLabels_[4]);
  m_combo.SetListIndex(PlexisUtil::FindItemIndex(kindLabels_[0], m_combo));
  PreselectFromEditor();
}

void frmVXCreateElementType::PreselectFromEditor() {
  const IProjectEditor* editor = LoadedEditor();
  if (!editor || !editor->CurrentNode() || !editor->MdlTree()) return;
  const ui::Node* parent = editor->CurrentNode()->Parent();
  const ModelTree& tree = *editor->MdlTree();
  // A node directly under the project has no element type above it, so the default kind stays
  // selected.
  if (!parent || parent->Tag() == tree.tagProject) return;

  const int32_t picture = ModelTree::PictureOf(*parent);
  // Each row holds the plain and the group picture of a kind, in the order of kindLabels_. If the
  // parent node shows imgLinkGroup, row 1 matches and the label at position 1, the link label, is
  // selected.
  const std::array<std::array<int32_t, 2>, 5> kindPictures = {{
      {tree.imgNode, tree.imgNodeGroup},
      {tree.imgLink, tree.imgLinkGroup},
      {tree.imgDrawing, tree.imgDrawingGroup},
      {tree.imgNodeOnLink, tree.imgNodeOnLinkGroup},
      {tree.imgSubLink, tree.imgSubLinkGroup},
  }};
  for (size_t kind = 0; kind < kindPictures.size(); ++kind) {
    if (picture == kindPictures[kind][0] || picture == kindPictures[kind][1]) {
      m_combo.SetListIndex(PlexisUtil::FindItemIndex(kindLabels_[kind], m_combo));
      break;
    }
  }
  // The parent is selected after the kind because m_combo_Click clears and refills this list.
  m_comboFather.SetListIndex(PlexisUtil::FindItemIndex(parent->Text(), m_comboFather));
}

void frmVXCreateElementType::m_combo_Click() {
  const int position = FindKindLabel(kindLabels_, m_combo.Text());
  if (position < 0) return;
  m_labelFather.SetVisible(true);
  m_comboFather.SetVisible(true);
  m_comboFather.Clear();
  com::ComPtr<IVxElementTypeSet> elementTypes;
  com::ThrowIfFailed(Project().ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  LONG count = 0;
  com::ThrowIfFailed(elementTypes->Count(&count));
  // The set is numbered from 1, so the last item is count itself and an empty set skips the loop.
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxElementType> elementType;
    com::ThrowIfFailed(elementTypes->Item(i, elementType.ReleaseAndGetAddressOf()));
    LONG kind = 0;
    com::ThrowIfFailed(elementType->Kind(&kind));
    // Keeps parents of the chosen kind: with position 3, types whose kind is not kVxNodeOnLink are
    // passed over.
    if (kind != kElementKindCodes[position]) continue;
    com::Bstr name;
    com::ThrowIfFailed(elementType->Name(&name));
    m_comboFather.AddItem(name.str());
  }
}

void frmVXCreateElementType::m_textName_Change() {
  const std::string& text = m_textName.Text();
  m_btnOK.SetEnabled(!text.empty() && Utilitaires::HasNoInvalidCharacters(text));
}

void frmVXCreateElementType::m_btnOK_Click() {
  // Done before the attempt, so that one ending early, for example on an empty name, cannot leave
  // the type of an earlier creation behind as its result.
  newElementType_.Reset();
  Attempt([this] {
    com::ComPtr<IVxElementType> parent;
    if (!m_comboFather.Text().empty()) {
      com::ThrowIfFailed(
          Project().GetElementType(m_comboFather.Text(), parent.ReleaseAndGetAddressOf()));
    }
    const LONG kind = KindCode(m_combo.Text());
    const std::string name = TrimmedName(m_textName);
    if (IsReservedName(name)) {
      TryAgain(ResolveResString(11617, {com::Variant("#1"), com::Variant(name)}));
      return;
    }
    if (name.empty()) {
      TryAgain(Dictionary().TheElementTypeMustHaveAName());
      return;
    }

    com::ThrowIfFailed(ProjectEdit()->CreateElementType(
        name, kind, parent.Get(), m_checkElementGroup.Value() != 0 ? VARIANT_TRUE : VARIANT_FALSE,
        newElementType_.ReleaseAndGetAddressOf()));
    // The mark is set as soon as the type exists, before it is completed.
    if (refreshInformation_) MarkProjectModified();
    // Completion can throw after the type was created; the second callable then serves to remove
    // it.
    CompleteOrTakeBack([&] { CompleteNewElementType(kind, parent.Get()); },
                       [this] { return TakeBackNewElementType(); });
    if (refreshInformation_) {
      RefreshEditor([&](IProjectEditor& editor) { editor.EditElementType(name); });
    }
    // Reached only after the steps above have gone through, and set before the form unloads.
    canceled_ = false;
    Unload();
  });
}

void frmVXCreateElementType::CompleteNewElementType(LONG kind, IVxElementType* parent) {
  IVxElementType& made = *newElementType_.Get();
  VARIANT_BOOL isGroup = VARIANT_FALSE;
  com::ThrowIfFailed(made.IsElementGroup(&isGroup));
  // Groups that sit on a link, either nodes on links or sub-links, start out unmovable. The flag
  // is read back from the new type, not from the check box.
  if (isGroup != VARIANT_FALSE && (kind == kVxNodeOnLink || kind == kVxSubLink)) {
    com::ThrowIfFailed(made.SetEffect(kMobility, com::Variant(kUnmovable)));
  }
  if (!parent) return;
  // The new type takes over the parent's object class and its data source value; without a parent
  // neither is written.
  SetNamedValue(made, PlexisUtil::kObjectClassID,
                com::Variant(PlexisUtil::GetObjectClassID(parent)));
  SetNamedValue(made, PlexisUtil::kObjectClassDS,
                com::Variant(PlexisUtil::GetObjectClassDS(parent)));
}

HRESULT frmVXCreateElementType::TakeBackNewElementType() {
  const HRESULT hr = newElementType_->Delete(VARIANT_FALSE);
  // The pointer is let go only if the deletion worked. After a failed one the type still exists,
  // and newElementType_ still refers to it.
  if (SUCCEEDED(hr)) newElementType_.Reset();
  return hr;
}

}  // namespace designer
