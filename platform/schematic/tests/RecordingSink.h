// RecordingSink: a project event sink that writes down every event it hears,
// and can look at the project while an event is being raised.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/Object.h"
#include "schematic/ProjectInterfaces.h"

namespace schematic::testing {

// Each handler turns its event into one line of text and passes it to Hear, so the vector keeps
// the order in which events were raised. Object arguments are left out, so a line does not tell
// which object an event was about.
class RecordingSink : public com::ComObject<IVxProjectEvents> {
 public:
  std::vector<std::string> events;
  // Runs inside each event, after it was written down.
  std::function<void(const std::string&)> during;

  HRESULT OnRefreshNeededFor(IUnknown*) override { return Hear("OnRefreshNeededFor"); }
  // Severity and text are joined by spaces, so severity 2 with the text "slow" becomes "OnTrace 2
  // slow".
  HRESULT OnTrace(LONG severity, const com::Bstr& text) override {
    return Hear("OnTrace " + std::to_string(severity) + " " + text.str());
  }
  HRESULT OnStatus(const com::Bstr& text) override { return Hear("OnStatus " + text.str()); }
  HRESULT OnRefreshNeeded() override { return Hear("OnRefreshNeeded"); }
  HRESULT OnProjectOpened() override { return Hear("OnProjectOpened"); }
  HRESULT OnElementTypesReset() override { return Hear("OnElementTypesReset"); }
  HRESULT OnProjectClosing() override { return Hear("OnProjectClosing"); }
  HRESULT OnProjectCreated() override { return Hear("OnProjectCreated"); }
  HRESULT OnDiagramOpened(IUnknown*) override { return Hear("OnDiagramOpened"); }
  HRESULT OnViewClosed(IUnknown*, LONG, LONG) override { return Hear("OnViewClosed"); }
  HRESULT OnCoordinatesCleared(IUnknown*, LONG) override { return Hear("OnCoordinatesCleared"); }
  // Answers with fixed values in place of a real window. Only the caption is written down.
  HRESULT OnCreateViewWindow(const com::Bstr& caption, const com::Bstr&, LONG* hWnd,
                             LONG* extra) override {
    *hWnd = 4711;
    *extra = 1;
    return Hear("OnCreateViewWindow " + caption.str());
  }
  HRESULT OnViewClosing(IUnknown*, VARIANT_BOOL, VARIANT_BOOL* result) override {
    *result = VARIANT_FALSE;
    return Hear("OnViewClosing");
  }
  HRESULT IsDiagramOpenedByFramework(VARIANT_BOOL* opened) override {
    *opened = VARIANT_TRUE;
    return Hear("IsDiagramOpenedByFramework");
  }

 private:
  // An empty callback must be skipped, since calling an empty std::function throws. If the
  // callback causes another event, this method is entered again: the inner event is listed after
  // the outer one and runs the callback too, so the callback must stop itself from repeating.
  HRESULT Hear(const std::string& event) {
    events.push_back(event);
    if (during) during(event);
    return S_OK;
  }
};

}  // namespace schematic::testing
