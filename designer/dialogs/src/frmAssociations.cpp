/*
 * Edits which element types go with which diagram types. Opened on a diagram type it lists the
 * project's element types, opened on an element type the diagram types, each with a check mark for
 * an existing association. Form_Activate fills the list, so the container and the object must be
 * set before showing; OK compares each mark with the model and changes only what differs.
 * canceled_ stays true until OK has succeeded completely. The window's placement is read from the
 * registry at loading and written back at unloading.
 */
#include "dialogs/frmAssociations.h"

#include <array>
#include <exception>

#include "ProjectListNames.h"
#include "com/VbError.h"
#include "foundation/RegObject.h"
#include "foundation/Start.h"
#include "foundation/StatusBarRoom.h"
#include "foundation/StringService.h"
#include "foundation/WindowPlacement.h"
#include "grid/IProjectEditor.h"
#include "grid/ModelTree.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Constants.h"
#include "ui/ListItem.h"
#include "win/Screen.h"

namespace designer {

namespace {

constexpr LONG kElementTypeAssociations = 11574;
constexpr LONG kDiagramTypeAssociations = 11808;
constexpr LONG kSelectItemsToAssociate = 11577;
constexpr uint32_t kInvalidPropertyValue = 380;
constexpr const char* kSelectAllKey = "SelectAll";
constexpr const char* kClearAllKey = "ClearAll";

// The small pictures, in the order of the project tree's own image list: the header picture
// and the element type icons are given as tree image indexes.
constexpr std::array<const char*, 42> kAssociationImageKeys = {
    "NothingExpanded",
    "Nothing",
    "FolderClosed",
    "FolderOpen",
    "DiagramType",
    "Node",
    "NodeOnLink",
    "NodeGroup",
    "NodeOnLinkGroup",
    "Link",
    "SubLink",
    "LinkGroup",
    "SubLinkGroup",
    "Drawing",
    "SubDrawing",
    "DrawingGroup",
    "SubDrawingGroup",
    "AttributeConstant",
    "AttributeField",
    "AttributeFormatted",
    "AttributeFunction",
    "AttributeGeometry",
    "AttributeQuery",
    "PropertyTextual",
    "PropertyDiscrete",
    "PropertyBounded",
    "PropertyDirect",
    "unused_place_holder",
    "DataSource",
    "UserAttributeSet",
    "UserProcedureSet",
    "FlagModel",
    "PatternModel",
    "Behavior",
    "UserData",
    "Project",
    "PatternModelText",
    "SelectAll_DiagramTypes",
    "ClearAll_DiagramTypes",
    "SelectAll_ElementTypes",
    "ClearAll_ElementTypes",
    "lt",
};

// Only builds the error; Form_Activate throws it inside Attempt, before any type is listed.
com::ComError UninitializedProperty(const char* property) {
  return com::ComError(com::VbErrorNumber(kInvalidPropertyValue),
                       std::string("Uninitialized property for the Associations dialog! ") +
                           "Please set the " + property + " property before showing this dialog.");
}

// Runs one layout step; a step that fails leaves the others to run.
template <class Step>
void LayOutStep(Step&& step) {
  // Catching here keeps one control that cannot be placed from leaving the rest where they were
  // before the resize.
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

frmAssociations::frmAssociations()
    : ObjectDialog("frmAssociations", 7815, 5355, "11574", kHelpContextId) {
  SetBorderStyle(ui::vbSizable);
  lblInstructions.SetAutoSize(true);
  imgObjectImage.Move(0, 0, 240, 240);
  imgObjectImage.SetVisible(false);
  lblObjectName.SetAutoSize(true);
  lblObjectName.SetVisible(false);
  for (size_t i = 0; i < kAssociationImageKeys.size(); ++i) {
    // Image indexes start at 1, so the fifth key, "DiagramType", is image 5. The order of the keys
    // must not change, and the unused entry has to stay: it keeps "DataSource" at 29.
    m_ilsSmall.Add(static_cast<int32_t>(i + 1), kAssociationImageKeys[i], kAssociationImageKeys[i]);
  }
  lvwObjects.SetCheckboxes(true);
  lvwObjects.SetSmallIcons(&m_ilsSmall);
  tbrAssociate.SetImageList(&m_ilsSmall);
  // The buttons get no picture yet, because ListTypes chooses it by what is listed.
  tbrAssociate.AddButton({}, {}, {}, 0, com::Variant::Missing(), {}, kSelectAllKey);
  tbrAssociate.AddButton({}, {}, {}, 0, com::Variant::Missing(), {}, kClearAllKey);
  m_btnOK.SetCaption("11599");
  m_btnOK.Move(0, 0, 1215, 375);
  m_btnCancel.SetCaption("11600");
  m_btnCancel.Move(0, 0, 1215, 375);
  SetButtons(m_btnOK, m_btnCancel);
  StatusBar1.SetAlign(ui::vbAlignBottom);

  OnLoad = [this] { Form_Load(); };
  OnActivate = [this] { Form_Activate(); };
  OnResize = [this] { LayOut(); };
  tbrAssociate.OnButtonClick = [this](ui::ToolbarButton& button) {
    tbrAssociate_ButtonClick(button);
  };
  m_btnOK.OnClick = [this] { m_btnOK_Click(); };
  m_btnCancel.OnClick = [this] {
    canceled_ = true;
    Unload();
  };
}

void frmAssociations::SetObjectName(const std::string& name) {
  objectName_ = name;
  lblObjectName.SetCaption(name);
  lblObjectName.SetVisible(true);
}

void frmAssociations::SetObjectImage(int32_t image) {
  objectImage_ = image;
  // An index outside the list, such as 0 or 43, shows an empty picture instead of failing.
  const bool listed = image >= 1 && image <= m_ilsSmall.ListImages().Count();
  imgObjectImage.SetPicture(listed ? m_ilsSmall.ListImages().Item(image).Picture() : "");
  imgObjectImage.SetVisible(true);
}

// Gives an empty key for an index outside the list, so that a type without a known picture can
// still be listed.
std::string frmAssociations::SmallImageKey(int32_t image) const {
  if (image < 1 || image > m_ilsSmall.ListImages().Count()) return {};
  return m_ilsSmall.KeyOfIndex(image);
}

void frmAssociations::Form_Load() {
  // Closing the window by any way other than a successful OK therefore counts as canceling.
  canceled_ = true;
  LoadStep();
  ui::StdFont bold = lblObjectName.Font();
  bold.bold = true;
  lblObjectName.SetFont(bold);
  // The auto-sized name fits its text again, in the bold font.
  lblObjectName.SetAutoSize(true);
  RestorePlacement();
}

void frmAssociations::RestorePlacement() {
  // Without a registry the usual start position stays in force.
  if (!Program().g_oRegistry) return;
  // The window places itself: showing it does not centre it on its owner again.
  SetStartUpPosition(0);
  RegObject& settings = *Program().g_oRegistry;
  // The registry object keeps the value name and the default as state, so both are set before the
  // value is read.
  settings.SetValueName(kPositionValue);
  settings.SetDefault(com::Variant(""));
  // A stored text that is not four numbers counts as absent, as for the main window.
  if (const auto stored = WindowPlacement::StoredPlacement(settings.Value())) {
    Move(stored->left, stored->top, stored->width, stored->height);
    return;
  }
  // Centered across, with a third of the spare height above. A screen of 19200 by 14400 and an
  // inner area of 7800 by 5400 give left 5700 and top 3000.
  Move((win::ScreenWidthTwips() - ScaleWidth()) / 2,
       (win::ScreenHeightTwips() - ScaleHeight()) / 3);
  LayOut();
}

void frmAssociations::Form_Activate() {
  Attempt([this] {
    canceled_ = true;
    // Activation can happen more than once, and without this the types would be listed again below
    // the old ones.
    lvwObjects.Items().Clear();
    if (!Container()) throw UninitializedProperty("Container");
    if (!objectType_) throw UninitializedProperty("Object");
    ListTypes();
    lblInstructions.SetCaption(instruction_.empty() ? GetResString(kSelectItemsToAssociate)
                                                    : instruction_);
    lblInstructions.SetVisible(true);
    // Must follow ListTypes: with an empty list there is nothing to mark, and both buttons are
    // disabled.
    const bool any = lvwObjects.Items().Count() > 0;
    tbrAssociate.Buttons().Item(kSelectAllKey).SetEnabled(any);
    tbrAssociate.Buttons().Item(kClearAllKey).SetEnabled(any);
    LayOut();
  });
}

// Both directions ask the diagram type about the association; only the side that varies from row
// to row differs. An object that is neither type leaves the list empty. The item text is the
// type's name, by which ApplyMarks finds the type again.
void frmAssociations::ListTypes() {
  if (auto diagramType = objectType_.As<IVxDiagramType>()) {
    SetCaption(GetResString(kElementTypeAssociations));
    tbrAssociate.Buttons().Item(kSelectAllKey).SetImage("SelectAll_ElementTypes");
    tbrAssociate.Buttons().Item(kClearAllKey).SetImage("ClearAll_ElementTypes");
    com::ComPtr<IVxElementTypeSet> elementTypes;
    com::ThrowIfFailed(Project().ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
    const ModelTree images(nullptr);
    for (const auto& elementType : ListedItems<IVxElementType>(elementTypes.Get())) {
      VARIANT_BOOL associated = VARIANT_FALSE;
      com::ThrowIfFailed(diagramType->IsAssociated(elementType.Get(), &associated));
      ui::ListItem& item =
          lvwObjects.Items().Add(0, {}, NameOfListed(*elementType.Get()), {},
                                 SmallImageKey(images.GetElementTypeImage(elementType.Get())));
      item.SetChecked(associated != VARIANT_FALSE);
    }
  } else if (auto elementType = objectType_.As<IVxElementType>()) {
    SetCaption(GetResString(kDiagramTypeAssociations));
    tbrAssociate.Buttons().Item(kSelectAllKey).SetImage("SelectAll_DiagramTypes");
    tbrAssociate.Buttons().Item(kClearAllKey).SetImage("ClearAll_DiagramTypes");
    com::ComPtr<IVxDiagramTypeSet> diagramTypes;
    com::ThrowIfFailed(Project().DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
    for (const auto& diagramType : ListedItems<IVxDiagramType>(diagramTypes.Get())) {
      VARIANT_BOOL associated = VARIANT_FALSE;
      com::ThrowIfFailed(diagramType->IsAssociated(elementType.Get(), &associated));
      ui::ListItem& item =
          lvwObjects.Items().Add(0, {}, NameOfListed(*diagramType.Get()), {}, "DiagramType");
      item.SetChecked(associated != VARIANT_FALSE);
    }
  }
}

// The order of the steps matters, since controls are placed from the edges of those moved before
// them: the picture from the instructions, the toolbar from the list, the buttons from the
// toolbar.
void frmAssociations::LayOut() {
  LayOutStep([&] { lblInstructions.Move(120, 240); });
  LayOutStep(
      [&] { imgObjectImage.Move(lblInstructions.Left() + lblInstructions.Width() + 120, 225); });
  LayOutStep([&] { lblObjectName.Move(imgObjectImage.Left() + imgObjectImage.Width() + 90, 240); });
  LayOutStep([&] {
    // The list takes the height left over. With 4500 above the status bar, instructions at 240
    // with height 255 and a button of 375, it gets 3030 and runs from 735 to 3765; the buttons
    // then start at 3885 and end at 4260, which leaves 240 free.
    lvwObjects.Move(120, lblInstructions.Top() + lblInstructions.Height() + 240, ScaleWidth() - 240,
                    HeightAboveStatusBar(*this, StatusBar1) - lblInstructions.Top() -
                        lblInstructions.Height() - m_btnOK.Height() - 600);
  });
  LayOutStep([&] { tbrAssociate.Move(120, lvwObjects.Top() + lvwObjects.Height() + 120); });
  LayOutStep([&] {
    // In an inner width of 7815 with buttons of 1215, OK runs from 5145 to 6360 and Cancel starts
    // at 6480, so 120 lies between them and 120 to the right of Cancel.
    m_btnOK.Move(ScaleWidth() - m_btnOK.Width() - m_btnCancel.Width() - 240, tbrAssociate.Top());
  });
  LayOutStep(
      [&] { m_btnCancel.Move(ScaleWidth() - m_btnCancel.Width() - 120, tbrAssociate.Top()); });
}

void frmAssociations::tbrAssociate_ButtonClick(ui::ToolbarButton& button) {
  // Only the marks in the list change here; the project is untouched until OK. A button with
  // another key does nothing.
  bool mark = false;
  if (button.Key() == kSelectAllKey)
    mark = true;
  else if (button.Key() != kClearAllKey)
    return;
  for (int32_t i = 1; i <= lvwObjects.Items().Count(); ++i)
    lvwObjects.Items().Item(i).SetChecked(mark);
}

void frmAssociations::m_btnOK_Click() {
  // ApplyMarks sets this through a reference, so its value survives when an exception cuts the
  // work short.
  bool changed = false;
  const bool done = Attempt([&] { ApplyMarks(changed); });
  // Changes made before a failure stay in the project: the save prompt must know of them.
  if (changed) MarkProjectModified();
  // After a failure the dialog stays open with its marks, and another OK goes through the list
  // again.
  if (!done) return;
  if (IProjectEditor* editor = LoadedEditor()) {
    if (editor->MdlTree()) editor->MdlTree()->RefreshTree();
    editor->RefreshInformation();
  }
  // Must be set before unloading, because closing the window lets the modal Show return to a
  // caller that asks for the result.
  canceled_ = false;
  Unload();
}

// Goes through the list and brings the model in line with the marks. It stops at the first
// failure, and the associations changed until then remain.
void frmAssociations::ApplyMarks(bool& changed) {
  auto diagramType = objectType_.As<IVxDiagramType>();
  auto elementType = objectType_.As<IVxElementType>();
  for (int32_t i = 1; i <= lvwObjects.Items().Count(); ++i) {
    const ui::ListItem& item = lvwObjects.Items().Item(i);
    // One side is the object the dialog was opened on; the other is looked up in the project for
    // each row by its name.
    com::ComPtr<IVxDiagramType> onDiagramType = diagramType;
    com::ComPtr<IVxElementType> ofElementType = elementType;
    if (diagramType) {
      com::ThrowIfFailed(
          Project().GetElementType(item.Text(), ofElementType.ReleaseAndGetAddressOf()));
    } else if (elementType) {
      com::ThrowIfFailed(
          Project().GetDiagramType(item.Text(), onDiagramType.ReleaseAndGetAddressOf()));
    }
    // A name the project no longer knows is an error here, before anything is changed for that
    // row.
    if (!onDiagramType || !ofElementType) throw com::VbError(com::kVbObjectNotSet);
    // The state is read again and not remembered from the listing. Checked but not associated
    // leads to Associate, unchecked but associated to Dissociate; when both agree nothing is
    // called, and an OK without changes does not mark the project as modified.
    VARIANT_BOOL associated = VARIANT_FALSE;
    com::ThrowIfFailed(onDiagramType->IsAssociated(ofElementType.Get(), &associated));
    if (item.Checked() && associated == VARIANT_FALSE) {
      com::ThrowIfFailed(onDiagramType->Associate(ofElementType.Get()));
      changed = true;
    } else if (!item.Checked() && associated != VARIANT_FALSE) {
      com::ThrowIfFailed(onDiagramType->Dissociate(ofElementType.Get()));
      changed = true;
    }
  }
}

void frmAssociations::StorePlacement() const {
  // A minimized or maximized window is not stored, so the last normal placement remains for the
  // next time.
  if (!Program().g_oRegistry || WindowState() != ui::vbNormal) return;
  RegObject& settings = *Program().g_oRegistry;
  settings.SetValueName(kPositionValue);
  settings.SetValue(com::Variant(WindowPlacement::PlacementText(*this)));
}

// Runs for OK and Cancel alike, so the placement is kept either way.
void frmAssociations::Unloaded() {
  StorePlacement();
  objectType_.Reset();
}

}  // namespace designer
