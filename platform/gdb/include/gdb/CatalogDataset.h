// The dataset a catalog object stands for.
#pragma once

#include "com/Unknown.h"

struct IDataset;

// Offered by catalog objects of a geodatabase's datasets; the same dataset object every time.
struct ICatalogDataset : IUnknown {
  COM_INTERFACE_ID("{5E0C3A63-2F4B-4D8E-9A17-6B3C8D2E4F10}");
  // Fails (kObjectNotFound) when the object is no dataset, a geodatabase for one.
  virtual HRESULT Dataset(IDataset** dataset) = 0;
};
