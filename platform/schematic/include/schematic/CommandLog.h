// The records and scripts tests read and set on the model's commands, views and diagrams.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct IVxDiagramView;

namespace schematic {

// Every Execute of a VxCommand in this process, as "Name" or "Name#Parameter", in order.
std::vector<std::string> ExecutedCommands();
void ClearExecutedCommands();

// The calls that act on views and diagrams, in order, as "<Interface>.<Member>" with the
// argument after a space: "IVxCommand.Execute CommandFitAll", "IVxDiagram.BeginOperation",
// "IVxLayoutAlgorithm.Execute Tree", "IVxDiagram.EndOperation", "IVxDiagram.Undo",
// "IVxDiagram.Redo", "IVxDiagramView.Redraw 0", "IVxDiagramView.Close View1" (every call, of a
// closed view too), "IVxEditorTool.SetDiagramView North:1". A call that fails is not recorded.
std::vector<std::string> RecordedCalls();
void ClearRecordedCalls();

// Answers the commands of one name give in place of the model's own; unset ones stay the
// model's. A command's members also fail on demand per name, through the injected failure
// "<Interface>.<Member> <name>" (as "IVxCommand.Execute CommandFitAll").
struct CommandAnswers {
  std::optional<bool> enabled;
  std::optional<bool> checked;
  std::optional<std::string> statusText;
  std::optional<std::string> toolTip;
};
void ScriptCommand(const std::string& name, CommandAnswers answers);
void ClearCommandScripts();

// What a view of the model shows, as the user's zooming and panning would leave it: the
// top-left and bottom-right corners its VisibleExtent answers (at first (0, 1000) and
// (1000, 0)). Not a view of the model: nothing.
void SetVisibleExtent(IVxDiagramView* view, double firstX, double firstY, double secondX,
                      double secondY);

}  // namespace schematic
