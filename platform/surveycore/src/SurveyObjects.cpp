// The four kinds of objects a survey dataset stores.
#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "CoordinateForwarding.h"
#include "SurveyDataset.h"
#include "SurveyObject.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/TLSurveyObjects.h"

namespace surveycore {
namespace {

HRESULT OutText(const com::Variant& value, com::Bstr* text) {
  // A value that is missing or of another type reads as an empty text with success, so callers
  // cannot tell a text never set from one set empty.
  return com::Out(text, value.vt == VT_BSTR ? com::Bstr(value.bstrVal.str()) : com::Bstr());
}

HRESULT OutShort(const com::Variant& value, int16_t* out) {
  // Only a VT_I2 counts. Anything else, a value never set included, reads as 0.
  return com::Out(out, value.vt == VT_I2 ? value.iVal : int16_t{0});
}

HRESULT OutVariant(const com::Variant& value, com::Variant* out) {
  return com::Out(out, value);
}

// Copies one value from `from` to `to` through a get and a put; the first failure is returned.
template <class From, class To, class V>
HRESULT CopyValue(From* from, HRESULT (From::*get)(V*), To* to, HRESULT (To::*set)(V)) {
  std::remove_cvref_t<V> value{};
  HRESULT hr = (from->*get)(&value);
  return FAILED(hr) ? hr : (to->*set)(value);
}
// For puts that take their value by reference. V has to come out the same from the get and the
// put, so just one overload fits: for a Date, the get gives com::Variant, while the put would make
// the overload above deduce const com::Variant&, and it drops out. A put taking an int16_t by
// value fits only the one above.
template <class From, class To, class V>
HRESULT CopyValue(From* from, HRESULT (From::*get)(V*), To* to, HRESULT (To::*set)(const V&)) {
  V value{};
  HRESULT hr = (from->*get)(&value);
  return FAILED(hr) ? hr : (to->*set)(value);
}

// A point keeps its name, code, description and position itself and leaves its coordinate values
// to an aggregated coordinate. It starts without that coordinate: the four puts below write into
// the block set aside as long as the point waits, and into the live coordinate afterwards.
class SurveyPointObject : public SurveyObject<CoordinateForwarding<ITLSurveyPoint>, ISurveyPoint,
                                              ISurveyGraphicsObject, ISurveyPointDescription> {
 public:
  using SurveyObject::SurveyObject;

  com::ComPtr<ISurveyCoordinate> InnerCoordinate() override {
    // Asking for the interface ends a point's waiting: Aggregated() makes the coordinate and moves
    // the values set aside into it.
    return AggregatedAs<ISurveyCoordinate>();
  }
  const CLSID& AggregatedClass() const override { return CLSID_SurveyCoordinate; }
  // A new point makes its coordinate only when something asks for it: a book's points wait for
  // their write with their values set aside from the start.
  HRESULT FinalConstruct() override {
    // With nothing created here, a coordinate class that cannot be made does not stop the point
    // from being created. The failure shows later, for instance as E_NOINTERFACE when an interface
    // of the coordinate is asked for.
    StartSetAside();
    return S_OK;
  }
  // A point waiting set aside takes its date and position in its block of values
  // (SurveyObjectCore::PutAside).
  HRESULT SetDate(const com::Variant& value) override {
    static const uint8_t place = PlaceOf("Date");
    return PutPosition(place, &ISurveyCoordinate::SetDate, value);
  }
  HRESULT SetEasting(const com::Variant& value) override {
    static const uint8_t place = PlaceOf("Easting");
    return PutPosition(place, &ISurveyCoordinate::SetEasting, value);
  }
  HRESULT SetNorthing(const com::Variant& value) override {
    static const uint8_t place = PlaceOf("Northing");
    return PutPosition(place, &ISurveyCoordinate::SetNorthing, value);
  }
  HRESULT SetHeight(const com::Variant& value) override {
    static const uint8_t place = PlaceOf("Height");
    return PutPosition(place, &ISurveyCoordinate::SetHeight, value);
  }
  // The class id given is the object's kind, and the object id is 0 until the point is stored.
  HRESULT GetObjectIDs(int32_t* objectID, int32_t* classID) override {
    if (HRESULT hr = com::CheckOut(objectID, classID); FAILED(hr)) return hr;
    *objectID = Oid();
    *classID = Kind();
    return S_OK;
  }
  HRESULT SpatialReference(ISpatialReference** reference) override {
    return Dataset().Reference().CopyTo(reference);
  }
  HRESULT SetName(const com::Bstr& name) override {
    // Held as an own value, so naming a waiting point does not make its coordinate. The same goes
    // for the code and the description.
    SetOwnText("Name", name);
    return S_OK;
  }
  HRESULT Name(com::Bstr* name) override { return OutText(Own("Name"), name); }
  HRESULT SetCode(const com::Bstr& code) override {
    SetOwnText("Code", code);
    return S_OK;
  }
  HRESULT Code(com::Bstr* code) override { return OutText(Own("Code"), code); }
  HRESULT SetDescription(const com::Bstr& text) override {
    SetOwnText("Description", text);
    return S_OK;
  }
  HRESULT Description(com::Bstr* text) override { return OutText(Own("Description"), text); }
  HRESULT Reserved1(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved2(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved3(const com::Variant&, const com::Variant&, const com::Variant&) override {
    return E_NOTIMPL;
  }
  HRESULT Reserved4(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved5(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved6(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved7(const com::Variant&, const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved8(const com::Variant&, const com::Variant&) override { return E_NOTIMPL; }

  HRESULT PointID(int32_t* id) override { return com::Out(id, Oid()); }

  HRESULT Shape(IGeometry** shape) override {
    if (HRESULT hr = com::CheckOut(shape); FAILED(hr)) return hr;
    if (HRESULT hr = com::InjectedResult("SurveyPoint.Shape"); FAILED(hr)) return hr;
    const std::optional<std::pair<double, double>> at = Position();
    // A point without a position is no failure: the answer is S_OK with no shape, so a caller has
    // to test the pointer as well as the result.
    if (!at) return S_OK;
    return com::ComCall([&] {
      com::ComPtr<IPoint> point = Dataset().MakePoint(at->first, at->second);
      return point.As<IGeometry>().CopyTo(shape);
    });
  }
  // Sets the position alone and puts no easting or northing into the coordinate. Any failure
  // leaves the position as it was.
  HRESULT SetShape(IGeometry* shape) override {
    if (HRESULT hr = com::InjectedResult("SurveyPoint.SetShape"); FAILED(hr)) return hr;
    com::ComPtr<IPoint> point;
    VARIANT_BOOL empty = VARIANT_TRUE;
    if (shape && FAILED(shape->IsEmpty(&empty))) return E_FAIL;
    // Emptiness is tested before the type, so an empty shape of any type clears the position just
    // as null does, while a line with vertices goes on and is refused as not being a point.
    if (!shape || empty) {
      SetPosition(std::nullopt);
      return S_OK;
    }
    if (FAILED(shape->QueryInterface(IPoint::kIid, point.ReleaseAndGetVoidAddress())))
      return E_INVALIDARG;
    double x = 0, y = 0;
    HRESULT hr = point->QueryCoords(&x, &y);
    if (FAILED(hr)) return hr;
    SetPosition(std::make_pair(x, y));
    return S_OK;
  }

 private:
  // The place of a point's value `name` among its aggregate's (AggregatedValueNames), which each
  // put names once rather than looking it up every time.
  static uint8_t PlaceOf(std::string_view name) {
    const std::span<const std::string_view> names = AggregatedValueNames(kSurveyPointKind);
    // A name missing from the list would come out as the list's size, which is no value's place.
    // The puts must therefore spell their names exactly as AggregatedValueNames does.
    return static_cast<uint8_t>(std::find(names.begin(), names.end(), name) - names.begin());
  }
  HRESULT PutPosition(uint8_t place, HRESULT (ISurveyCoordinate::*put)(const com::Variant&),
                      const com::Variant& value) {
    // S_FALSE serves as a mark that the point is not set aside. S_OK means the block took the
    // value, and a failure code, as for memory that ran out, goes back to the caller; neither may
    // go on to the coordinate below.
    if (HRESULT hr = com::ComCall([&] { return PutAside(place, value) ? S_OK : S_FALSE; });
        hr != S_FALSE)
      return hr;
    com::ComPtr<ISurveyCoordinate> inner = InnerCoordinate();
    // Reached only while the point is not set aside, so this put makes no new coordinate.
    return inner ? (inner.Get()->*put)(value) : E_FAIL;
  }
};

// Unlike a point, a coordinate object takes the base's FinalConstruct and so makes its aggregated
// coordinate at once; creating it fails where that class cannot be made.
class SurveyCoordinateObject
    : public SurveyObject<CoordinateForwarding<ITLSurveyCoordinate>, ISurveyCoordinateObject> {
 public:
  using SurveyObject::SurveyObject;

  com::ComPtr<ISurveyCoordinate> InnerCoordinate() override {
    return AggregatedAs<ISurveyCoordinate>();
  }
  const CLSID& AggregatedClass() const override { return CLSID_SurveyCoordinate; }
  HRESULT SpatialReference(ISpatialReference** reference) override {
    return Dataset().Reference().CopyTo(reference);
  }
  HRESULT Reserved1(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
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
  HRESULT Reserved17() override { return E_NOTIMPL; }
  HRESULT Reserved18() override { return E_NOTIMPL; }
  HRESULT Reserved19() override { return E_NOTIMPL; }
  HRESULT Reserved20() override { return E_NOTIMPL; }
  HRESULT Reserved21() override { return E_NOTIMPL; }
  HRESULT Reserved22() override { return E_NOTIMPL; }
  HRESULT SurveyPoint(ISurveyObject** point) override {
    if (HRESULT hr = com::CheckOut(point); FAILED(hr)) return hr;
    if (HRESULT hr = com::InjectedResult("SurveyCoordinate.SurveyPoint"); FAILED(hr)) return hr;
    return com::ComCall([&] {
      // The coordinate itself keeps no link to its point: the dataset looks for the holder by this
      // object's id, which is 0 until the coordinate is stored.
      com::ComPtr<ISurveyObject> holder = Dataset().PointOfCoordinate(Oid());
      return holder.CopyTo(point);
    });
  }
};

// Date and remarks of a setup or measurement: the date is the aggregated object's.
template <class DateSource, class... Extra>
class DatedObject : public SurveyObject<IQMXObjectInfo, Extra...> {
 public:
  DatedObject(SurveyDataset* dataset, int32_t survey, int32_t kind)
      : SurveyObject<IQMXObjectInfo, Extra...>(dataset, survey, kind) {}

  HRESULT SetDate(const com::Variant& value) override {
    // The base depends on the template's parameters, so AggregatedAs must be reached through
    // `this->` and marked `template`, or the compiler would not look for it there. Should the
    // object be set aside, this call makes the aggregated one again first.
    com::ComPtr<DateSource> source = this->template AggregatedAs<DateSource>();
    return source ? source->SetDate(value) : E_FAIL;
  }
  HRESULT Date(com::Variant* value) override {
    com::ComPtr<DateSource> source = this->template AggregatedAs<DateSource>();
    return source ? source->Date(value) : E_FAIL;
  }
  HRESULT SetRemarks(const com::Bstr& text) override {
    // Remarks are an own value, so unlike the date they need no aggregated object and can be set
    // while it is set aside.
    this->SetOwnText("Remarks", text);
    return S_OK;
  }
  HRESULT Remarks(com::Bstr* text) override { return OutText(this->Own("Remarks"), text); }
};

// A setup holds its name and remarks as own values; its date, and the interfaces it does not offer
// itself, come from the aggregated instrument setup.
class QmxSetupObject : public DatedObject<IInstrumentSetup, IQMXSetup2> {
 public:
  using DatedObject::DatedObject;

  const CLSID& AggregatedClass() const override { return CLSID_InstrumentSetup; }
  HRESULT SetName(const com::Bstr& name) override {
    SetOwnText("Name", name);
    return S_OK;
  }
  HRESULT Name(com::Bstr* name) override { return OutText(Own("Name"), name); }
  HRESULT Reserved1(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved2(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved3(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved4(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved5(const com::Variant&) override { return E_NOTIMPL; }
  // Copies the name, remarks and date and nothing else: relations stay as they are, and so do the
  // other values of the aggregated setup. The copy stops at the first failure and does not undo
  // what was copied before it.
  HRESULT CopyFrom(IQMXSetup* other) override {
    if (!other) return E_INVALIDARG;
    // The cast is needed because CopyValue deduces its target type from both the pointer and the
    // put, and the two must agree. `self` below serves the same end.
    HRESULT hr =
        CopyValue(other, &IQMXSetup::Name, static_cast<IQMXSetup*>(this), &IQMXSetup::SetName);
    if (FAILED(hr)) return hr;
    com::ComPtr<IQMXObjectInfo> info;
    // The name is over by now, so a source without this interface fails with only its name copied.
    if (FAILED(other->QueryInterface(IQMXObjectInfo::kIid, info.ReleaseAndGetVoidAddress())))
      return E_UNEXPECTED;
    IQMXObjectInfo* self = this;
    hr = CopyValue(info.Get(), &IQMXObjectInfo::Remarks, self, &IQMXObjectInfo::SetRemarks);
    return FAILED(hr)
               ? hr
               : CopyValue(info.Get(), &IQMXObjectInfo::Date, self, &IQMXObjectInfo::SetDate);
  }
};

// A measurement leaves its observed values to the aggregated polar measurement and keeps
// corrections, offsets and device setups as own values. These can be put and read without that
// object, even while it is set aside.
class QmxMeasurementObject
    : public DatedObject<IPolarMeasurement, ICorrectionValues, IQMXMeasOffset, IDeviceReferences> {
 public:
  using DatedObject::DatedObject;

  const CLSID& AggregatedClass() const override { return CLSID_PolarMeasurement; }
// The method's name is also the key of the value: OffsetUp defines SetOffsetUp and OffsetUp, both
// working on the own value "OffsetUp". That key goes into the stored name after the prefix, so
// renaming a method here would lose touch with values stored before.
#define SURVEYCORE_OWN_VALUE(Name)                        \
  HRESULT Set##Name(const com::Variant& value) override { \
    SetOwn(#Name, value);                                 \
    return S_OK;                                          \
  }                                                       \
  HRESULT Name(com::Variant* value) override {            \
    return OutVariant(Own(#Name), value);                 \
  }
  SURVEYCORE_OWN_VALUE(InclinationCross)
  SURVEYCORE_OWN_VALUE(InclinationLength)
  SURVEYCORE_OWN_VALUE(ReflectorConstant)
  SURVEYCORE_OWN_VALUE(OffsetUp)
  SURVEYCORE_OWN_VALUE(OffsetRight)
  SURVEYCORE_OWN_VALUE(OffsetAlong)
#undef SURVEYCORE_OWN_VALUE

  HRESULT SetCompensatorOn(int16_t on) override {
    // The variant has to be made from an int16_t, because OutShort takes only VT_I2. Made from a
    // wider integer, the value would read back as 0.
    SetOwn("CompensatorOn", com::Variant(on));
    return S_OK;
  }
  HRESULT CompensatorOn(int16_t* on) override {
    return OutShort(Own("CompensatorOn"), on);
  }
  HRESULT SetAngleCorrectionOn(int16_t on) override {
    SetOwn("AngleCorrectionOn", com::Variant(on));
    return S_OK;
  }
  HRESULT AngleCorrectionOn(int16_t* on) override {
    return OutShort(Own("AngleCorrectionOn"), on);
  }
  // Each copy stops at the first failing get or put.
  HRESULT CopyFrom(ICorrectionValues* other) override {
    if (!other) return E_INVALIDARG;
    using I = ICorrectionValues;
    // Calling through the interface type lets CopyValue deduce one target type from the pointer
    // and the put.
    I* self = this;
    HRESULT hr = CopyValue(other, &I::InclinationCross, self, &I::SetInclinationCross);
    if (SUCCEEDED(hr)) hr = CopyValue(other, &I::InclinationLength, self, &I::SetInclinationLength);
    if (SUCCEEDED(hr)) hr = CopyValue(other, &I::ReflectorConstant, self, &I::SetReflectorConstant);
    if (SUCCEEDED(hr)) hr = CopyValue(other, &I::CompensatorOn, self, &I::SetCompensatorOn);
    if (SUCCEEDED(hr)) hr = CopyValue(other, &I::AngleCorrectionOn, self, &I::SetAngleCorrectionOn);
    // Any success code of the last put is turned into a plain S_OK. On a failure the values copied
    // before it stay.
    return FAILED(hr) ? hr : S_OK;
  }
  // Chosen over the copy above by the type of the pointer alone. It takes just the three offsets
  // and leaves corrections and device setups as they are.
  HRESULT CopyFrom(IQMXMeasOffset* other) override {
    if (!other) return E_INVALIDARG;
    using I = IQMXMeasOffset;
    I* self = this;
    HRESULT hr = CopyValue(other, &I::OffsetUp, self, &I::SetOffsetUp);
    if (SUCCEEDED(hr)) hr = CopyValue(other, &I::OffsetRight, self, &I::SetOffsetRight);
    if (SUCCEEDED(hr)) hr = CopyValue(other, &I::OffsetAlong, self, &I::SetOffsetAlong);
    return FAILED(hr) ? hr : S_OK;
  }

  HRESULT SetDeviceSetupID(int32_t kind, int32_t id) override {
    // The kind indexes kDeviceKeys, so it is checked before the array is touched; 0 to 5 are
    // valid.
    if (kind < 0 || kind >= kDeviceKinds) return E_INVALIDARG;
    SetOwn(kDeviceKeys[kind], com::Variant(id));
    return S_OK;
  }
  HRESULT DeviceSetupID(int32_t kind, int32_t* id) override {
    if (HRESULT hr = com::InjectedResult("Measurement.DeviceSetupID"); FAILED(hr)) return hr;
    if (kind < 0 || kind >= kDeviceKinds) return E_INVALIDARG;
    // A setup never set is none: it is neither held nor stored.
    const com::Variant value = Own(kDeviceKeys[kind]);
    // After SetDeviceSetupID(2, 17), kind 2 reads "DeviceSetup2" and gives 17, while kind 3, never
    // set, gives -1 with S_OK. The type tested must stay the one SetDeviceSetupID stores, an
    // int32_t as VT_I4.
    return com::Out(id, value.vt == VT_I4 ? value.lVal : -1);
  }

 private:
  // The place in the array is the device kind and the text is the key stored, so entries may be
  // added at the end but neither moved nor renamed while stored values use them.
  static constexpr OwnName kDeviceKeys[] = {"DeviceSetup0", "DeviceSetup1", "DeviceSetup2",
                                            "DeviceSetup3", "DeviceSetup4", "DeviceSetup5"};
  // Taken from the array, so another key widens the range both methods accept.
  static constexpr int kDeviceKinds = std::size(kDeviceKeys);
};

}  // namespace

HRESULT CreateSurveyObject(SurveyDataset* dataset, int32_t survey, int32_t kind,
                           ISurveyObject** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  void** out = reinterpret_cast<void**>(object);
  // The kind chooses the class and is handed to its constructor as well, because Kind() and the
  // names of the aggregated values go by that number and not by the class.
  switch (kind) {
    case kSurveyPointKind:
      return com::CreateInstance<SurveyPointObject>(nullptr, ISurveyObject::kIid, out, dataset,
                                                    survey, kind);
    case kCoordinateKind:
      return com::CreateInstance<SurveyCoordinateObject>(nullptr, ISurveyObject::kIid, out, dataset,
                                                         survey, kind);
    case kSetupKind:
      return com::CreateInstance<QmxSetupObject>(nullptr, ISurveyObject::kIid, out, dataset, survey,
                                                 kind);
    case kMeasurementKind:
      return com::CreateInstance<QmxMeasurementObject>(nullptr, ISurveyObject::kIid, out, dataset,
                                                       survey, kind);
    default:
      *object = nullptr;
      // A kind outside the four makes nothing, and the caller's pointer is left null.
      return E_INVALIDARG;
  }
}

}  // namespace surveycore
