/*
 * Reads the project object in Start::Program().g_oProject afresh on each call and caches nothing.
 * Failed HRESULTs become exceptions; View, DiagramOf and AlgorithmEditor also turn a null result
 * into one, so their callers get a set pointer or an exception.
 */
#include "ActiveProject.h"

#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/Start.h"
#include "schematic/ProjectInterfaces.h"

namespace designer::ActiveProject {

bool IsOpen() {
  if (!Start::Program().g_oProject) return false;
  VARIANT_BOOL open = VARIANT_FALSE;
  com::ThrowIfFailed(Start::Program().g_oProject->IsOpen(&open));
  return open != VARIANT_FALSE;
}

com::ComPtr<IVxDiagramView> ViewOrNone() {
  com::ComPtr<IVxDiagramView> view;
  // Without the project object `view` stays null and no error arises, so a caller tests the result
  // or uses View.
  if (Start::Program().g_oProject)
    com::ThrowIfFailed(
        Start::Program().g_oProject->ActiveDiagramView(view.ReleaseAndGetAddressOf()));
  return view;
}

com::ComPtr<IVxDiagramView> View() {
  auto view = ViewOrNone();
  if (!view) throw com::VbError(com::kVbObjectNotSet);
  return view;
}

com::ComPtr<IVxDiagram> DiagramOf(IVxDiagramView& view) {
  com::ComPtr<IVxDiagram> diagram;
  com::ThrowIfFailed(view.Diagram(diagram.ReleaseAndGetAddressOf()));
  if (!diagram) throw com::VbError(com::kVbObjectNotSet);
  return diagram;
}

com::ComPtr<IVxAlgorithmEditor> AlgorithmEditor() {
  auto layout = Start::Program().g_oProject.As<IVxProjectLayout>();
  // A project object without the layout interface fails as a type mismatch, a null editor as an
  // unset object.
  if (!layout) throw com::VbError(com::kVbTypeMismatch);
  com::ComPtr<IVxAlgorithmEditor> editor;
  com::ThrowIfFailed(layout->AlgorithmEditor(editor.ReleaseAndGetAddressOf()));
  if (!editor) throw com::VbError(com::kVbObjectNotSet);
  return editor;
}

}  // namespace designer::ActiveProject
