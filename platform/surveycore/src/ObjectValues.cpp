/*
 * Moves named values between a list or sink and the typed COM interfaces of an aggregated object.
 * Constant tables pair each name with a getter and a setter, and ForEachTable chooses a kind's
 * tables and their order. Reading, writing and listing names all go through that one choice, so a
 * value's place number is its row counted across the kind's tables. Reading hands values to the
 * sink by place, while writing looks them up by name; an interface the object lacks just leaves
 * its table out.
 */
#include "ObjectValues.h"

#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "PrivateDataText.h"
#include "com/ComPtr.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/StdDevInstrumentSetup.h"
#include "surveycore/StdDevPolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {
namespace {

// Names as views, so that looking one up compares lengths before letters.
template <class I>
struct Property {
  std::string_view name;
  HRESULT (I::*get)(com::Variant*);
  HRESULT (I::*set)(const com::Variant&);
};

// For properties whose getter and setter take a plain integer; a separate type lets overloading
// pick the matching Read and Write.
template <class I>
struct IntegerProperty {
  std::string_view name;
  HRESULT (I::*get)(int32_t*);
  HRESULT (I::*set)(int32_t);
};

// Row order is part of the numbering: for points and coordinates kCoordinate takes places 0 to 3
// and these rows 4 to 10. Moving or inserting a row shifts the places after it, in the reader and
// the name list alike.
const Property<IStdDevSurveyCoordinate> kAccuracy[] = {
    {"M0", &IStdDevSurveyCoordinate::M0, &IStdDevSurveyCoordinate::SetM0},
    {"Qxx", &IStdDevSurveyCoordinate::Qxx, &IStdDevSurveyCoordinate::SetQxx},
    {"Qxy", &IStdDevSurveyCoordinate::Qxy, &IStdDevSurveyCoordinate::SetQxy},
    {"Qxz", &IStdDevSurveyCoordinate::Qxz, &IStdDevSurveyCoordinate::SetQxz},
    {"Qyy", &IStdDevSurveyCoordinate::Qyy, &IStdDevSurveyCoordinate::SetQyy},
    {"Qyz", &IStdDevSurveyCoordinate::Qyz, &IStdDevSurveyCoordinate::SetQyz},
    {"Qzz", &IStdDevSurveyCoordinate::Qzz, &IStdDevSurveyCoordinate::SetQzz},
};
const Property<ISurveyCoordinate> kCoordinate[] = {
    {"Easting", &ISurveyCoordinate::Easting, &ISurveyCoordinate::SetEasting},
    {"Northing", &ISurveyCoordinate::Northing, &ISurveyCoordinate::SetNorthing},
    {"Height", &ISurveyCoordinate::Height, &ISurveyCoordinate::SetHeight},
    {"Date", &ISurveyCoordinate::Date, &ISurveyCoordinate::SetDate},
};
const Property<IPolarMeasurement> kMeasurement[] = {
    {"HzAngle", &IPolarMeasurement::HzAngle, &IPolarMeasurement::SetHzAngle},
    {"VAngle", &IPolarMeasurement::VAngle, &IPolarMeasurement::SetVAngle},
    {"SlopeDistance", &IPolarMeasurement::SlopeDistance, &IPolarMeasurement::SetSlopeDistance},
    {"RodHeight", &IPolarMeasurement::RodHeight, &IPolarMeasurement::SetRodHeight},
    {"Date", &IPolarMeasurement::Date, &IPolarMeasurement::SetDate},
};
// These follow the five rows of kMeasurement, at places 5 and 6, and the accuracy rows take 7 to
// 14.
const IntegerProperty<IPolarMeasurement> kAngleTypes[] = {
    {"HzAngleType", &IPolarMeasurement::HzAngleType, &IPolarMeasurement::SetHzAngleType},
    {"VAngleType", &IPolarMeasurement::VAngleType, &IPolarMeasurement::SetVAngleType},
};
const Property<IStdDevPolarMeasurement> kMeasurementAccuracy[] = {
    {"StdDevTarget1", &IStdDevPolarMeasurement::StdDevTarget1,
     &IStdDevPolarMeasurement::SetStdDevTarget1},
    {"StdDevTarget2", &IStdDevPolarMeasurement::StdDevTarget2,
     &IStdDevPolarMeasurement::SetStdDevTarget2},
    {"StdDevHzAngle", &IStdDevPolarMeasurement::StdDevHzAngle,
     &IStdDevPolarMeasurement::SetStdDevHzAngle},
    {"StdDevHzAngle2", &IStdDevPolarMeasurement::StdDevHzAngle2,
     &IStdDevPolarMeasurement::SetStdDevHzAngle2},
    {"StdDevVAngle", &IStdDevPolarMeasurement::StdDevVAngle,
     &IStdDevPolarMeasurement::SetStdDevVAngle},
    {"StdDevVAngle2", &IStdDevPolarMeasurement::StdDevVAngle2,
     &IStdDevPolarMeasurement::SetStdDevVAngle2},
    {"StdDevDistance", &IStdDevPolarMeasurement::StdDevDistance,
     &IStdDevPolarMeasurement::SetStdDevDistance},
    {"StdDevDistance2", &IStdDevPolarMeasurement::StdDevDistance2,
     &IStdDevPolarMeasurement::SetStdDevDistance2},
};
const Property<IInstrumentSetup> kSetup[] = {
    {"InstrumentHeight", &IInstrumentSetup::InstrumentHeight,
     &IInstrumentSetup::SetInstrumentHeight},
    {"Date", &IInstrumentSetup::Date, &IInstrumentSetup::SetDate},
};
const Property<IStdDevInstrumentSetup> kSetupAccuracy[] = {
    {"StdDevInstrument1", &IStdDevInstrumentSetup::StdDevInstrument1,
     &IStdDevInstrumentSetup::SetStdDevInstrument1},
    {"StdDevInstrument2", &IStdDevInstrumentSetup::StdDevInstrument2,
     &IStdDevInstrumentSetup::SetStdDevInstrument2},
};

// `first`: the place of the table's first name in AggregatedValueNames.
template <class I, size_t N>
void Read(IUnknown* object, const Property<I> (&table)[N], uint8_t first, ValueSink& sink) {
  com::ComPtr<I> as;
  // Without the interface no value of the table is given. The caller still counts its rows, so
  // later tables keep their places.
  if (FAILED(object->QueryInterface(I::kIid, as.ReleaseAndGetVoidAddress()))) return;
  // One variant serves every get, emptied before each; most are empty already (a value taken
  // leaves it so), and an import reads a million objects. A number goes plain, as most do.
  com::Variant value;
  uint8_t place = first;
  for (const Property<I>& p : table) {
    if (!value.IsEmpty()) value.Clear();
    if (SUCCEEDED((as.Get()->*p.get)(&value)) && !value.IsEmpty()) {
      if (value.IsPlainBits())
        sink.PlainAggregated(place, PlainValue::Number(value.vt, value.ullVal));
      else
        sink.Aggregated(place, std::move(value));
    }
    // Counts the row even when its value failed or was empty, since the place must match the
    // name's position.
    ++place;
  }
}

template <class I, size_t N>
void Read(IUnknown* object, const IntegerProperty<I> (&table)[N], uint8_t first, ValueSink& sink) {
  com::ComPtr<I> as;
  if (FAILED(object->QueryInterface(I::kIid, as.ReleaseAndGetVoidAddress()))) return;
  uint8_t place = first;
  for (const IntegerProperty<I>& p : table) {
    int32_t value = 0;
    // A zero is passed on like any other number, as an integer has no empty state. The unsigned
    // cast fills the upper half with zeros: -1 becomes 0x00000000FFFFFFFF.
    if (SUCCEEDED((as.Get()->*p.get)(&value)))
      sink.PlainAggregated(place, PlainValue::Number(VT_I4, static_cast<uint32_t>(value)));
    ++place;
  }
}

// A linear search in which the first of several equal names wins. The pointer leads into `values`
// and holds only while that list is unchanged.
const com::Variant* Find(const NamedValues& values, std::string_view name) {
  for (const auto& [n, v] : values)
    if (n == name) return &v;
  return nullptr;
}

template <class I, size_t N>
void Write(IUnknown* object, const Property<I> (&table)[N], const NamedValues& values) {
  com::ComPtr<I> as;
  if (FAILED(object->QueryInterface(I::kIid, as.ReleaseAndGetVoidAddress()))) return;
  // A property with no value in the list is left as it is. The setter's result is not looked at,
  // so one refused value does not stop the rest.
  for (const Property<I>& p : table)
    if (const com::Variant* v = Find(values, p.name)) (as.Get()->*p.set)(*v);
}

template <class I, size_t N>
void Write(IUnknown* object, const IntegerProperty<I> (&table)[N], const NamedValues& values) {
  com::ComPtr<I> as;
  if (FAILED(object->QueryInterface(I::kIid, as.ReleaseAndGetVoidAddress()))) return;
  // Only a VT_I4 value is passed on, because lVal is read without any conversion; another type
  // leaves the property untouched.
  for (const IntegerProperty<I>& p : table)
    if (const com::Variant* v = Find(values, p.name); v && v->vt == VT_I4)
      (as.Get()->*p.set)(v->lVal);
}

// Applies `step` (Read or Write) to every table of a kind.
template <class Step>
void ForEachTable(int32_t kind, Step&& step) {
  // The order of the steps here settles the place numbers. An unknown kind runs no step, so it
  // reads, writes and names nothing.
  switch (kind) {
    case kSurveyPointKind:
    case kCoordinateKind:
      step(kCoordinate);
      step(kAccuracy);
      break;
    case kMeasurementKind:
      step(kMeasurement);
      step(kAngleTypes);
      step(kMeasurementAccuracy);
      break;
    case kSetupKind:
      step(kSetup);
      step(kSetupAccuracy);
      break;
    default:
      break;
  }
}

}  // namespace

com::Variant PlainValue::Made() const {
  return isText ? com::Variant(std::string(text)) : com::Variant::PlainBits(type, bits);
}

void PlainValue::Into(com::Variant& value) const {
  // A text or a number is overwritten in place; anything else goes first.
  if (!value.IsPlainBits() && !PrivateValueIsPlainText(value)) value = com::Variant();
  value.vt = type;
  // A text leaves zero bits behind it, and a number drops the text of an earlier use below, so
  // nothing of the previous value remains in a reused variant.
  value.ullVal = isText ? 0 : bits;
  if (isText)
    value.bstrVal = com::Bstr(text);
  else if (!value.bstrVal.IsNull())
    value.bstrVal = com::Bstr();
}

void ReadAggregatedValues(IUnknown* object, int32_t kind, ValueSink& sink) {
  if (!object) return;
  uint8_t first = 0;
  // `first` moves on by the whole table, even if Read gave nothing from it. A coordinate object
  // without ISurveyCoordinate thus still reports M0 at place 4.
  ForEachTable(kind, [&](const auto& table) {
    Read(object, table, first, sink);
    first = static_cast<uint8_t>(first + std::size(table));
  });
}

std::span<const std::string_view> AggregatedValueNames(int32_t kind) {
  // Built once, at the first call, from the same tables as the reader walks, so both number the
  // names alike. The spans given out stay good because the lists never change afterwards.
  static const std::array<std::vector<std::string_view>, 4> names = [] {
    std::array<std::vector<std::string_view>, 4> byKind;
    for (int32_t k = 0; k < static_cast<int32_t>(byKind.size()); ++k)
      ForEachTable(k, [&](const auto& table) {
        for (const auto& property : table) byKind[k].emplace_back(property.name);
      });
    return byKind;
  }();
  // Only kinds 0 to 3 have a list here. A kind numbered higher needs a larger array as well as its
  // case in ForEachTable.
  if (kind < 0 || kind >= static_cast<int32_t>(names.size())) return {};
  return names[kind];
}

void WriteAggregatedValues(IUnknown* object, int32_t kind, const NamedValues& values) {
  if (object) ForEachTable(kind, [&](const auto& table) { Write(object, table, values); });
}

}  // namespace surveycore
