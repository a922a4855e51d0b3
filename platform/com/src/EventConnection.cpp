/*
 * Holds at most one event connection, as a connection point and the cookie its Advise gave. Both
 * are stored only once Advise has succeeded, so Disconnect has nothing to undo after a failed
 * Connect.
 */
#include "com/EventConnection.h"

#include <utility>

namespace com {

HRESULT EventConnection::Connect(IUnknown* source, REFIID iid, IUnknown* sink) {
  // The old connection goes even if the new one fails; a null source thus just disconnects.
  Disconnect();
  if (!source) return S_OK;
  ComPtr<IConnectionPointContainer> container;
  if (HRESULT hr = QueryTo(source, &container); FAILED(hr)) return hr;
  ComPtr<IConnectionPoint> point;
  if (HRESULT hr = container->FindConnectionPoint(iid, point.ReleaseAndGetAddressOf()); FAILED(hr))
    return hr;
  DWORD cookie = 0;
  if (HRESULT hr = point->Advise(sink, &cookie); FAILED(hr)) return hr;
  point_ = std::move(point);
  cookie_ = cookie;
  return S_OK;
}

void EventConnection::Disconnect() {
  // Cleared before Unadvise: releasing the sink may reach this object again.
  ComPtr<IConnectionPoint> point = std::move(point_);
  DWORD cookie = std::exchange(cookie_, 0);
  if (point) point->Unadvise(cookie);
}

}  // namespace com
