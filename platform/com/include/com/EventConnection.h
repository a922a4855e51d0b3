// EventConnection: the sink side of one event connection, as a Basic object
// variable declared WithEvents holds it.
//
// It listens to at most one source: connecting to a new source first leaves
// the old one, and destruction leaves the source it listens to. The sink is
// best a small object of its own that calls its owner through a plain pointer;
// a sink that held the EventConnection itself would keep itself alive through
// the source.
#pragma once

#include "com/ConnectionPoint.h"

namespace com {

class EventConnection {
 public:
  EventConnection() = default;
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;
  ~EventConnection() { Disconnect(); }

  // Connects `sink` to the events of interface `iid` that `source` raises,
  // after leaving the previous source. A null source only disconnects. Fails
  // as FindConnectionPoint and Advise do (E_NOINTERFACE for a source without
  // IConnectionPointContainer), leaving the connection empty.
  HRESULT Connect(IUnknown* source, REFIID iid, IUnknown* sink);
  template <class ISink>
  HRESULT Connect(IUnknown* source, ISink* sink) {
    return Connect(source, ISink::kIid, sink);
  }
  void Disconnect();
  bool IsConnected() const { return point_ != nullptr; }

 private:
  ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

}  // namespace com
