/*
 * Gives the survey objects in-process classes to create under the server's class identifiers, so
 * that tests run without the server. The VALUE macro writes a setter and a getter over each
 * object's map of values, and CopyAll copies between two objects through pairs of those interface
 * methods. RegisterCalcoraStandIns puts the three classes in the class registry, and has to run
 * before a test creates an object that needs one of them.
 */
#include "CalcoraStandIns.h"

#include <map>
#include <string>

#include "com/ClassDeclaration.h"
#include "com/OutParam.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace surveycore_test {
namespace {

// Writes SetName and Name over the values_ map of the class it is used in, with the property's
// name as the key: VALUE(Date) gives SetDate and Date, both on values_["Date"]. Reading a value
// not set before adds a default Variant under its key and answers that.
#define VALUE(Name)                                       \
  HRESULT Set##Name(const com::Variant& value) override { \
    values_[#Name] = value;                               \
    return S_OK;                                          \
  }                                                       \
  HRESULT Name(com::Variant* value) override {            \
    return com::Out(value, values_[#Name]);               \
  }

// Copies through the interface's own methods, so `from` may be any implementation of I. Pairs are
// copied in the order listed, and the first failure ends the copy with the members before it
// already changed.
template <class I>
HRESULT CopyAll(I* to, I* from,
                std::initializer_list<
                    std::pair<HRESULT (I::*)(com::Variant*), HRESULT (I::*)(const com::Variant&)>>
                    members) {
  if (!from) return E_INVALIDARG;
  for (auto [get, set] : members) {
    com::Variant value;
    if (HRESULT hr = (from->*get)(&value); FAILED(hr)) return hr;
    if (HRESULT hr = (to->*set)(value); FAILED(hr)) return hr;
  }
  return S_OK;
}

// Easting, Northing and Height are kept separately from the deviations and the Q values, so either
// group can be copied without the other.
class Coordinate : public com::ComObject<ISurveyCoordinate> {
 public:
  VALUE(StdDevPosition)
  VALUE(StdDevHeight)
  VALUE(M0)
  VALUE(Qxx)
  VALUE(Qxy)
  VALUE(Qxz)
  VALUE(Qyy)
  VALUE(Qyz)
  VALUE(Qzz)
  VALUE(Date)
  VALUE(Easting)
  VALUE(Northing)
  VALUE(Height)
  HRESULT CopyStdDevFrom(IStdDevSurveyCoordinate* other) override {
    using I = IStdDevSurveyCoordinate;
    return CopyAll<I>(this, other,
                      {{&I::M0, &I::SetM0},
                       {&I::Qxx, &I::SetQxx},
                       {&I::Qxy, &I::SetQxy},
                       {&I::Qxz, &I::SetQxz},
                       {&I::Qyy, &I::SetQyy},
                       {&I::Qyz, &I::SetQyz},
                       {&I::Qzz, &I::SetQzz}});
  }
  HRESULT GetObjectIDs(int32_t* objectID, int32_t* classID) override {
    // Both pointers are checked before either is written, so a refused call leaves the caller's
    // values alone.
    if (HRESULT hr = com::CheckOut(objectID, classID); FAILED(hr)) return hr;
    *objectID = *classID = 0;
    return S_OK;
  }
  HRESULT SpatialReference(ISpatialReference** reference) override {
    // The caller's pointer is cleared although the call fails, so that it does not keep an old
    // value it might release.
    if (reference) *reference = nullptr;
    return E_FAIL;
  }
  HRESULT CopyFrom(ISurveyCoordinate* other) override {
    using I = ISurveyCoordinate;
    HRESULT hr = CopyAll<I>(this, other,
                            {{&I::Northing, &I::SetNorthing},
                             {&I::Easting, &I::SetEasting},
                             {&I::Height, &I::SetHeight},
                             {&I::Date, &I::SetDate}});
    // The deviations follow only once the position and date are copied. A null `other` has already
    // been answered with E_INVALIDARG by CopyAll.
    return FAILED(hr) ? hr : CopyStdDevFrom(other);
  }

 private:
  std::map<std::string, com::Variant> values_;
};

// Both interfaces are served from one map, so a value and its deviation need different names.
// Their CopyFrom methods are told apart by the argument's type.
class Measurement : public com::ComObject<IPolarMeasurement, IStdDevPolarMeasurement> {
 public:
  VALUE(HzAngle)
  VALUE(VAngle)
  VALUE(SlopeDistance)
  VALUE(RodHeight)
  VALUE(Date)
  VALUE(StdDevTarget1)
  VALUE(StdDevTarget2)
  VALUE(StdDevHzAngle)
  VALUE(StdDevHzAngle2)
  VALUE(StdDevVAngle)
  VALUE(StdDevVAngle2)
  VALUE(StdDevDistance)
  VALUE(StdDevDistance2)
  HRESULT SetHzAngleType(int32_t type) override {
    hzType_ = type;
    return S_OK;
  }
  HRESULT HzAngleType(int32_t* type) override { return com::Out(type, hzType_); }
  HRESULT SetVAngleType(int32_t type) override {
    vType_ = type;
    return S_OK;
  }
  HRESULT VAngleType(int32_t* type) override { return com::Out(type, vType_); }
  HRESULT CopyFrom(IPolarMeasurement* other) override {
    using I = IPolarMeasurement;
    // The two angle types are not among the values copied: a measurement keeps its own.
    return CopyAll<I>(this, other,
                      {{&I::HzAngle, &I::SetHzAngle},
                       {&I::VAngle, &I::SetVAngle},
                       {&I::SlopeDistance, &I::SetSlopeDistance},
                       {&I::RodHeight, &I::SetRodHeight},
                       {&I::Date, &I::SetDate}});
  }
  HRESULT CopyFrom(IStdDevPolarMeasurement*) override { return E_NOTIMPL; }

 private:
  std::map<std::string, com::Variant> values_;
  // What a measurement answers until a type is set: clockwise horizontal angles, and vertical ones
  // from the zenith.
  int32_t hzType_ = survey::kHzAngleClockwise;
  int32_t vType_ = survey::kVAngleZenith;
};

// Follows the same pattern as Measurement: one map behind two interfaces, and only the CopyFrom of
// the values themselves is implemented.
class Setup : public com::ComObject<IInstrumentSetup, IStdDevInstrumentSetup> {
 public:
  VALUE(InstrumentHeight)
  VALUE(Date)
  VALUE(StdDevInstrument1)
  VALUE(StdDevInstrument2)
  HRESULT CopyFrom(IInstrumentSetup* other) override {
    using I = IInstrumentSetup;
    return CopyAll<I>(this, other,
                      {{&I::InstrumentHeight, &I::SetInstrumentHeight}, {&I::Date, &I::SetDate}});
  }
  HRESULT CopyFrom(IStdDevInstrumentSetup*) override { return E_NOTIMPL; }

 private:
  std::map<std::string, com::Variant> values_;
};

#undef VALUE

template <class T>
com::ClassInfo InfoAs(const CLSID& clsid) {
  com::ClassInfo info;
  info.clsid = clsid;
  // The lambda captures nothing, as T comes from the template. `outer` is passed on so that a
  // survey object can aggregate the new one.
  info.create = [](IUnknown* outer, REFIID iid, void** ppv) {
    return com::CreateInstance<T>(outer, iid, ppv);
  };
  return info;
}

}  // namespace

void RegisterCalcoraStandIns() {
  com::RegisterClass(InfoAs<Coordinate>(CLSID_SurveyCoordinate));
  com::RegisterClass(InfoAs<Measurement>(CLSID_PolarMeasurement));
  com::RegisterClass(InfoAs<Setup>(CLSID_InstrumentSetup));
}

}  // namespace surveycore_test
