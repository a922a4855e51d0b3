// Connection points: how an object raises events to the sinks connected to it.
//
// An event source answers IConnectionPointContainer and keeps one
// ConnectionPoint<ISink> per event interface. Events are raised synchronously,
// in connection order, to the sinks connected when the raise begins. Handlers
// may connect and disconnect while an event is being raised (also from inside
// a nested raise): a sink disconnected meanwhile is not called any more, and a
// sink connected meanwhile hears from the next raise on.
#pragma once

#include <initializer_list>
#include <vector>

#include "com/Object.h"

inline constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200u);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202u);

struct IConnectionPoint : IUnknown {
  COM_INTERFACE_ID("{B196B286-BAB4-101A-B69C-00AA00341D07}");
  // Connects a sink, which must answer the point's event interface
  // (CONNECT_E_CANNOTCONNECT otherwise); the cookie names the connection.
  virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
  // CONNECT_E_NOCONNECTION for a cookie that names no connection.
  virtual HRESULT Unadvise(DWORD cookie) = 0;
};

struct IConnectionPointContainer : IUnknown {
  COM_INTERFACE_ID("{B196B284-BAB4-101A-B69C-00AA00341D07}");
  // CONNECT_E_NOCONNECTION when the object raises no events of `iid`.
  virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) = 0;
};

namespace com {

class ConnectionPointBase : public ComObject<IConnectionPoint> {
 public:
  explicit ConnectionPointBase(REFIID sinkIid) : sinkIid_(sinkIid) {}

  HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT Unadvise(DWORD cookie) override;

  const IID& SinkIid() const { return sinkIid_; }
  size_t ConnectionCount() const { return connections_.size(); }
  // Drops every connection, as a source does when it goes away.
  void DisconnectAll();

 protected:
  struct Connection {
    DWORD cookie;
    ComPtr<IUnknown> sink;  // the sink's event interface pointer
  };
  std::vector<Connection> Snapshot() const { return connections_; }
  bool IsConnected(DWORD cookie) const;

 private:
  IID sinkIid_;
  std::vector<Connection> connections_;
  DWORD lastCookie_ = 0;
};

template <class ISink>
class ConnectionPoint : public ConnectionPointBase {
 public:
  ConnectionPoint() : ConnectionPointBase(ISink::kIid) {}

  // Calls `fire(ISink*)` for each sink, as the header comment describes. The
  // sinks' results are not collected: an event has no answer.
  template <class Fire>
  void Raise(Fire&& fire) {
    ComPtr<IConnectionPoint> keepAlive(this);  // a handler may release the source
    for (const Connection& c : Snapshot())
      if (IsConnected(c.cookie)) fire(static_cast<ISink*>(c.sink.Get()));
  }
};

// FindConnectionPoint for a source that keeps the given points.
HRESULT FindConnectionPointIn(std::initializer_list<ConnectionPointBase*> points, REFIID iid,
                              IConnectionPoint** point);

}  // namespace com
