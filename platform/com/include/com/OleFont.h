// OleFont: the OLE font object (IFont, and IFontDisp on the same object) and
// OleCreateFontIndirect, which makes one from a font description.
//
// The size is currency: points times 10000 as a 64-bit integer, kept exactly as put. Bold is
// the weight seen two ways: put_Bold sets 700 or 400, get_Bold answers 1 for 600 and above.
#pragma once

#include "com/Bstr.h"
#include "com/Dispatch.h"
#include "com/Variant.h"

struct IFont : IUnknown {
  COM_INTERFACE_ID("{BEF6E002-A874-101A-8BBA-00AA00300CAB}");
  virtual HRESULT get_Name(com::Bstr* name) = 0;
  // A null name fails with E_INVALIDARG.
  virtual HRESULT put_Name(const com::Bstr& name) = 0;
  virtual HRESULT get_Size(CY* size) = 0;
  virtual HRESULT put_Size(CY size) = 0;
  // The flags read 0 or 1; any non-zero value put sets them.
  virtual HRESULT get_Bold(BOOL* bold) = 0;
  virtual HRESULT put_Bold(BOOL bold) = 0;
  virtual HRESULT get_Italic(BOOL* italic) = 0;
  virtual HRESULT put_Italic(BOOL italic) = 0;
  virtual HRESULT get_Underline(BOOL* underline) = 0;
  virtual HRESULT put_Underline(BOOL underline) = 0;
  virtual HRESULT get_Strikethrough(BOOL* strikethrough) = 0;
  virtual HRESULT put_Strikethrough(BOOL strikethrough) = 0;
  virtual HRESULT get_Weight(int16_t* weight) = 0;
  virtual HRESULT put_Weight(int16_t weight) = 0;
  virtual HRESULT get_Charset(int16_t* charset) = 0;
  virtual HRESULT put_Charset(int16_t charset) = 0;
  // A new font object with the same values, changed apart from this one.
  virtual HRESULT Clone(IFont** copy) = 0;
  // S_OK when `other` has the same values, S_FALSE otherwise.
  virtual HRESULT IsEqual(IFont* other) = 0;
  // Logical units to HIMETRIC for the font's handle; both must be non-zero (E_FAIL otherwise).
  // The size read back does not change.
  virtual HRESULT SetRatio(LONG logical, LONG himetric) = 0;
};

// The font's automation face: the properties are reached through IFont on the same object.
struct IFontDisp : IDispatch {
  COM_INTERFACE_ID("{BEF6E003-A874-101A-8BBA-00AA00300CAB}");
  COM_INTERFACE_BASE(IDispatch);
};

inline constexpr UINT kFontDescSize = 32;  // cbSizeofstruct of FONTDESC

struct FONTDESC {
  UINT cbSizeofstruct = kFontDescSize;
  const char* lpstrName = nullptr;  // UTF-8; null is the empty name
  CY cySize{0};
  int16_t sWeight = 400;
  int16_t sCharset = 0;
  BOOL fItalic = 0;
  BOOL fUnderline = 0;
  BOOL fStrikethrough = 0;
};

// A new font of the description, answering `iid` (IFont, IFontDisp, IDispatch or IUnknown).
// E_POINTER without description or out pointer, E_INVALIDARG when the description's size is
// not kFontDescSize.
HRESULT OleCreateFontIndirect(const FONTDESC* description, REFIID iid, void** font);
