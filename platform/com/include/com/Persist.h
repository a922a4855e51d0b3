// Persistence interfaces: an object's class identifier and its state in a stream.
#pragma once

#include "com/Stream.h"

struct IPersist : IUnknown {
  COM_INTERFACE_ID("{0000010C-0000-0000-C000-000000000046}");
  virtual HRESULT GetClassID(CLSID* clsid) = 0;
};

struct IPersistStream : IPersist {
  COM_INTERFACE_ID("{00000109-0000-0000-C000-000000000046}");
  COM_INTERFACE_BASE(IPersist);
  // S_OK when changed since the last save or load, S_FALSE otherwise.
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, bool clearDirty) = 0;
  virtual HRESULT GetSizeMax(uint64_t* size) = 0;
};

// IPersistStream with an explicit start for a new object.
struct IPersistStreamInit : IPersist {
  COM_INTERFACE_ID("{7FD52380-4E07-101B-AE2D-08002B2EB0C3}");
  COM_INTERFACE_BASE(IPersist);
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, bool clearDirty) = 0;
  virtual HRESULT GetSizeMax(uint64_t* size) = 0;
  virtual HRESULT InitNew() = 0;
};
