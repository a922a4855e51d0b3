/*
 * Runs edit sessions on a data workspace, gathers areas to be redrawn, and records the calls a
 * command receives. A session begins with StartEditing, holds operations that are each stopped or
 * aborted, and ends with StopEditing; workspace_ and inOperation_ tell the later calls whether
 * their step is allowed.
 */
#include "display/Editor.h"

#include "com/ClassRegistry.h"
#include "com/OutParam.h"
#include "geometry/Codes.h"

namespace display {

HRESULT Application::Editor(IEditor** editor) {
  return com::Out(editor, editor_);
}

HRESULT Editor::Parent(IApplication** application) {
  return com::Out(application, com::ComPtr<IApplication>(application_));
}

HRESULT Editor::StartEditing(IDataWorkspace* workspace) {
  if (!workspace) return E_POINTER;
  com::ComPtr<IWorkspaceEdit> edit;
  if (HRESULT hr = workspace->QueryInterface(IWorkspaceEdit::kIid, edit.ReleaseAndGetVoidAddress());
      FAILED(hr))
    return hr;
  if (HRESULT hr = edit->StartEditing(VARIANT_TRUE); FAILED(hr)) return hr;
  // Set only once the workspace has agreed to start, so a failed start does not open a session
  // here.
  workspace_ = edit;
  return S_OK;
}

HRESULT Editor::StopEditing(bool save) {
  if (!workspace_) return E_UNEXPECTED;
  // An open operation is aborted even when save is true; to keep its edits, call StopOperation
  // first.
  if (inOperation_) AbortOperation();
  if (HRESULT hr = workspace_->StopEditing(save ? VARIANT_TRUE : VARIANT_FALSE); FAILED(hr))
    return hr;
  workspace_ = nullptr;
  return S_OK;
}

HRESULT Editor::StartOperation() {
  // Operations do not nest: a second start before the first has ended is refused.
  if (!workspace_ || inOperation_) return E_UNEXPECTED;
  if (HRESULT hr = workspace_->StartEditOperation(); FAILED(hr)) return hr;
  inOperation_ = true;
  return S_OK;
}

HRESULT Editor::StopOperation(const com::Bstr& name) {
  if (!inOperation_) return E_UNEXPECTED;
  if (HRESULT hr = workspace_->StopEditOperation(); FAILED(hr)) return hr;
  inOperation_ = false;
  // Only operations the workspace accepted are listed; a failed or aborted one leaves no name.
  operations_.push_back(name.str());
  return S_OK;
}

HRESULT Editor::AbortOperation() {
  if (!inOperation_) return E_UNEXPECTED;
  if (HRESULT hr = workspace_->AbortEditOperation(); FAILED(hr)) return hr;
  inOperation_ = false;
  return S_OK;
}

HRESULT Editor::Display(IScreenDisplay** display) {
  return com::Out(display, display_);
}

HRESULT InvalidArea::Add(IEnvelope* area) {
  if (!area) return E_POINTER;
  // Presumed empty, so an IsEmpty that fails without writing its answer adds nothing.
  VARIANT_BOOL empty = VARIANT_TRUE;
  area->IsEmpty(&empty);
  if (empty) return S_OK;
  if (!area_) {
    // The first area is united into a new envelope, so the caller's own is neither kept nor
    // enlarged.
    com::ComPtr<IEnvelope> copy;
    if (HRESULT hr = com::CreateObject(geometry::kClsidEnvelope, &copy); FAILED(hr)) return hr;
    area_ = copy;
  }
  return area_->Union(area);
}

HRESULT InvalidArea::SetDisplay(IScreenDisplay* display) {
  display_ = display;
  return S_OK;
}

HRESULT InvalidArea::Invalidate(LONG cacheId) {
  if (!display_) return E_UNEXPECTED;
  // With no area gathered there is nothing to redraw. Otherwise the area is kept after the call,
  // and a further call invalidates it again.
  if (!area_) return S_FALSE;
  return display_->Invalidate(area_.Get(), VARIANT_TRUE, cacheId);
}

std::vector<std::string>& FreeRepresentationCommandRecords() {
  static std::vector<std::string> records;
  return records;
}

HRESULT FreeRepresentationCommand::OnCreate(IUnknown* hook) {
  application_ = nullptr;
  // A hook that is not an application leaves application_ null, and OnClick then answers
  // E_UNEXPECTED.
  if (hook) hook->QueryInterface(IApplication::kIid, application_.ReleaseAndGetVoidAddress());
  FreeRepresentationCommandRecords().push_back(application_ ? "OnCreate application" : "OnCreate");
  return S_OK;
}

HRESULT FreeRepresentationCommand::OnClick() {
  if (!application_) return E_UNEXPECTED;
  FreeRepresentationCommandRecords().push_back("OnClick");
  return S_OK;
}

}  // namespace display
