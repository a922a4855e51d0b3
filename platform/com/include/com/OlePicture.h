// OlePicture: the OLE picture object (IPicture, and IPictureDisp on the same object) over a
// bitmap or an enhanced metafile of platform/win, and OleCreatePictureIndirect, which makes one
// from a picture description. A picture that owns its handle deletes it when released.
#pragma once

#include "com/Dispatch.h"
#include "win/Gdi.h"

inline constexpr int16_t PICTYPE_BITMAP = 1;
inline constexpr int16_t PICTYPE_ENHMETAFILE = 4;

struct IPicture : IUnknown {
  COM_INTERFACE_ID("{7BF80980-BF32-101A-8BBB-00AA00300CAB}");
  // The bitmap or metafile handle (win::HBITMAP, win::HENHMETAFILE); the picture keeps it.
  virtual HRESULT get_Handle(OLE_HANDLE* handle) = 0;
  // PICTYPE_BITMAP or PICTYPE_ENHMETAFILE. A bitmap's size, depth and colour table are the
  // handle's (win::GetBitmapData).
  virtual HRESULT get_Type(int16_t* type) = 0;
};

// The picture's automation face: the properties are reached through IPicture on the same
// object.
struct IPictureDisp : IDispatch {
  COM_INTERFACE_ID("{7BF80981-BF32-101A-8BBB-00AA00300CAB}");
  COM_INTERFACE_BASE(IDispatch);
};

inline constexpr UINT kPictDescSize = 20;  // cbSizeofstruct of PICTDESC

struct PICTDESC {
  UINT cbSizeofstruct = kPictDescSize;
  int16_t picType = PICTYPE_BITMAP;
  win::HBITMAP hbitmap = 0;    // PICTYPE_BITMAP
  win::HENHMETAFILE hemf = 0;  // PICTYPE_ENHMETAFILE
};

// A new picture of the description answering `iid` (IPicture, IPictureDisp, IDispatch or
// IUnknown); with `own` it deletes the handle when released. E_POINTER without description or
// out pointer; E_INVALIDARG when the size is not kPictDescSize, the type is neither bitmap nor
// enhanced metafile, or the handle names no object of that type (nothing is taken then).
HRESULT OleCreatePictureIndirect(const PICTDESC* description, REFIID iid, BOOL own, void** picture);
