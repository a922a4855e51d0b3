// The data access objects that the designer's data sources hand to the schematic model and that
// its data source editor tests connections with: the data access components' Connection, the
// Data Links dialog that edits one, and DAO's Database.
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "com/Variant.h"

// A dynamic property of a connection (an item of its Properties).
struct IAdoProperty : IUnknown {
  COM_INTERFACE_ID("{00000503-0000-0010-8000-00AA006D2EA4}");
  virtual HRESULT Value(com::Variant* value) = 0;
  virtual HRESULT SetValue(const com::Variant& value) = 0;
};

struct IAdoConnection : IUnknown {
  COM_INTERFACE_ID("{00000550-0000-0010-8000-00AA006D2EA4}");
  // The text the connection opens with ("Provider=...;Data Source=..." or "File Name=<link>").
  virtual HRESULT ConnectionString(com::Bstr* text) = 0;
  virtual HRESULT SetConnectionString(const com::Bstr& text) = 0;
  // An empty text opens with ConnectionString. Fails with a description when the store does not
  // open.
  virtual HRESULT Open(const com::Bstr& text, const com::Bstr& user, const com::Bstr& password,
                       int32_t options) = 0;
  // 1 once open, else 0.
  virtual HRESULT State(int32_t* state) = 0;
  // The item of Properties by name; fails for a name the connection does not have.
  virtual HRESULT Property(const com::Bstr& name, IAdoProperty** property) = 0;
};

// The OLE DB service components' Data Links dialog.
struct IDataSourceLocator : IUnknown {
  COM_INTERFACE_ID("{2206CCB2-19C1-11D1-89E0-00C04FD7A829}");
  virtual HRESULT SetHWnd(int64_t window) = 0;
  // Shows the dialog on the connection; `accepted` is True when the user confirmed it.
  virtual HRESULT PromptEdit(IUnknown** connection, VARIANT_BOOL* accepted) = 0;
};

// A database of the data access objects (DAO's Database), as far as the designer reads it.
struct IDaoDatabase : IUnknown {
  COM_INTERFACE_ID("{00000071-0000-0010-8000-00AA006D2EA4}");
  // The database's file.
  virtual HRESULT Name(com::Bstr* name) = 0;
};
