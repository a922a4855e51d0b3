// The data access objects that the designer's data sources hand to the
// schematic model: the connection of an OLE DB data source (the data access
// components' Connection), as far as the model reads it.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"

struct IAdoConnection : IUnknown {
  COM_INTERFACE_ID("{00000550-0000-0010-8000-00AA006D2EA4}");
  // The text the connection opens with ("Provider=...;Data Source=..." or "File Name=<link>").
  virtual HRESULT ConnectionString(com::Bstr* text) = 0;
  virtual HRESULT SetConnectionString(const com::Bstr& text) = 0;
};

// A database of the data access objects (DAO's Database), as far as the designer reads it.
struct IDaoDatabase : IUnknown {
  COM_INTERFACE_ID("{00000071-0000-0010-8000-00AA006D2EA4}");
  // The database's file.
  virtual HRESULT Name(com::Bstr* name) = 0;
};
