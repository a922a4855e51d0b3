// The map's layers and the map itself, as far as the survey helpers read them.
#pragma once

#include <cstdint>

#include "com/Unknown.h"

struct IClassIdentifier;
struct IFeatureClass;

struct ILayer : IUnknown {
  COM_INTERFACE_ID("{515AEF6D-40BC-47F8-A0E8-E3BEE82D85C4}");
  // Callers reach Flag by position; these hold the places before it and answer E_NOTIMPL.
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT Reserved6() = 0;
  virtual HRESULT Reserved7() = 0;
  virtual HRESULT Reserved8() = 0;
  // A Boolean the outside library keeps for each layer; the stand-in holds what was set.
  virtual HRESULT Flag(VARIANT_BOOL* flag) = 0;
};

struct IFeatureLayer : ILayer {
  COM_INTERFACE_ID("{40A9E885-5533-11D0-98BE-00805F7CED21}");
  COM_INTERFACE_BASE(ILayer);
  // Null when the layer has none.
  virtual HRESULT FeatureClass(IFeatureClass** featureClass) = 0;
};

// A group layer's children.
struct ICompositeLayer : IUnknown {
  COM_INTERFACE_ID("{2CA30F84-58BC-46D5-9F4F-2164FE4855C1}");
  virtual HRESULT Count(int32_t* count) = 0;
  virtual HRESULT Layer(int32_t index, ILayer** layer) = 0;
};

struct IEnumLayer : IUnknown {
  COM_INTERFACE_ID("{83E40084-BB48-4E03-B3CC-6BFBE2D17E4E}");
  virtual HRESULT Reset() = 0;
  // S_FALSE and null at the end.
  virtual HRESULT Next(ILayer** layer) = 0;
};

struct IMap : IUnknown {
  COM_INTERFACE_ID("{4CF86334-D8E5-4FA3-B1E7-28FB99931632}");
  // The layers that answer the interface `uid` names, in drawing order (a group before its
  // children); with `recursive` the layers inside group layers at any depth as well. A UID
  // without a value is refused with E_INVALIDARG.
  virtual HRESULT Layers(IClassIdentifier* uid, VARIANT_BOOL recursive, IEnumLayer** layers) = 0;
};
