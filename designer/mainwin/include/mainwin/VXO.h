// VXO: the application object, one instance in Start::Program().g_oVXO. It owns the outside
// schematic project and answers its events: main window refreshes, status texts, the project log,
// the view windows and the save question when the project closes. It keeps the open view windows,
// the snapshot of the element types the project had when it was set, and the unsaved-changes
// flag, and answers the panels' questions which rows and tabs to show.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/EventConnection.h"
#include "com/Guid.h"
#include "foundation/IVxObjApp.h"
#include "grid/VXConst.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/KeyedList.h"

namespace designer {

class PreExistingElementTypes;
class frmVXView;

// One entry of VXO::mcolViews: a view window under the key the project gave for it.
struct ViewWindowEntry : ui::KeyedItem {
  explicit ViewWindowEntry(std::shared_ptr<frmVXView> window) : window(std::move(window)) {}
  std::shared_ptr<frmVXView> window;
};

// Gives back the designer's edit lock, failures ignored, and forgets it: at a project's closing,
// and where the display went away under the designer.
void GiveBackEditLock();

class VXO : public IVxObjApp {
 public:
  // The outside project class.
  static constexpr GUID kVxProjectClsid = schematic::kClsidVxProject;

  // Creates the project, listens to it and makes it Start::Program().g_oProject. Throws the
  // creation failure when the project cannot be created.
  VXO();
  ~VXO() override;
  VXO(const VXO&) = delete;
  VXO& operator=(const VXO&) = delete;

  const com::ComPtr<IVxProject>& VxProject() const { return project_; }
  // Setting the project it already has (as a save does) keeps the one connection.
  void SetVxProject(com::ComPtr<IVxProject> project) override;
  const std::shared_ptr<designer::PreExistingElementTypes>& PreExistingElementTypes()
      const override {
    return snapshot_;
  }

  // The open view windows by the keys the project gave for them.
  ui::KeyedList<ViewWindowEntry> mcolViews{"mcolViews"};

  // IVxObjApp
  bool Modified() override { return modified_; }
  void SetModified(bool modified) override { modified_ = modified; }
  // False for the labels Path and All in every panel.
  bool IsVisible(const std::string& infoClass, const std::string& infoLabel) override;
  bool IsEditable(const std::string& infoClass, const std::string& infoLabel) override;

  // The project's events.
  void OnRefreshNeededFor();
  void OnTrace(int32_t severity, const std::string& text);
  void OnStatus(const std::string& text);
  void OnRefreshNeeded();
  void OnProjectOpened();
  void OnElementTypesReset();
  void OnProjectClosing();
  void OnProjectCreated();
  void OnDiagramOpened(IUnknown* diagram);
  void OnViewClosed();
  void OnCoordinatesCleared();
  void OnCreateViewWindow(const std::string& caption, const std::string& key, int32_t& hWnd,
                          int32_t& extra);
  void OnViewClosing(IUnknown* view, bool unloadWindow, bool& result);
  void IsDiagramOpenedByFramework(bool& opened);

 private:
  class EventSink;

  // Keeps a window dropped from mcolViews until it has unloaded: it may be unloading right now.
  void KeepUnlisted(std::shared_ptr<frmVXView> window);
  void Log(const std::string& line) const;

  VXConst labels_;
  com::ComPtr<IVxProject> project_;
  com::ComPtr<EventSink> sink_;
  com::EventConnection connection_;
  std::shared_ptr<designer::PreExistingElementTypes> snapshot_;
  bool modified_ = false;
  std::string lastTrace_;
  // Windows dropped from mcolViews, kept until they have unloaded.
  std::vector<std::shared_ptr<frmVXView>> unlistedViews_;
};

// The application object that Start::Program().g_oVXO holds, with its view windows; null without
// one.
VXO* ApplicationObject();

}  // namespace designer
