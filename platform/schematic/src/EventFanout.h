// EventFanout: raises each project event on the sinks of the project's
// connection point, synchronously and in connection order. Events have no
// answer: a sink's failure does not stop the others.
#pragma once

#include "com/ConnectionPoint.h"
#include "com/Object.h"
#include "schematic/ProjectInterfaces.h"

namespace schematic {

// Implements the same interface as the sinks, so code that raises an event makes one ordinary call
// and need not know how many listeners there are.
class EventFanout : public com::ComObject<IVxProjectEvents> {
 public:
  using Point = com::ConnectionPoint<IVxProjectEvents>;
  explicit EventFanout(com::ComPtr<Point> point) : point_(std::move(point)) {}

  HRESULT OnRefreshNeededFor(IUnknown* object) override {
    return Each([&](IVxProjectEvents* s) { s->OnRefreshNeededFor(object); });
  }
  HRESULT OnTrace(LONG severity, const com::Bstr& text) override {
    return Each([&](IVxProjectEvents* s) { s->OnTrace(severity, text); });
  }
  HRESULT OnStatus(const com::Bstr& text) override {
    return Each([&](IVxProjectEvents* s) { s->OnStatus(text); });
  }
  HRESULT OnRefreshNeeded() override {
    return Each([&](IVxProjectEvents* s) { s->OnRefreshNeeded(); });
  }
  HRESULT OnProjectOpened() override {
    return Each([&](IVxProjectEvents* s) { s->OnProjectOpened(); });
  }
  HRESULT OnElementTypesReset() override {
    return Each([&](IVxProjectEvents* s) { s->OnElementTypesReset(); });
  }
  HRESULT OnProjectClosing() override {
    return Each([&](IVxProjectEvents* s) { s->OnProjectClosing(); });
  }
  HRESULT OnProjectCreated() override {
    return Each([&](IVxProjectEvents* s) { s->OnProjectCreated(); });
  }
  HRESULT OnDiagramOpened(IUnknown* diagram) override {
    return Each([&](IVxProjectEvents* s) { s->OnDiagramOpened(diagram); });
  }
  HRESULT OnViewClosed(IUnknown* view, LONG reserved1, LONG reserved2) override {
    return Each([&](IVxProjectEvents* s) { s->OnViewClosed(view, reserved1, reserved2); });
  }
  HRESULT OnCoordinatesCleared(IUnknown* object, LONG reserved) override {
    return Each([&](IVxProjectEvents* s) { s->OnCoordinatesCleared(object, reserved); });
  }
  // Each sink receives the same hWnd and extra pointers, so a later sink can overwrite an earlier
  // one's answer. Nothing is written here, so the caller should initialise both for the case that
  // no sink answers.
  HRESULT OnCreateViewWindow(const com::Bstr& caption, const com::Bstr& key, LONG* hWnd,
                             LONG* extra) override {
    return Each([&](IVxProjectEvents* s) { s->OnCreateViewWindow(caption, key, hWnd, extra); });
  }
  // As with OnCreateViewWindow, result is shared by the sinks and the last write stands; without a
  // write it keeps the caller's value.
  HRESULT OnViewClosing(IUnknown* view, VARIANT_BOOL unloadWindow, VARIANT_BOOL* result) override {
    return Each([&](IVxProjectEvents* s) { s->OnViewClosing(view, unloadWindow, result); });
  }
  // The returned S_OK does not show that a sink answered, so opened needs a starting value from
  // the caller.
  HRESULT IsDiagramOpenedByFramework(VARIANT_BOOL* opened) override {
    return Each([&](IVxProjectEvents* s) { s->IsDiagramOpenedByFramework(opened); });
  }

 private:
  // Drops what the sinks return and reports S_OK. The lambdas capture the event's arguments by
  // reference, so they are valid only until Raise returns and must not be stored or queued.
  template <class Call>
  HRESULT Each(Call&& call) {
    point_->Raise(call);
    return S_OK;
  }

  // Counted reference, so the connection point lives at least as long as this object.
  com::ComPtr<Point> point_;
};

}  // namespace schematic
