/*
 * Gives access to the survey objects of one kind in a dataset: lists them by filter, pairs them
 * with the objects that hold them, fetches one by id and creates new ones. MakeSurveyClass picks
 * the template instance for a kind, and that instance passes its kind number to the dataset and
 * its store. Queries first collect ids from the store, then have the dataset turn them into
 * objects, and hand the finished list to an enumerator. Errors thrown on the way become result
 * codes at the ComCall around each query.
 */
#include "SurveyClass.h"

#include "ListEnumerator.h"
#include "SurveyDataset.h"
#include "SurveyObject.h"
#include "com/ClassIdentifier.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "surveycore/SurveyClasses.h"

namespace surveycore {
namespace {

// Walks a list of pairs made beforehand, so objects added to the dataset later do not appear in
// it. The pairs hold references, which keep their objects alive as long as the enumerator.
class PairEnumerator : public com::ComObject<IEnumSurveyObjectPair> {
 public:
  using Pair = std::pair<com::ComPtr<ISurveyObject>, com::ComPtr<ISurveyObject>>;
  explicit PairEnumerator(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

  HRESULT Next(ISurveyObject** first, ISurveyObject** second) override {
    if (HRESULT hr = com::CheckOut(first, second); FAILED(hr)) return hr;
    *first = *second = nullptr;
    // At the end both outputs stay null and the answer is S_FALSE, which still counts as success:
    // a caller that tests only for failure would not stop.
    if (next_ >= pairs_.size()) return S_FALSE;
    const Pair& pair = pairs_[next_++];
    pair.first.CopyTo(first);
    return pair.second.CopyTo(second);
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }

 private:
  std::vector<Pair> pairs_;
  // Index of the pair to give next; it equals the size of the list once all are given.
  size_t next_ = 0;
};

struct KindInfo {
  GUID id;
  const char* name;
};

// The default stands for coordinates: MakeSurveyClass refuses a kind outside the four, so no other
// number gets here from a class object.
KindInfo InfoOf(int32_t kind) {
  switch (kind) {
    case kSurveyPointKind:
      return {kSurveyPointClassID, "Survey Points"};
    case kMeasurementKind:
      return {kMeasurementClassID, "QMX Measurements"};
    case kSetupKind:
      return {kSetupClassID, "QMX Instrument Setups"};
    default:
      return {kCoordinateClassID, "Coordinates"};
  }
}

// Wraps a GUID in a new identifier object. If making it or setting its GUID fails, that result is
// returned and no identifier is handed out.
HRESULT MakeIdentifier(const GUID& guid, IUnknown** identifier) {
  if (HRESULT hr = com::CheckOut(identifier); FAILED(hr)) return hr;
  com::ComPtr<com::ClassIdentifier> made;
  HRESULT hr = com::MakeObject(&made);
  if (SUCCEEDED(hr)) hr = made->SetGuid(guid, 0);
  return SUCCEEDED(hr) ? com::ComPtr<IUnknown>(static_cast<IUID*>(made.Get())).CopyTo(identifier)
                       : hr;
}

// The instances differ only in the creation interface they implement; what they list, name and
// create follows from kind_.
template <class ICreate>
class SurveyClass : public com::ComObject<ISurveyClass, ICreate> {
 public:
  SurveyClass(surveycore::SurveyDataset* dataset, int32_t kind) : dataset_(dataset), kind_(kind) {}

  HRESULT Kind(int32_t* kind) override { return com::Out(kind, kind_); }
  HRESULT Identifier(IUnknown** identifier) override {
    if (HRESULT hr = com::InjectedResult("SurveyClass.Identifier"); FAILED(hr)) return hr;
    return MakeIdentifier(InfoOf(kind_).id, identifier);
  }
  HRESULT Name(com::Bstr* name) override { return com::Out(name, com::Bstr(InfoOf(kind_).name)); }

  HRESULT Objects(ISurveyQueryFilter* filter, IEnumSurveyObject** objects) override {
    if (HRESULT hr = com::CheckOut(objects); FAILED(hr)) return hr;
    if (HRESULT hr = com::InjectedResult("SurveyClass.Objects"); FAILED(hr)) return hr;
    return com::ComCall([&] {
      std::vector<com::ComPtr<ISurveyObject>> found =
          dataset_->ObjectsByID(kind_, SelectedIds(filter));
      return ListEnumerator<IEnumSurveyObject, ISurveyObject>::Make(std::move(found), objects);
    });
  }

  // Joins each selected object with its holders, the object first in the pair. If object 5 is held
  // by 8 and 9, the pairs are (5, 8) and (5, 9); an object without holders gives no pair.
  HRESULT ObjectPairs(ISurveyJoinFilter* filter, IEnumSurveyObjectPair** pairs) override {
    if (HRESULT hr = com::CheckOut(pairs); FAILED(hr)) return hr;
    if (HRESULT hr = com::InjectedResult("SurveyClass.ObjectPairs"); FAILED(hr)) return hr;
    if (!filter) return E_INVALIDARG;
    return com::ComCall([&] {
      com::ComPtr<ISurveyQueryFilter> query;
      int32_t relatedKind = 0, role = 0;
      com::ThrowIfFailed(filter->QueryFilter(query.ReleaseAndGetAddressOf()));
      com::ThrowIfFailed(filter->RelatedKind(&relatedKind));
      com::ThrowIfFailed(filter->Role(&role));
      std::vector<PairEnumerator::Pair> found;
      for (int32_t id : SelectedIds(query.Get())) {
        // Fetched once and shared by all its pairs, even when it turns out to have no holder.
        com::ComPtr<ISurveyObject> object = dataset_->ObjectByID(id);
        // The store picks the holders of the kind: the others are not read.
        for (int32_t holder : dataset_->Store().HoldersOf(id, role, relatedKind))
          found.emplace_back(object, dataset_->ObjectByID(holder));
      }
      return com::CreateInstance<PairEnumerator>(nullptr, IEnumSurveyObjectPair::kIid,
                                                 reinterpret_cast<void**>(pairs), std::move(found));
    });
  }

  HRESULT GetObject(int32_t id, ISurveyObject** object) override {
    if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
    if (HRESULT hr = com::InjectedResult("SurveyClass.GetObject"); FAILED(hr)) return hr;
    return com::ComCall([&] {
      com::ComPtr<ISurveyObject> found = dataset_->ObjectByID(id);
      // The lookup takes an id without a kind, so it also finds objects of the other classes; this
      // check turns them away.
      if (CoreOf(found.Get())->Kind() != kind_)
        throw com::ComError(E_FAIL, "The object is not of this class", "SurveyDataset");
      return found.CopyTo(object);
    });
  }

  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT Reserved9() override { return E_NOTIMPL; }
  HRESULT Reserved10() override { return E_NOTIMPL; }
  HRESULT Reserved11() override { return E_NOTIMPL; }
  HRESULT Reserved12() override { return E_NOTIMPL; }
  HRESULT Reserved13() override { return E_NOTIMPL; }
  HRESULT Reserved14() override { return E_NOTIMPL; }
  HRESULT Reserved15() override { return E_NOTIMPL; }
  HRESULT Reserved16() override { return E_NOTIMPL; }
  HRESULT SurveyDataset(ISurveyDataset** dataset) override {
    if (HRESULT hr = com::CheckOut(dataset); FAILED(hr)) return hr;
    if (HRESULT hr = com::InjectedResult("SurveyClass.SurveyDataset"); FAILED(hr)) return hr;
    return com::ComPtr<ISurveyDataset>(dataset_.Get()).CopyTo(dataset);
  }
  HRESULT Reserved18() override { return E_NOTIMPL; }
  HRESULT Reserved19() override { return E_NOTIMPL; }
  HRESULT Reserved20() override { return E_NOTIMPL; }
  HRESULT Reserved21() override { return E_NOTIMPL; }
  HRESULT Reserved22() override { return E_NOTIMPL; }
  HRESULT Reserved23() override { return E_NOTIMPL; }
  HRESULT PackageIdentifier(IUnknown** identifier) override {
    if (HRESULT hr = com::InjectedResult("SurveyClass.PackageIdentifier"); FAILED(hr)) return hr;
    return MakeIdentifier(kTotalStationPackageID, identifier);
  }

  // Fails on demand as "SurveyClass.CreateObject".
  HRESULT CreateObject(ISurvey* survey, ISurveyObject** object) override {
    if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
    if (HRESULT hr = com::InjectedResult("SurveyClass.CreateObject"); FAILED(hr)) return hr;
    if (!survey) return E_INVALIDARG;
    com::ComPtr<ISurveyDataset> owner;
    int32_t id = 0;
    // The survey's dataset is mostly given as the very interface the class holds: an import
    // makes an object a shot, and asks no more of it then.
    ISurveyDataset* own = static_cast<ISurveyDataset*>(dataset_.Get());
    // The order matters: owner must be filled before it is compared, and the id is asked for last.
    // Two different interface pointers may still belong to one object, so unequal pointers are
    // settled by identity. A survey of another dataset is refused, since its id would mean nothing
    // in this one.
    if (FAILED(survey->SurveyDataset(owner.ReleaseAndGetAddressOf())) ||
        (owner.Get() != own && !com::IsSameObject(owner.Get(), own)) ||
        FAILED(survey->ObjectID(&id)))
      return E_INVALIDARG;
    return CreateSurveyObject(dataset_.Get(), id, kind_, object);
  }

 private:
  // Throws when the filter fails to answer, so it must be called inside a ComCall. Without a
  // filter, the starting clause and the survey number -1 go to the store unchanged.
  std::vector<int32_t> SelectedIds(ISurveyQueryFilter* filter) {
    com::Bstr where("");
    int32_t survey = -1;
    if (filter) {
      com::ThrowIfFailed(filter->WhereClause(&where));
      com::ThrowIfFailed(filter->SurveyID(&survey));
    }
    return dataset_->Store().ObjectIds(kind_, where.str(), survey);
  }

  // Counted, so the dataset lives at least as long as its class object.
  com::ComPtr<surveycore::SurveyDataset> dataset_;
  int32_t kind_;
};

// Asks for the ISurveyClass interface by its id, which is what makes the cast of the typed output
// to void** valid.
template <class ICreate>
HRESULT Make(SurveyDataset* dataset, int32_t kind, ISurveyClass** out) {
  return com::CreateInstance<SurveyClass<ICreate>>(nullptr, ISurveyClass::kIid,
                                                   reinterpret_cast<void**>(out), dataset, kind);
}

}  // namespace

// Creates the class object with the creation interface that belongs to the kind. An unknown kind
// is refused before anything is made. A new kind needs a case here and one in InfoOf, where it
// would otherwise pass for coordinates.
HRESULT MakeSurveyClass(SurveyDataset* dataset, int32_t kind, ISurveyClass** surveyClass) {
  if (HRESULT hr = com::CheckOut(surveyClass); FAILED(hr)) return hr;
  switch (kind) {
    case kSurveyPointKind:
      return Make<ISurveyPointClass>(dataset, kind, surveyClass);
    case kMeasurementKind:
      return Make<ISurveyMeasurementClass>(dataset, kind, surveyClass);
    case kSetupKind:
      return Make<ISurveySetupClass>(dataset, kind, surveyClass);
    case kCoordinateKind:
      return Make<ISurveyCoordinateClass>(dataset, kind, surveyClass);
    default:
      return E_INVALIDARG;
  }
}

}  // namespace surveycore
