/*
 * Creates layout algorithms bound to a project, and asks the project's own parameter editor about
 * them through the model's COM interfaces.
 */
#include "LayoutAlgorithmCalls.h"

#include "PanelCalls.h"
#include "foundation/Utilitaires.h"

namespace designer::panels {

com::ComPtr<IVxLayoutAlgorithm> NewProjectLayoutAlgorithm(const std::string& clsid,
                                                          IVxProject* project) {
  com::ComPtr<IVxLayoutAlgorithm> algorithm;
  if (auto object = Utilitaires::CreateObjectFromClsid(clsid)) {
    // The interface query's result is not raised: an object that is no layout algorithm leaves the
    // pointer null, and the caller gets none. A failing SetProject does throw.
    object->QueryInterface(IVxLayoutAlgorithm::kIid, algorithm.ReleaseAndGetVoidAddress());
  }
  if (algorithm) com::ThrowIfFailed(algorithm->SetProject(project));
  return algorithm;
}

com::ComPtr<IVxAlgorithmEditor> AlgorithmEditorOf(IVxProject& project) {
  auto layout = ViewedAs<IVxProjectLayout>(project);
  com::ComPtr<IVxAlgorithmEditor> editor;
  com::ThrowIfFailed(layout->AlgorithmEditor(editor.ReleaseAndGetAddressOf()));
  return editor;
}

bool AlgorithmParametersEditable(IVxProject& project, IVxLayoutAlgorithm& algorithm) {
  VARIANT_BOOL editable = VARIANT_FALSE;
  // The temporary editor pointer lives until this statement ends; a null editor raises error 91.
  com::ThrowIfFailed(
      Present(AlgorithmEditorOf(project).Get()).HasEditableParameters(&algorithm, &editable));
  return editable != VARIANT_FALSE;
}

}  // namespace designer::panels
