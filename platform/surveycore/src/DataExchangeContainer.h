// DataExchangeContainer: the data sets of one import or export, in the order
// they were added.
#pragma once

#include <vector>

#include "com/Object.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataExchangeContainer.h"

namespace surveycore {

class DataExchangeContainer : public com::ComObject<IDataExchangeContainer> {
 public:
  static constexpr GUID kClsid = kClsidDataExchangeContainer;

  // Empties the container through RemoveAll, so that the sets go in the order it works out and not
  // in the vector's own.
  ~DataExchangeContainer() override;

  HRESULT Count(int32_t* count) override;
  HRESULT Item(int32_t index, IDataObjectSet** set) override;
  HRESULT DataSetsByName(const com::Bstr& name, IEnumDataObjectSet** sets) override;
  HRESULT RemoveAll() override;
  HRESULT DataSetsOfKind(int32_t kind, IEnumDataObjectSet** sets) override;
  HRESULT AddDataSet(IDataObjectSet* set) override;

 private:
  // Defined in the .cpp, so it can be called from there only.
  template <class Predicate>
  HRESULT Select(Predicate matches, IEnumDataObjectSet** sets);

  // Holds a reference to each set; AddDataSet keeps out nulls and objects already held.
  std::vector<com::ComPtr<IDataObjectSet>> sets_;
};

}  // namespace surveycore
