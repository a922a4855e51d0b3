/*
 * Turns a form into indented plain text, one line per control. The walk starts at the form with
 * depth 0 and goes down through the children that are shown, while a fresh WindowTextWriter for
 * each control gathers what its Render reports.
 */
#include "ui/WindowText.h"

#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/WindowTextWriter.h"

namespace ui {

namespace {

void RenderControl(const Control& control, int depth, std::string& out) {
  std::string indent(static_cast<size_t>(depth) * 2, ' ');
  out += indent;
  out += control.ClassName();
  out += ' ';
  out += control.Name();
  // Index 0 is printed as "(0)"; only a negative index leaves the parentheses out.
  if (control.Index() >= 0) out += "(" + std::to_string(control.Index()) + ")";
  if (control.HasGeometry()) {
    out += ' ' + std::to_string(control.Left()) + ',' + std::to_string(control.Top()) + ' ' +
           std::to_string(control.Width()) + 'x' + std::to_string(control.Height());
  }
  if (!control.Enabled()) out += " disabled";
  if (control.HasFocus()) out += " focus";
  WindowTextWriter writer;
  control.Render(writer);
  out += writer.Attributes();
  out += '\n';
  // Items stand four spaces in from their control, children only two, so the two cannot be
  // confused.
  for (const std::string& item : writer.Items()) out += indent + "    " + item + '\n';
  for (const Control* child : control.Children()) {
    // A child left out here takes its whole subtree with it.
    if (child->Visible() && control.ShowsChild(*child)) RenderControl(*child, depth + 1, out);
  }
}

}  // namespace

std::string WindowText(const Form& form) {
  std::string out;
  RenderControl(form, 0, out);
  return out;
}

}  // namespace ui
