/*
 * Answers for a command purely by its name, which is looked up afresh on each call, so a command
 * object holds no state but its name and parameter. StatusText, ToolTip, Enabled and Checked ask
 * the scripted answers first and work out their own only where the script has none. Execute logs
 * the call, then finds the open project and passes view commands to ActOnView with the active
 * view. The editor tool at the end only keeps the view it is given and logs the change.
 */
#include "VxCommand.h"

#include <algorithm>
#include <cctype>

#include "CallRecord.h"
#include "Diagram.h"
#include "Member.h"
#include "ProjectRegistry.h"
#include "VxProject.h"
#include "VxValueList.h"
#include "ui/CommonDialog.h"

namespace schematic {
namespace {

// The main window's commands that work on the active view.
constexpr const char* kViewCommands[] = {
    "CommandByPassNode",
    "CommandCollapse",
    "CommandCollapseTree",
    "CommandCopy",
    "CommandDecreaseSymbolSize",
    "CommandDecreaseTextSize",
    "CommandExpand",
    "CommandExpandAll",
    "CommandFit",
    "CommandFitAll",
    "CommandHorizontalAlignment",
    "CommandIncreaseSymbolSize",
    "CommandIncreaseTextSize",
    "CommandLegend",
    "CommandNewView",
    "CommandPrint",
    "CommandRefreshDiagram",
    "CommandRemoveElement",
    "CommandRemoveLinkPoints",
    "CommandSaveDiagram",
    "CommandSymmetry",
    "CommandVerticalAlignment",
    "CommandSetSelectMode",
    "CommandSetZoomInMode",
    "CommandSetZoomOutMode",
    "CommandSetPanMode",
    "CommandSetMoveGraphicOrLabelMode",
    "CommandSetAddLinkPointMode",
    "CommandSetMoveLinkPointMode",
    "CommandSetRemoveLinkPointMode",
};

// The comparison is exact, letter case included.
bool IsViewCommand(const std::string& name) {
  return std::any_of(std::begin(kViewCommands), std::end(kViewCommands),
                     [&](const char* c) { return name == c; });
}

// The cursor mode a mode command sets ("CommandSetZoomInMode": "ZoomIn"), or "".
std::string ModeOf(const std::string& name) {
  const std::string prefix = "CommandSet", suffix = "Mode";
  // The name must be longer than prefix and suffix together, 10 + 4 characters, so that the middle
  // is not empty. "CommandSetZoomInMode" has 20, which leaves the 6 of "ZoomIn".
  if (!IsViewCommand(name) || name.size() <= prefix.size() + suffix.size() ||
      name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
    return {};
  return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

// "CommandFitAll" reads "Fit All".
std::string Words(const std::string& name) {
  std::string bare = name.rfind("Command", 0) == 0 ? name.substr(7) : name;
  std::string out;
  for (size_t i = 0; i < bare.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bare[i]);
    // A space goes before a capital only if the character before it is not one, so "ByPassNode"
    // gives "By Pass Node" while a run of capitals stays together. Testing i first keeps bare[i -
    // 1] in range, and the casts are there because isupper is undefined for negative values.
    if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(bare[i - 1])))
      out += ' ';
    out += bare[i];
  }
  return out;
}

// May be null when no project is open; callers test for it.
VxProject* OpenProject() {
  return ProjectRegistry::OpenProject();
}

// Takes a null project, so it can be given OpenProject's result directly.
DiagramView* ActiveViewOf(VxProject* project) {
  return project ? project->ActiveView() : nullptr;
}

// Lets the user choose one of the kept diagrams and opens it.
void OpenChosenDiagram(VxProject& project) {
  // The editor gets the names one to a line, with no line break before the first or after the
  // last.
  std::string names;
  for (const auto& d : project.StoredDiagramItems()) names += (names.empty() ? "" : "\n") + d.name;
  ui::EditorAnswer answer = ui::RunOutsideEditor("OpenDiagrams", names);
  // A cancel or an empty choice opens nothing and is no error.
  if (!answer.accepted || answer.value.empty()) return;
  com::ThrowIfFailed(project.OpenDiagram(answer.value, nullptr));
}

// Mode commands are told by the shape of their name and go first, so a new one needs only its
// entry in kViewCommands; the others are matched by their full name.
void ActOnView(const std::string& name, VxProject& project, DiagramView& view) {
  if (std::string mode = ModeOf(name); !mode.empty()) {
    view.SetMode(mode);
  } else if (name == "CommandLegend") {
    view.ShowLegend(!view.LegendShown());
    com::ThrowIfFailed(view.Redraw(1));
  } else if (name == "CommandNewView") {
    // The new view shows the same diagram object as this one, not a copy.
    project.OpenView(*view.DiagramPtr());
  } else if (name == "CommandRefreshDiagram") {
    // Redraws through the diagram, where the fit commands below redraw this view alone.
    com::ThrowIfFailed(view.DiagramPtr()->Redraw(1));
  } else if (name == "CommandFit" || name == "CommandFitAll") {
    com::ThrowIfFailed(view.Redraw(1));
  }
}

}  // namespace

template <class Body>
HRESULT VxCommand::NamedMember(const char* member, Body&& body) {
  return Member(member, [&] {
    com::ThrowIfInjected(std::string(member) + " " + name_);
    body();
  });
}

HRESULT VxCommand::Name(com::Bstr* name) {
  return Member("IVxCommand.Name", [&] { PutText(name, name_); });
}
HRESULT VxCommand::SetName(const com::Bstr& name) {
  return Member("IVxCommand.SetName", [&] { name_ = name.str(); });
}
HRESULT VxCommand::Parameter(com::Bstr* parameter) {
  return Member("IVxCommand.Parameter", [&] { PutText(parameter, parameter_); });
}
HRESULT VxCommand::SetParameter(const com::Bstr& parameter) {
  return Member("IVxCommand.SetParameter", [&] { parameter_ = parameter.str(); });
}

// Without a script, "CommandFitAll" with the parameter "2" reads "Fit All (2)".
HRESULT VxCommand::StatusText(com::Bstr* text) {
  return NamedMember("IVxCommand.StatusText", [&] {
    const CommandAnswers script = ScriptedAnswers(name_);
    PutText(text, script.statusText
                      ? *script.statusText
                      : Words(name_) + (parameter_.empty() ? "" : " (" + parameter_ + ")"));
  });
}

HRESULT VxCommand::ToolTip(com::Bstr* text) {
  return NamedMember("IVxCommand.ToolTip", [&] {
    const CommandAnswers script = ScriptedAnswers(name_);
    PutText(text, script.toolTip ? *script.toolTip : Words(name_));
  });
}

// A scripted answer is given without looking at the project at all. A name that matches none of
// the cases is disabled.
HRESULT VxCommand::Enabled(VARIANT_BOOL* enabled) {
  return NamedMember("IVxCommand.Enabled", [&] {
    if (const auto scripted = ScriptedAnswers(name_).enabled) return PutBool(enabled, *scripted);
    VxProject* project = OpenProject();
    bool answer = false;
    if (IsViewCommand(name_))
      answer = ActiveViewOf(project) != nullptr;
    else if (name_ == "CommandOpenDiagramForm")
      answer = project && !project->StoredDiagramItems().empty();
    else if (name_ == "CommandOpenProject")
      answer = !project;
    else if (name_ == "CommandCloseProject" || name_ == "CommandSaveProject")
      answer = project != nullptr;
    PutBool(enabled, answer);
  });
}

HRESULT VxCommand::Checked(VARIANT_BOOL* checked) {
  return NamedMember("IVxCommand.Checked", [&] {
    if (const auto scripted = ScriptedAnswers(name_).checked) return PutBool(checked, *scripted);
    DiagramView* view = ActiveViewOf(OpenProject());
    bool answer = false;
    if (view && name_ == "CommandLegend") answer = view->LegendShown();
    // A mode command is checked when the active view is in just that mode; without a view nothing
    // is checked.
    if (std::string mode = ModeOf(name_); view && !mode.empty()) {
      com::Bstr current;
      com::ThrowIfFailed(view->Mode(&current));
      answer = current.str() == mode;
    }
    PutBool(checked, answer);
  });
}

HRESULT VxCommand::Execute() {
  return NamedMember("IVxCommand.Execute", [&] {
    // The parameter is joined on with "#", so "CommandFit" with "2" is logged as "CommandFit#2".
    const std::string command = parameter_.empty() ? name_ : name_ + "#" + parameter_;
    // Logged before the project is looked for, so a call with none open is still recorded and then
    // succeeds without effect.
    RecordExecutedCommand(command);
    RecordCall("IVxCommand.Execute " + command);
    VxProject* project = OpenProject();
    if (!project) return;
    // Holds a reference of its own, so the project lasts until the command is done, whatever the
    // command sets off.
    com::ComPtr<VxProject> keep(project);
    if (name_ == "CommandOpenDiagramForm") return OpenChosenDiagram(*project);
    if (DiagramView* view = project->ActiveView(); view && IsViewCommand(name_))
      ActOnView(name_, *project, *view);
  });
}

// A null view is accepted: it clears the kept one and is logged with an empty name.
HRESULT VxEditorTool::SetDiagramView(IVxDiagramView* view) {
  return Member("IVxEditorTool.SetDiagramView", [&] {
    view_ = view;
    com::Bstr name;
    if (view) com::ThrowIfFailed(view->Name(&name));
    RecordCall("IVxEditorTool.SetDiagramView " + name.str());
  });
}

HRESULT VxEditorTool::DiagramView(IVxDiagramView** view) {
  return Member("IVxEditorTool.DiagramView", [&] { return PutObject(view, view_); });
}

}  // namespace schematic
