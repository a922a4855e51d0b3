// CommandItems: the catalogues of the main window's popup menus and toolbars, as data that the
// builders fill the menus and toolbars from and that the state refresh reads.
//
// A command item is a key, a caption text N with its status text N + 1 in the string table, a
// picture of the main image list by key and, as item data, the command text of an outside
// command (a command name, optionally "#" and a parameter) or nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace designer::CommandItems {

inline constexpr const char* kFileMenuName = "FileMenu";
inline constexpr const char* kDiagramMenuName = "DiagramMenu";
inline constexpr const char* kEditorMenuName = "EditorMenu";
inline constexpr const char* kVertexToolMenuName = "EditorVertexToolMenu";

enum class RowKind {
  Command,        // caption N, status N + 1, picture, command text or nothing
  Separator,      // "-", no key but for "DiagramToolbarDivider"
  GroupHeading,   // "-" and the cleaned title N
  SubmenuParent,  // caption N; rows naming its key as parent form its submenu
  HelpSection,    // where the File menu takes the help section
};

struct MenuRow {
  RowKind kind;
  const char* key = "";
  int32_t captionId = 0;
  const char* imageKey = "";          // "" for no picture
  const char* commandText = nullptr;  // null for no item data
  const char* parentKey = "";         // the submenu parent's key; "" on the top level
  const char* shortcut = "";          // shown after a Tab
  bool captionWithTitle = false;      // "#1" of the caption stands for the application title
  bool statusWithTitle = false;       // the same for the status text
};

std::span<const MenuRow> FileMenuRows();
// The help section's last row; the web links before it are WebLinks's.
const MenuRow& HelpItemRow();
std::span<const MenuRow> DiagramMenuRows();
std::span<const MenuRow> EditorMenuRows();
std::span<const MenuRow> VertexToolMenuRows();

enum class ButtonKind {
  Button,      // tooltip N, description N + 1, picture, command text or nothing
  MenuButton,  // caption N instead of a tooltip: drops a menu down
  Separator,   // style 1, or 7 where a group goes on across it
  Control,     // the layout-task box, description N itself
};

struct ToolbarItem {
  ButtonKind kind;
  const char* key = "";
  int32_t textId = 0;
  const char* imageKey = "";
  int32_t style = 0;
  const char* commandText = nullptr;  // null for no item data
};

std::span<const ToolbarItem> FileToolbarItems();
std::span<const ToolbarItem> DiagramToolbarItems();
std::span<const ToolbarItem> EditorToolbarItems();

// Every image key the catalogues and the web links name, each once, in the order first named:
// the keys of the main image list.
std::vector<std::string> ImageKeys();

}  // namespace designer::CommandItems
