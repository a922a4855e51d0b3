// The data exchange container: the data sets of one import or export.
#pragma once

#include <cstdint>

#include "surveycore/DataObjectSet.h"

struct IDataExchangeContainer : IUnknown {
  COM_INTERFACE_ID("{5465B925-9E9D-11D4-91F6-00508B48AE82}");
  virtual HRESULT Count(int32_t* count) = 0;
  virtual HRESULT Item(int32_t index, IDataObjectSet** set) = 0;
  // The sets whose name is `name` (a survey feature set is named with its feature code).
  virtual HRESULT DataSetsByName(const com::Bstr& name, IEnumDataObjectSet** sets) = 0;
  virtual HRESULT RemoveAll() = 0;
  // The sets of a survey::DataSetKind, in the order they were added; S_FALSE and no enumeration
  // when the container holds none of the kind.
  virtual HRESULT DataSetsOfKind(int32_t kind, IEnumDataObjectSet** sets) = 0;
  virtual HRESULT AddDataSet(IDataObjectSet* set) = 0;
};
