// The editing host's objects: the application, its editor (operations are the edit operations
// of the workspace being edited; each ended operation's name is recorded), the invalid-area
// object ({A802BA72-...}) and the "Edit Free Representation" command ({FB0C029E-...}), whose
// creation notice and clicks are recorded for tests.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Object.h"
#include "display/ClassIds.h"
#include "display/EditorInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"

namespace display {

class Application : public com::ComObject<IApplication> {
 public:
  HRESULT Editor(IEditor** editor) override;
  void SetEditor(IEditor* editor) { editor_ = editor; }

 private:
  com::ComPtr<IEditor> editor_;
};

class Editor : public com::ComObject<IEditor> {
 public:
  HRESULT Parent(IApplication** application) override;
  HRESULT StartOperation() override;
  HRESULT StopOperation(const com::Bstr& name) override;
  HRESULT AbortOperation() override;
  HRESULT Display(IScreenDisplay** display) override;

  // The application is held without a reference: it holds the editor.
  void SetApplication(IApplication* application) { application_ = application; }
  void SetDisplay(IScreenDisplay* display) { display_ = display; }
  // Starts an edit session of the workspace (with undo) and stops it, saving or not.
  HRESULT StartEditing(IDataWorkspace* workspace);
  HRESULT StopEditing(bool save);
  // The names of the operations ended, in order.
  const std::vector<std::string>& Operations() const { return operations_; }

 private:
  IApplication* application_ = nullptr;
  com::ComPtr<IScreenDisplay> display_;
  com::ComPtr<IWorkspaceEdit> workspace_;
  bool inOperation_ = false;
  std::vector<std::string> operations_;
};

class InvalidArea : public com::ComObject<IInvalidArea> {
 public:
  static constexpr GUID kClsid = kClsidInvalidArea;
  static constexpr const char* kDescription = "Invalid Area";

  HRESULT Add(IEnvelope* area) override;
  HRESULT SetDisplay(IScreenDisplay* display) override;
  // E_UNEXPECTED without a display; nothing to invalidate without an area.
  HRESULT Invalidate(LONG cacheId) override;

 private:
  com::ComPtr<IEnvelope> area_;
  com::ComPtr<IScreenDisplay> display_;
};

// What the free-representation command has been told: "OnCreate" with the hook when it was an
// application, "OnClick".
std::vector<std::string>& FreeRepresentationCommandRecords();

class FreeRepresentationCommand : public com::ComObject<ICommand> {
 public:
  static constexpr GUID kClsid = kClsidFreeRepresentationCommand;
  static constexpr const char* kDescription = "Edit Free Representation Command";

  HRESULT OnCreate(IUnknown* hook) override;
  // E_UNEXPECTED before a creation notice with an application.
  HRESULT OnClick() override;

 private:
  com::ComPtr<IApplication> application_;
};

}  // namespace display
