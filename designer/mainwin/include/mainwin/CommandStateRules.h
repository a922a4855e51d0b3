// CommandStateRules: when the state refresh enables each item of the main window's menus and
// toolbars, as data walked in order after the layout and undo items.
#pragma once

#include <span>

namespace designer::CommandStateRules {

enum class Container {
  FileMenu,
  FileToolbar,
  DiagramMenu,
  DiagramToolbar,
  EditorMenu,
  VertexToolMenu,
  EditorToolbar,
};

enum class Rule {
  Always,
  NotOpen,   // no project open
  Open,      // a project open
  Modified,  // the open project modified, and this instance holds its edit lock
  Views,     // at least one diagram view window
  Command,   // the command cache enables the item's command text
  AnyOf,     // one of `anyOf` of the menu `anyOfMenu` enabled, read back after they were set
};

struct StateRule {
  Container container;
  const char* key;
  Rule rule;
  Container anyOfMenu = Container::FileMenu;
  std::span<const char* const> anyOf = {};
};

std::span<const StateRule> Rules();

}  // namespace designer::CommandStateRules
