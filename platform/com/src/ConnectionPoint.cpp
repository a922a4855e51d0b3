#include "com/ConnectionPoint.h"
#include "com/OutParam.h"

#include <algorithm>

namespace com {

HRESULT ConnectionPointBase::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink) return E_POINTER;
  if (HRESULT hr = com::CheckOut(cookie); FAILED(hr)) return hr;
  *cookie = 0;
  void* events = nullptr;
  if (FAILED(sink->QueryInterface(sinkIid_, &events)) || !events) return CONNECT_E_CANNOTCONNECT;
  // The query added the reference the connection keeps. The event interface
  // derives from IUnknown alone, so its pointer is also its IUnknown.
  ComPtr<IUnknown> held;
  held.Attach(static_cast<IUnknown*>(events));
  connections_.push_back({++lastCookie_, std::move(held)});
  *cookie = lastCookie_;
  return S_OK;
}

HRESULT ConnectionPointBase::Unadvise(DWORD cookie) {
  auto found = std::find_if(connections_.begin(), connections_.end(),
                            [&](const Connection& c) { return c.cookie == cookie; });
  if (found == connections_.end()) return CONNECT_E_NOCONNECTION;
  // Released after leaving the list: the sink's release may run a handler's
  // clean-up that connects or disconnects again.
  ComPtr<IUnknown> sink = std::move(found->sink);
  connections_.erase(found);
  return S_OK;
}

void ConnectionPointBase::DisconnectAll() {
  std::vector<Connection> dropped;
  dropped.swap(connections_);
}

bool ConnectionPointBase::IsConnected(DWORD cookie) const {
  return std::any_of(connections_.begin(), connections_.end(),
                     [&](const Connection& c) { return c.cookie == cookie; });
}

HRESULT FindConnectionPointIn(std::initializer_list<ConnectionPointBase*> points, REFIID iid,
                              IConnectionPoint** point) {
  if (HRESULT hr = com::CheckOut(point); FAILED(hr)) return hr;
  for (ConnectionPointBase* candidate : points) {
    if (candidate && candidate->SinkIid() == iid) {
      *point = candidate;
      candidate->AddRef();
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

}  // namespace com
