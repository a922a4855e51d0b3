// frmMain: the state refresh of every menu item and toolbar button, and of the layout-task box.
#include "ActiveProject.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/IgnoringFailures.h"
#include "foundation/Start.h"
#include "foundation/Utilitaires.h"
#include "mainwin/CommandStateRules.h"
#include "mainwin/CommandWrapper.h"
#include "mainwin/VXO.h"
#include "mainwin/frmMain.h"
#include "schematic/LayoutInterfaces.h"

namespace designer {

namespace {

using CommandStateRules::Rule;
using CommandStateRules::StateRule;

// Worked out once per refresh. A query that fails keeps the value it started from.
struct Conditions {
  bool projectOpen = false;
  bool viewsOpen = false;
  bool projectModified = false;
};

// Each condition starts from a rough answer, which the real query then replaces. If the query
// throws, the rough answer stands.
Conditions ReadConditions() {
  Conditions conditions;
  conditions.projectOpen = static_cast<bool>(Start::Program().g_oProject);
  IgnoringFailures("whether a project is open",
                   [&] { conditions.projectOpen = ActiveProject::IsOpen(); });
  // If counting fails, the mere presence of the application object passes for open views.
  conditions.viewsOpen = static_cast<bool>(Start::Program().g_oVXO);
  if (Start::Program().g_oVXO) {
    IgnoringFailures("counting the views",
                     [&] { conditions.viewsOpen = ApplicationObject()->mcolViews.Count() > 0; });
  }
  // Asked only for an open project, so without one the project counts as unmodified.
  if (conditions.projectOpen) {
    IgnoringFailures("whether the project is modified", [&] {
      if (!Start::Program().g_oVXO) throw com::VbError(com::kVbObjectNotSet);
      conditions.projectModified = Start::Program().g_oVXO->Modified();
    });
  }
  return conditions;
}

// Throws without a command wrapper; the guard around each rule then leaves that item's state as it
// was.
bool CommandEnabled(const com::Variant& itemData) {
  if (!Start::Program().g_oCommandWrapper) throw com::VbError(com::kVbObjectNotSet);
  return Start::Program().g_oCommandWrapper->IsCommandEnabled(com::ToText(itemData));
}

}  // namespace

// Gives null for the toolbar containers, as RuleToolbar does for the menus, so a rule's container
// leads to either a menu or a toolbar.
ui::PopupMenu* frmMain::RuleMenu(CommandStateRules::Container container) {
  switch (container) {
    case CommandStateRules::Container::FileMenu:
      return m_mnuFile.get();
    case CommandStateRules::Container::DiagramMenu:
      return m_mnuDiagram.get();
    case CommandStateRules::Container::EditorMenu:
      return m_mnuEditor.get();
    case CommandStateRules::Container::VertexToolMenu:
      return m_mnuEditorVertexTool.get();
    default:
      return nullptr;
  }
}

ui::Toolbar* frmMain::RuleToolbar(CommandStateRules::Container container) {
  switch (container) {
    case CommandStateRules::Container::FileToolbar:
      return &tbrFile;
    case CommandStateRules::Container::DiagramToolbar:
      return &tbrDiagram;
    case CommandStateRules::Container::EditorToolbar:
      return &tbrEditor;
    default:
      return nullptr;
  }
}

// Brings the menus and toolbars in line with the project, the views and the commands. Each step is
// guarded by itself, so a failure in one leaves the others to run.
void frmMain::RefreshMainButtons() {
  // Comes first because the Command rules below ask the wrapper and throw when there is none.
  IgnoringFailures("making the command cache", [] { CreateCommandWrapper(); });
  IgnoringFailures("refreshing the layout buttons", [this] { RefreshLayoutButtons(); });
  IgnoringFailures("refreshing undo and redo", [this] { RefreshUndoRedo(); });
  const Conditions conditions = ReadConditions();
  for (const StateRule& rule : CommandStateRules::Rules()) {
    // Each item alone: a missing key or a failing query skips that item.
    IgnoringFailures("setting a command's state", [&] {
      ui::PopupMenu* menu = RuleMenu(rule.container);
      ui::ToolbarButton* button = nullptr;
      if (ui::Toolbar* toolbar = RuleToolbar(rule.container))
        button = &toolbar->Buttons().Item(rule.key);
      if (!menu && !button) throw com::VbError(com::kVbObjectNotSet);
      bool enabled = true;
      switch (rule.rule) {
        case Rule::Always:
          break;
        case Rule::NotOpen:
          enabled = !conditions.projectOpen;
          break;
        case Rule::Open:
          enabled = conditions.projectOpen;
          break;
        case Rule::Modified:
          // Without the edit lock the dataset is read-only here: nothing could be saved.
          enabled = conditions.projectModified && Start::Program().g_bEditLockHeld;
          break;
        case Rule::Views:
          enabled = conditions.viewsOpen;
          break;
        case Rule::Command:
          // This is the item data a click would execute, so the state shown belongs to the command
          // that would run.
          enabled = CommandEnabled(menu ? menu->ItemDataForKey(rule.key) : button->ItemData());
          break;
        case Rule::AnyOf: {
          ui::PopupMenu* source = RuleMenu(rule.anyOfMenu);
          if (!source) throw com::VbError(com::kVbObjectNotSet);
          // Enabled as soon as one listed item is, and the remaining items are then not asked. The
          // answer is the items' present state, so their own rules must stand earlier in the list,
          // or this one sees the state from the refresh before.
          enabled = false;
          for (const char* item : rule.anyOf) enabled = enabled || source->ItemEnabled(item);
          break;
        }
      }
      if (menu) {
        menu->SetItemEnabled(rule.key, enabled);
      } else {
        button->SetEnabled(enabled);
      }
    });
  }
  IgnoringFailures("checking the view's toggles", [this] {
    auto view = ActiveProject::ViewOrNone();
    // Without a view the Legend button is unchecked.
    bool checked = false;
    if (view) {
      com::ComPtr<IVxViewState> state;
      com::ThrowIfFailed(view->State(state.ReleaseAndGetAddressOf()));
      if (!state) throw com::VbError(com::kVbObjectNotSet);
      VARIANT_BOOL flag = VARIANT_FALSE;
      com::ThrowIfFailed(state->Flag(&flag));
      checked = flag != VARIANT_FALSE;
    }
    tbrDiagram.Buttons().Item("Legend").SetChecked(checked);
  });
}

// Both stay false without an open project and a view, which disables the items. The two questions
// are asked before anything is set, so if either fails, the menu rows and buttons keep their
// former state.
void frmMain::RefreshUndoRedo() {
  bool canUndo = false;
  bool canRedo = false;
  if (ActiveProject::IsOpen()) {
    if (auto view = ActiveProject::ViewOrNone()) {
      auto diagram = ActiveProject::DiagramOf(*view);
      VARIANT_BOOL answer = VARIANT_FALSE;
      com::ThrowIfFailed(diagram->CanUndo(&answer));
      canUndo = answer != VARIANT_FALSE;
      com::ThrowIfFailed(diagram->CanRedo(&answer));
      canRedo = answer != VARIANT_FALSE;
    }
  }
  if (!m_mnuEditor) throw com::VbError(com::kVbObjectNotSet);
  for (const char* key : {"Undo", "Redo"}) {
    m_mnuEditor->SetItemEnabled(key, std::string_view(key) == "Undo" ? canUndo : canRedo);
    // Reads the state back from the menu row, so the button follows the row.
    tbrEditor.Buttons().Item(key).SetEnabled(m_mnuEditor->ItemEnabled(key));
  }
}

// Needs an open project, a selected algorithm and a view, looked up in that order. When one is
// missing, view stays null and the whole layout group is disabled: a project with an algorithm but
// no view gets no usable list either.
void frmMain::RefreshLayoutButtons() {
  com::ComPtr<IVxLayoutAlgorithm> algorithm;
  if (ActiveProject::IsOpen()) algorithm = GetSelectedLayoutAlgorithm();
  com::ComPtr<IVxDiagramView> view;
  if (algorithm) view = ActiveProject::ViewOrNone();
  if (!view) {
    lblLayoutTask.SetEnabled(false);
    cboLayoutTask.SetEnabled(false);
    for (const char* key : {"LayoutTask", "LayoutApply", "LayoutEditParams"})
      tbrEditor.Buttons().Item(key).SetEnabled(false);
    return;
  }
  lblLayoutTask.SetEnabled(true);
  cboLayoutTask.SetEnabled(true);
  // Starts as false, so the button is enabled only by an explicit yes from the algorithm.
  VARIANT_BOOL canExecute = VARIANT_FALSE;
  // Asked about the view it would run on, as applying the task passes that view.
  com::ThrowIfFailed(algorithm->CanExecute(view.Get(), &canExecute));
  tbrEditor.Buttons().Item("LayoutApply").SetEnabled(canExecute != VARIANT_FALSE);
  VARIANT_BOOL editable = VARIANT_FALSE;
  // Asked apart from CanExecute, because an algorithm that can run need not have parameters to
  // edit.
  com::ThrowIfFailed(
      ActiveProject::AlgorithmEditor()->HasEditableParameters(algorithm.Get(), &editable));
  tbrEditor.Buttons().Item("LayoutEditParams").SetEnabled(editable != VARIANT_FALSE);
}

}  // namespace designer
