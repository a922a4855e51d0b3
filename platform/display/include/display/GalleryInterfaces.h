// The style gallery: the styles' items (symbols, colour ramps) by gallery class, style file and
// category, the gallery's classes, and the style files it references.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"
#include "win/Gdi.h"

// Texts one by one.
struct IEnumBSTR : IUnknown {
  COM_INTERFACE_ID("{2B6E9F14-7C3A-4E21-9D58-0A4F6C1E3B72}");
  // S_OK with the next text; S_FALSE with a null text after the last.
  virtual HRESULT Next(com::Bstr* text) = 0;
  virtual HRESULT Reset() = 0;
};

struct StyleGalleryItem : IUnknown {
  COM_INTERFACE_ID("{AC0E9825-91CB-11D1-8813-080009EC732A}");
  // The symbol or ramp, held by reference.
  virtual HRESULT Item(IUnknown** object) = 0;
  virtual HRESULT SetItem(IUnknown* object) = 0;
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT Category(com::Bstr* category) = 0;
  virtual HRESULT SetCategory(const com::Bstr& category) = 0;
};

struct IEnumStyleGalleryItem : IUnknown {
  COM_INTERFACE_ID("{5D1A7C38-2E94-4B6F-8A03-C7E2B9D41F56}");
  // S_OK with the next item; S_FALSE with null after the last.
  virtual HRESULT Next(StyleGalleryItem** item) = 0;
  virtual HRESULT Reset() = 0;
};

// A kind of item: "Marker Symbols", "Line Symbols", "Fill Symbols", "Text Symbols",
// "Color Ramps".
struct StyleGalleryClass : IUnknown {
  COM_INTERFACE_ID("{9E47B2D5-3A61-4C8E-B0F7-6D2C5A8E1F39}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // The kind interface its items answer (MarkerSymbol, ILineSymbol, ...).
  virtual HRESULT ItemInterface(IID* iid) = 0;
  // Width of a preview for a height of 1.
  virtual HRESULT PreviewRatio(double* ratio) = 0;
  // Draws the item's object (a symbol or ramp) into `rect`, recorded as a symbol draw.
  virtual HRESULT Preview(IUnknown* object, win::HDC dc, const win::RECT& rect) = 0;
};

struct StyleGallery : IUnknown {
  COM_INTERFACE_ID("{AC0E9826-91CB-11D1-8813-080009EC732A}");
  virtual HRESULT ClassCount(LONG* count) = 0;
  virtual HRESULT Class(LONG index, StyleGalleryClass** galleryClass) = 0;
  // The item categories of the class in the referenced style files, each once, in the order the
  // files and their items give them.
  virtual HRESULT Categories(const com::Bstr& className, IEnumBSTR** categories) = 0;
  // The class's items in `styleFile` (a path or a bare file name as AddFile takes it), or in
  // every referenced file when it is empty or null; of `category`, or of all when empty. A
  // missing file has none; a file named that cannot be read fails the call, with error
  // information naming it and why (an unreadable referenced file is passed over).
  virtual HRESULT Items(const com::Bstr& className, const com::Variant& styleFile,
                        const com::Bstr& category, IEnumStyleGalleryItem** items) = 0;
  // Saves a new item into the target style file (StyleGalleryStorage::SetTargetFile), under
  // the class whose kind its object answers.
  virtual HRESULT AddItem(StyleGalleryItem* item) = 0;
  // Writes an item of a style file back to it (its object, name and category). Fails on demand
  // ("StyleGallery.UpdateItem") and for a file that cannot be updated; the file keeps the item
  // as it was then.
  virtual HRESULT UpdateItem(StyleGalleryItem* item) = 0;
};

// The style files a gallery references, kept per user. A bare file name means the referenced
// file of that name, else the file of that name in the default style folder.
struct StyleGalleryStorage : IUnknown {
  COM_INTERFACE_ID("{001D15B3-0F79-11D2-ADFE-080009EC732A}");
  virtual HRESULT FileCount(LONG* count) = 0;
  virtual HRESULT File(LONG index, com::Bstr* path) = 0;
  // Whether the file can be written (its permissions allow it, for any user).
  virtual HRESULT CanUpdate(const com::Bstr& path, VARIANT_BOOL* canUpdate) = 0;
  virtual HRESULT SetTargetFile(const com::Bstr& path) = 0;
  // References the file; a missing file is made, empty (never through a link: a name that is
  // a link leading nowhere is refused). S_FALSE when referenced already.
  virtual HRESULT AddFile(const com::Bstr& path) = 0;
  // S_FALSE when the file was not referenced.
  virtual HRESULT RemoveFile(const com::Bstr& path) = 0;
  // The default style folder, ending with "/".
  virtual HRESULT DefaultStylePath(com::Bstr* folder) = 0;
};
