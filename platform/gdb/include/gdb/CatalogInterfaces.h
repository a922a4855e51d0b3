// The catalog: objects named by catalog paths, their names, object filters,
// the path resolver and the browse dialog.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"

// A name that can open what it names.
struct IName : IUnknown {
  COM_INTERFACE_ID("{668C8A4D-9639-4A84-A263-66AFD579A512}");
  // The dataset (or workspace) named; fails when it cannot be opened.
  virtual HRESULT Open(IUnknown** object) = 0;
};

struct INameText : IUnknown {
  COM_INTERFACE_ID("{00DC5F91-F4B2-431D-AFA7-19980D3C5678}");
  // The catalog path of what the name names.
  virtual HRESULT NameString(com::Bstr* text) = 0;
};

struct ICatalogObject : IUnknown {
  COM_INTERFACE_ID("{738DB267-1D90-46A4-A7C5-EFD48840DA1E}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // "<geodatabase>\<dataset name>", or the file's path for a geodatabase.
  virtual HRESULT FullName(com::Bstr* fullName) = 0;
  // "Table", "Feature Class", "Feature Dataset", "Geodatabase", "Database
  // Connection", or the category of another component's datasets.
  virtual HRESULT Category(com::Bstr* category) = 0;
};

// The underlying object of a catalog object: its name object.
struct ICatalogObjectName : IUnknown {
  COM_INTERFACE_ID("{8B90D9D6-7E32-4CA4-918B-023564F23C85}");
  virtual HRESULT InternalObjectName(IName** name) = 0;
};

struct IEnumGxObject : IUnknown {
  COM_INTERFACE_ID("{7C6E2631-FEEA-4D6C-9FA5-35E3D5AF8C22}");
  virtual HRESULT Reset() = 0;
  // S_FALSE and null at the end.
  virtual HRESULT Next(ICatalogObject** object) = 0;
};

struct IObjectFilter : IUnknown {
  COM_INTERFACE_ID("{A5886DB8-4FDC-4BC7-A0BB-D40936AED3E7}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT CanChooseObject(ICatalogObject* object, VARIANT_BOOL* canChoose) = 0;
};

struct IObjectFilterList : IUnknown {
  COM_INTERFACE_ID("{C103F3D8-5FEB-4ADE-81D7-B2833961E134}");
  virtual HRESULT AddFilter(IObjectFilter* filter, VARIANT_BOOL isDefault) = 0;
  virtual HRESULT FilterCount(int32_t* count) = 0;
  virtual HRESULT Filter(int32_t index, IObjectFilter** filter) = 0;
};

// Resolves a catalog path into the objects it names: none, one, or several
// (a dataset of the geodatabase and another component's dataset of the same name).
struct ICatalogPathResolver : IUnknown {
  COM_INTERFACE_ID("{4D800A24-45C4-4A48-BC66-30750E40C593}");
  // One object comes as `object`, two or more as `objects`; the other is null.
  virtual HRESULT ResolvePath(const com::Bstr& path, int32_t* count, ICatalogObject** object,
                              IEnumGxObject** objects) = 0;
  virtual HRESULT Close() = 0;
};

// The browse dialog, answered from the toolkit's user script as the outside
// editor "CatalogBrowseDialog" (see gdb/Catalog.h).
struct ICatalogBrowseDialog : IUnknown {
  COM_INTERFACE_ID("{212EC804-DC35-44BA-969B-EF09C9CFAC95}");
  virtual HRESULT Title(com::Bstr* title) = 0;
  virtual HRESULT SetTitle(const com::Bstr& title) = 0;
  virtual HRESULT ButtonCaption(com::Bstr* caption) = 0;
  virtual HRESULT SetButtonCaption(const com::Bstr& caption) = 0;
  virtual HRESULT StartingLocation(com::Bstr* location) = 0;
  virtual HRESULT SetStartingLocation(const com::Bstr& location) = 0;
  virtual HRESULT AllowMultiSelect(VARIANT_BOOL* allow) = 0;
  virtual HRESULT SetAllowMultiSelect(VARIANT_BOOL allow) = 0;
  // The single filter (replaces the list) and the current one.
  virtual HRESULT ObjectFilter(IObjectFilter** filter) = 0;
  virtual HRESULT SetObjectFilter(IObjectFilter* filter) = 0;
  // Shows the dialog; chosen is false when the user cancels or chooses nothing.
  virtual HRESULT DoModal(int32_t hWnd, IEnumGxObject** selection, VARIANT_BOOL* chosen) = 0;
};
