/*
 * States, as one constant table, what the enabled state of each listed menu item and toolbar
 * button depends on. A row names the container, the item's key in it and the rule; an AnyOf row
 * also names a second container and the items there that decide it. The main window's refresh maps
 * the containers to its menus and toolbars. Keys must match those in CommandItems, since only the
 * text links the two tables.
 */
#include "mainwin/CommandStateRules.h"

namespace designer::CommandStateRules {

namespace {

constexpr Container kFileMenu = Container::FileMenu;
constexpr Container kFileToolbar = Container::FileToolbar;
constexpr Container kDiagramMenu = Container::DiagramMenu;
constexpr Container kDiagramToolbar = Container::DiagramToolbar;
constexpr Container kEditorMenu = Container::EditorMenu;
constexpr Container kVertexToolMenu = Container::VertexToolMenu;
constexpr Container kEditorToolbar = Container::EditorToolbar;

// These lists repeat the children of the submenus in CommandItems, without the separator. A
// command added to a submenu belongs here as well, or it has no say in whether its parent is
// enabled.
constexpr const char* kAlignItems[] = {"NodeAlignHorizontal", "NodeAlignVertical"};
constexpr const char* kCollapseItems[] = {"CollapseHierarchy", "CollapseSelectedSet",
                                          "ExpandByLevel", "ExpandAll"};
constexpr const char* kMirroringItems[] = {"Mirroring_None", "Mirroring_XAxis", "Mirroring_YAxis",
                                           "Mirroring_XYAxis"};
// All the command rows of the vertex tool menu; they decide the state of a toolbar button, not of
// a submenu parent.
constexpr const char* kVertexItems[] = {"VertexAdd", "VertexMove", "VertexRemove"};

// An item shown in two places has a row for each, as the container and key together identify it:
// "ProjectOpen" stands under both kFileMenu and kFileToolbar. Items under Rule::Command all carry
// a command text in CommandItems. Undo, Redo and the layout buttons carry none and have no row;
// frmMain has RefreshUndoRedo and RefreshLayoutButtons for them. AnyOf rows stand after the rows
// they refer to: NodeAlignTop follows both align items, and the toolbar's VertexTool follows the
// three vertex menu rows. Keep that order, so that a pass from top to bottom has dealt with the
// deciding items first.
const StateRule kRules[] = {
    {kFileMenu, "DiagramToolbar", Rule::Always},
    {kFileMenu, "ProjectOpen", Rule::NotOpen},
    {kFileMenu, "ProjectClose", Rule::Open},
    {kFileMenu, "ProjectEdit", Rule::Open},
    {kFileMenu, "ProjectSave", Rule::Modified},
    {kFileMenu, "About", Rule::Always},

    {kFileToolbar, "FileMenu", Rule::Always},
    {kFileToolbar, "ProjectOpen", Rule::NotOpen},
    {kFileToolbar, "ProjectClose", Rule::Open},
    {kFileToolbar, "ProjectEdit", Rule::Open},
    {kFileToolbar, "ProjectSave", Rule::Modified},

    {kDiagramMenu, "EditorToolbar", Rule::Always},
    {kDiagramMenu, "DiagramOpen", Rule::Command},
    {kDiagramMenu, "DiagramSave", Rule::Command},
    {kDiagramMenu, "DiagramNewView", Rule::Command},
    {kDiagramMenu, "DiagramRefresh", Rule::Command},
    {kDiagramMenu, "Copy", Rule::Command},
    {kDiagramMenu, "Print", Rule::Command},

    {kDiagramToolbar, "DiagramMenu", Rule::Always},
    {kDiagramToolbar, "ZoomIn", Rule::Command},
    {kDiagramToolbar, "ZoomOut", Rule::Command},
    {kDiagramToolbar, "Pan", Rule::Command},
    {kDiagramToolbar, "DiagramOpen", Rule::Command},
    {kDiagramToolbar, "DiagramSave", Rule::Command},
    {kDiagramToolbar, "DiagramNewView", Rule::Command},
    {kDiagramToolbar, "DiagramRefresh", Rule::Command},
    {kDiagramToolbar, "ZoomToFullExtent", Rule::Command},
    {kDiagramToolbar, "ZoomToSelection", Rule::Command},
    {kDiagramToolbar, "Legend", Rule::Command},
    {kDiagramToolbar, "WindowsCascade", Rule::Views},
    {kDiagramToolbar, "WindowsTileHorizontal", Rule::Views},
    {kDiagramToolbar, "WindowsTileVertical", Rule::Views},

    {kEditorMenu, "NodeAlignHorizontal", Rule::Command},
    {kEditorMenu, "NodeAlignVertical", Rule::Command},
    {kEditorMenu, "NodeAlignTop", Rule::AnyOf, kEditorMenu, kAlignItems},
    {kEditorMenu, "CollapseHierarchy", Rule::Command},
    {kEditorMenu, "CollapseSelectedSet", Rule::Command},
    {kEditorMenu, "ExpandByLevel", Rule::Command},
    {kEditorMenu, "ExpandAll", Rule::Command},
    {kEditorMenu, "CollapseExpandTop", Rule::AnyOf, kEditorMenu, kCollapseItems},
    {kEditorMenu, "Mirroring_None", Rule::Command},
    {kEditorMenu, "Mirroring_XAxis", Rule::Command},
    {kEditorMenu, "Mirroring_YAxis", Rule::Command},
    {kEditorMenu, "Mirroring_XYAxis", Rule::Command},
    {kEditorMenu, "MirroringTop", Rule::AnyOf, kEditorMenu, kMirroringItems},
    {kEditorMenu, "BypassSelectedNodes", Rule::Command},
    {kEditorMenu, "RemoveAllVertices", Rule::Command},

    {kVertexToolMenu, "VertexAdd", Rule::Command},
    {kVertexToolMenu, "VertexMove", Rule::Command},
    {kVertexToolMenu, "VertexRemove", Rule::Command},

    {kEditorToolbar, "EditorMenu", Rule::Always},
    {kEditorToolbar, "SelectElements", Rule::Command},
    {kEditorToolbar, "SelectEdit", Rule::Command},
    {kEditorToolbar, "VertexTool", Rule::AnyOf, kVertexToolMenu, kVertexItems},
    {kEditorToolbar, "SymbolSizeDecrease", Rule::Command},
    {kEditorToolbar, "SymbolSizeIncrease", Rule::Command},
    {kEditorToolbar, "LabelSizeDecrease", Rule::Command},
    {kEditorToolbar, "LabelSizeIncrease", Rule::Command},
    {kEditorToolbar, "RemoveSelectedElements", Rule::Command},
};

}  // namespace

// The span keeps the table's order and refers to static data, so it can be held without a copy.
std::span<const StateRule> Rules() {
  return kRules;
}

}  // namespace designer::CommandStateRules
