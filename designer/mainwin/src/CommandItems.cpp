/*
 * Holds the constant tables from which the main window's menus and toolbars are built, and hands
 * them out as spans in display order. A row ties an item's key to its number, its picture key and,
 * where it has one, the command text that CommandWrapper resolves. Items that appear both in a
 * menu and on a toolbar repeat the same key and number in both tables, so a change to one needs
 * the same change in the other. ImageKeys walks all the tables and gathers the distinct picture
 * keys they name.
 */
#include "mainwin/CommandItems.h"

#include <algorithm>

#include "mainwin/WebLinks.h"

namespace designer::CommandItems {

namespace {

constexpr RowKind kCommand = RowKind::Command;
constexpr MenuRow kSeparator{RowKind::Separator};

// The key "DiagramToolbar" equals frmMain::kDiagramBand: this row toggles that band, just as the
// Diagram menu's "EditorToolbar" row matches kEditorBand. Rows without a command text, such as
// ProjectEdit and About, have to be served by their key. The HelpSection row has no key of its own
// and marks the place between ProjectSave and About.
const MenuRow kFileMenu[] = {
    {kCommand, "DiagramToolbar", 1002, "Toolbar"},
    {RowKind::Separator, "DiagramToolbarDivider"},
    {kCommand, "ProjectOpen", 1012, "ProjectOpen", "CommandOpenProject"},
    {kCommand, "ProjectClose", 1014, "ProjectClose", "CommandCloseProject"},
    kSeparator,
    {kCommand, "ProjectEdit", 1020, "ProjectEdit"},
    {kCommand, "ProjectSave", 1022, "ProjectSave", "CommandSaveProject"},
    {RowKind::HelpSection},
    kSeparator,
    {kCommand, "About", 1096, "Designer"},
    kSeparator,
    {kCommand, "ExitApp", 1098, "", nullptr, "", "Alt+F4", false, true},
};

// Kept outside kFileMenu, so a walk over FileMenuRows does not meet it; it has its own accessor,
// and ImageKeys adds it as a span of one row.
const MenuRow kHelpItem{kCommand, "Help", 1090, "Help", nullptr, "", "F1", true, true};

const MenuRow kDiagramMenu[] = {
    {kCommand, "EditorToolbar", 1102, "Toolbar"},
    kSeparator,
    {kCommand, "DiagramOpen", 1170, "DiagramOpen", "CommandOpenDiagramForm"},
    {kCommand, "DiagramSave", 1176, "DiagramSave", "CommandSaveDiagram"},
    kSeparator,
    {kCommand, "DiagramNewView", 1172, "DiagramNewView", "CommandNewView"},
    {kCommand, "DiagramRefresh", 1174, "DiagramRefresh", "CommandRefreshDiagram"},
    kSeparator,
    {kCommand, "Copy", 1186, "Copy", "CommandCopy"},
    {kCommand, "Print", 1188, "Print", "CommandPrint"},
};

// Each constant is both the key of a submenu's parent row and the parent named by its children,
// which keeps the two equal. CommandStateRules spells the same keys as literals, so a renamed key
// must be changed there too.
constexpr const char* kAlign = "NodeAlignTop";
constexpr const char* kCollapse = "CollapseExpandTop";
constexpr const char* kMirroring = "MirroringTop";

// Each parent row stands before the rows that name it. The separator inside the collapse submenu
// is written out because kSeparator names no parent and would belong to the top level. In the
// mirroring rows the part after '#' is the command's parameter: "CommandSymmetry#ovraVxNoSymmetry"
// becomes the name "CommandSymmetry" with the parameter "ovraVxNoSymmetry". Undo and Redo carry no
// command text, as CommandWrapper has no command object for them.
const MenuRow kEditorMenu[] = {
    {kCommand, "Undo", 1202, "Undo"},
    {kCommand, "Redo", 1204, "Redo"},
    kSeparator,
    {RowKind::SubmenuParent, kAlign, 1210},
    {kCommand, "NodeAlignHorizontal", 1212, "NodeAlignHorizontal", "CommandHorizontalAlignment",
     kAlign},
    {kCommand, "NodeAlignVertical", 1214, "NodeAlignVertical", "CommandVerticalAlignment", kAlign},
    {RowKind::SubmenuParent, kCollapse, 1220},
    {kCommand, "CollapseHierarchy", 1222, "CollapseHierarchy", "CommandCollapseTree", kCollapse},
    {kCommand, "CollapseSelectedSet", 1224, "CollapseSelectedSet", "CommandCollapse", kCollapse},
    {RowKind::Separator, "", 0, "", nullptr, kCollapse},
    {kCommand, "ExpandByLevel", 1226, "ExpandByLevel", "CommandExpand", kCollapse},
    {kCommand, "ExpandAll", 1228, "ExpandAll", "CommandExpandAll", kCollapse},
    {RowKind::SubmenuParent, kMirroring, 1230},
    {kCommand, "Mirroring_None", 1232, "Mirroring_None", "CommandSymmetry#ovraVxNoSymmetry",
     kMirroring},
    {kCommand, "Mirroring_XAxis", 1234, "Mirroring_XAxis",
     "CommandSymmetry#ovraVxSymmetryHorizontal", kMirroring},
    {kCommand, "Mirroring_YAxis", 1236, "Mirroring_YAxis", "CommandSymmetry#ovraVxSymmetryVertical",
     kMirroring},
    {kCommand, "Mirroring_XYAxis", 1238, "Mirroring_XYAxis",
     "CommandSymmetry#ovraVxSymmetryCentered", kMirroring},
    kSeparator,
    {kCommand, "BypassSelectedNodes", 1260, "BypassSelectedNodes", "CommandByPassNode"},
    {kCommand, "RemoveAllVertices", 1264, "RemoveAllVertices", "CommandRemoveLinkPoints"},
};

// The vertex rows' image keys are their own keys: the cursor tools read the tool back from the
// picture the toolbar button "VertexTool" shows.
const MenuRow kVertexToolMenu[] = {
    {RowKind::GroupHeading, "", 1150},
    {kCommand, "VertexAdd", 1152, "VertexAdd", "CommandSetAddLinkPointMode"},
    {kCommand, "VertexMove", 1154, "VertexMove", "CommandSetMoveLinkPointMode"},
    {kCommand, "VertexRemove", 1156, "VertexRemove", "CommandSetRemoveLinkPointMode"},
};

// The values build on one another bit by bit: 18 is 16 + 2, 22 is 18 + 4 and 30 is 22 + 8.
// kGroupBar's 7 is kBar's 1 plus the same 2 and 4 that the tool buttons have.
constexpr int32_t kPlain = 16;
constexpr int32_t kCheck = 18;
constexpr int32_t kTool = 22;
constexpr int32_t kToolWithArrow = 30;
constexpr ToolbarItem kBar{ButtonKind::Separator, "", 0, "", 1};
// A separator that keeps the group of check buttons around it together.
constexpr ToolbarItem kGroupBar{ButtonKind::Separator, "", 0, "", 7};
constexpr ButtonKind kButton = ButtonKind::Button;

// The number and command text of each button here are those of the File menu row with the same
// key; only the leading "FileMenu" button has no such row.
const ToolbarItem kFileToolbar[] = {
    {ButtonKind::MenuButton, "FileMenu", 1000, "Down", kPlain},
    kBar,
    {kButton, "ProjectOpen", 1012, "ProjectOpen", kPlain, "CommandOpenProject"},
    {kButton, "ProjectClose", 1014, "ProjectClose", kPlain, "CommandCloseProject"},
    kBar,
    {kButton, "ProjectEdit", 1020, "ProjectEdit", kPlain},
    {kButton, "ProjectSave", 1022, "ProjectSave", kPlain, "CommandSaveProject"},
};

// ZoomIn, ZoomOut and Pan use kTool because they are cursor tools, of which one is current at a
// time; Legend uses kCheck because it shows an on or off state. The three Windows buttons carry no
// command text and are served by key.
const ToolbarItem kDiagramToolbar[] = {
    {ButtonKind::MenuButton, "DiagramMenu", 1100, "Down", kPlain},
    kBar,
    {kButton, "DiagramOpen", 1170, "DiagramOpen", kPlain, "CommandOpenDiagramForm"},
    {kButton, "DiagramSave", 1176, "DiagramSave", kPlain, "CommandSaveDiagram"},
    kBar,
    {kButton, "DiagramNewView", 1172, "DiagramNewView", kPlain, "CommandNewView"},
    {kButton, "DiagramRefresh", 1174, "DiagramRefresh", kPlain, "CommandRefreshDiagram"},
    kBar,
    {kButton, "ZoomIn", 1122, "ZoomIn", kTool, "CommandSetZoomInMode"},
    {kButton, "ZoomOut", 1124, "ZoomOut", kTool, "CommandSetZoomOutMode"},
    {kButton, "Pan", 1130, "Pan", kTool, "CommandSetPanMode"},
    kBar,
    {kButton, "ZoomToFullExtent", 1184, "ZoomToFullExtent", kPlain, "CommandFitAll"},
    {kButton, "ZoomToSelection", 1182, "ZoomToSelection", kPlain, "CommandFit"},
    kBar,
    {kButton, "Legend", 1180, "Legend", kCheck, "CommandLegend"},
    kBar,
    {kButton, "WindowsCascade", 1190, "WindowsCascade", kPlain},
    {kButton, "WindowsTileHorizontal", 1192, "WindowsTileHorizontal", kPlain},
    {kButton, "WindowsTileVertical", 1194, "WindowsTileVertical", kPlain},
};

// VertexTool starts out as the VertexMove tool: it has that menu row's number 1154, its picture
// and its command text. The picture key may differ from the item key, as with
// RemoveSelectedElements, which shows "Delete", so neither can stand in for the other. The
// LayoutTask entry is a place for a control, not a button.
const ToolbarItem kEditorToolbar[] = {
    {ButtonKind::MenuButton, "EditorMenu", 1200, "Down", kPlain},
    kBar,
    {kButton, "SelectElements", 1140, "SelectElements", kTool, "CommandSetSelectMode"},
    {kButton, "SelectEdit", 1142, "SelectEdit", kTool, "CommandSetMoveGraphicOrLabelMode"},
    kGroupBar,
    {kButton, "VertexTool", 1154, "VertexMove", kToolWithArrow, "CommandSetMoveLinkPointMode"},
    kBar,
    {kButton, "SymbolSizeDecrease", 1240, "SymbolSizeDecrease", kPlain,
     "CommandDecreaseSymbolSize"},
    {kButton, "SymbolSizeIncrease", 1242, "SymbolSizeIncrease", kPlain,
     "CommandIncreaseSymbolSize"},
    kBar,
    {kButton, "LabelSizeDecrease", 1250, "LabelSizeDecrease", kPlain, "CommandDecreaseTextSize"},
    {kButton, "LabelSizeIncrease", 1252, "LabelSizeIncrease", kPlain, "CommandIncreaseTextSize"},
    kBar,
    {kButton, "RemoveSelectedElements", 1266, "Delete", kPlain, "CommandRemoveElement"},
    kBar,
    {kButton, "Undo", 1202, "Undo", kPlain},
    {kButton, "Redo", 1204, "Redo", kPlain},
    kBar,
    {ButtonKind::Control, "LayoutTask", 1293},
    {kButton, "LayoutApply", 1294, "Apply", kPlain},
    {kButton, "LayoutEditParams", 1296, "EditProperties", kPlain},
};

// Appends the key unless it is empty or already listed, so the first appearance fixes its
// position. The comparison is exact, including case. The key must not be null, since its first
// character is read straight away.
void AddKey(std::vector<std::string>& keys, const char* key) {
  if (*key == '\0') return;
  const bool named =
      std::any_of(keys.begin(), keys.end(), [&](const std::string& known) { return known == key; });
  if (!named) keys.emplace_back(key);
}

}  // namespace

// This and the other accessors return views of static tables: nothing is copied, and the spans
// stay valid while the program runs.
std::span<const MenuRow> FileMenuRows() {
  return kFileMenu;
}
const MenuRow& HelpItemRow() {
  return kHelpItem;
}
std::span<const MenuRow> DiagramMenuRows() {
  return kDiagramMenu;
}
std::span<const MenuRow> EditorMenuRows() {
  return kEditorMenu;
}
std::span<const MenuRow> VertexToolMenuRows() {
  return kVertexToolMenu;
}

std::span<const ToolbarItem> FileToolbarItems() {
  return kFileToolbar;
}
std::span<const ToolbarItem> DiagramToolbarItems() {
  return kDiagramToolbar;
}
std::span<const ToolbarItem> EditorToolbarItems() {
  return kEditorToolbar;
}

// The order is that of first appearance, menus before toolbars. "Toolbar", for example, is named
// by a File row and again by a Diagram row but is listed once, at the File row's place. A new key
// in an early table therefore shifts the positions of those after it.
std::vector<std::string> ImageKeys() {
  std::vector<std::string> keys;
  for (std::span<const MenuRow> rows :
       {FileMenuRows(), std::span<const MenuRow>(&kHelpItem, 1), DiagramMenuRows(),
        EditorMenuRows(), VertexToolMenuRows()}) {
    for (const MenuRow& row : rows) AddKey(keys, row.imageKey);
  }
  // The web links take their picture key from WebLinks, not from a row of these tables, so it is
  // added separately.
  AddKey(keys, WebLinks::kImageKey);
  for (std::span<const ToolbarItem> items :
       {FileToolbarItems(), DiagramToolbarItems(), EditorToolbarItems()}) {
    // Most toolbar pictures are already known from the menus; this pass adds the rest, such as
    // "Down" and "ZoomIn".
    for (const ToolbarItem& item : items) AddKey(keys, item.imageKey);
  }
  return keys;
}

}  // namespace designer::CommandItems
