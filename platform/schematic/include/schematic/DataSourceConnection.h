// The data behind a data source: its underlying connection, a geodatabase workspace
// (IDataWorkspace) for the kinds that read a geodatabase. Data sources of other kinds, and
// those not connected, do not offer it.
#pragma once

#include "com/Unknown.h"

struct IVxDataSourceConnection : IUnknown {
  COM_INTERFACE_ID("{EC1FE4C6-305F-49DD-BB7C-14A3B7F82460}");
  // Null (S_FALSE) when the data source is not connected.
  virtual HRESULT Connection(IUnknown** connection) = 0;
};
