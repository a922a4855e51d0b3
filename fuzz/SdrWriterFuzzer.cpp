// The SDR coordinate writer's round trip: points made from the fuzzer's bytes are exported in
// a layout, unit and number of decimals the bytes choose, and the file written is read back by
// the SDR reader. Every coordinate read must be one exported (in order, to the decimals
// written); a record the writer could not fit is left out, never written shifted.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FieldBookImport.h"
#include "survey/common/ServerModule.h"
#include "survey/sdr/SDRFormatConverter.h"
#include "survey/sdr/SdrReader.h"
#include "survey/sdr/TextLineReader.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/TLSurveyObjects.h"
#include "win/testing/ScopedTempDir.h"

const survey::ServerModuleNames survey::kServerModule{"Marlix", "ResMarlix"};

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

// The fuzzer's bytes taken in order; zeros once they run out.
class ByteSource {
 public:
  ByteSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // A value within about 214,748 either side of zero, with four decimals.
  double Value() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = (bits << 8) | Byte();
    return static_cast<double>(static_cast<int32_t>(bits)) / 10000.0;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

struct Exported {
  double northing, easting, height;
};

com::ComPtr<IDataObjectSet> MakeSet(const CLSID& clsid, IDataExchangeContainer* container) {
  com::ComPtr<IDataObjectSet> set;
  Require(SUCCEEDED(com::CreateObject(clsid, &set)) && SUCCEEDED(container->AddDataSet(set.Get())));
  return set;
}

// What every input's export shares, made once: the converter (its format is found through the
// registry's categories) and the sets the points go in, emptied after each input.
struct Exporter {
  explicit Exporter(const fuzz::FieldBookImport& import) {
    Require(SUCCEEDED(com::MakeObject(&converter)) &&
            SUCCEEDED(com::CreateObject(surveycore::kClsidDataExchangeContainer, &container)));
    converter->SetMessageLog(import.log.Get());
    converter->SetSourceSpatialReference(import.target.Get());
    com::ComPtr<ISurveyFormat> format;
    Require(SUCCEEDED(converter->Format(format.ReleaseAndGetAddressOf())) &&
            SUCCEEDED(format.As<ISurveyFormatTemplates>()->DefaultTemplate(
                survey::kExportDirection, layout.ReleaseAndGetAddressOf())));
    points = MakeSet(CLSID_TLPointDataSet, container.Get());
    coordinates = MakeSet(CLSID_TLCoordDataSet, container.Get());
    coordinates.As<ICoordDataSet>()->SetSpatialReference(import.target.Get());
  }
  void Empty() {
    coordinates->RemoveAll();
    points->RemoveAll();
  }
  com::ComPtr<survey::sdr::SDRFormatConverter> converter;
  com::ComPtr<ISurveyFormatTemplate> layout;
  com::ComPtr<IDataExchangeContainer> container;
  com::ComPtr<IDataObjectSet> points, coordinates;
};

// Exports the points the bytes make and reads the file back.
void RoundTrip(const uint8_t* data, size_t size) {
  static fuzz::FieldBookImport import;
  static Exporter exporter(import);
  static const win::testing::ScopedTempDir directory;
  static const std::string path = directory.File("out.sdr");
  ByteSource bytes(data, size);

  exporter.layout.As<ISDRFormatTemplate>()->SetFormatType(
      bytes.Byte() % 2 ? survey::sdr::kSdr33Layout : survey::sdr::kSdr20Layout);
  const int32_t decimals = bytes.Byte() % 5;
  exporter.converter->SetItem(7, import.meter.Get(), decimals);
  IDataObjectSet* points = exporter.points.Get();
  IDataObjectSet* coordinates = exporter.coordinates.Get();
  std::vector<Exported> exported;
  while (!bytes.Empty() && exported.size() < 64) {
    std::string name(bytes.Byte() % 20, '\0');
    for (char& c : name) c = static_cast<char>(' ' + bytes.Byte() % 95);
    const Exported value{bytes.Value(), bytes.Value(), bytes.Value()};
    com::ComPtr<IDataObject> point, object;
    Require(SUCCEEDED(points->CreateDataObject(point.ReleaseAndGetAddressOf())) &&
            SUCCEEDED(coordinates->CreateDataObject(object.ReleaseAndGetAddressOf())));
    point.As<ITLSurveyPoint>()->SetName(name);
    auto coordinate = object.As<ISurveyCoordinate>();
    coordinate->SetNorthing(com::Variant(value.northing));
    coordinate->SetEasting(com::Variant(value.easting));
    coordinate->SetHeight(com::Variant(value.height));
    Require(SUCCEEDED(object->AddParent(point.Get(), -1)));
    exported.push_back(value);
  }
  const HRESULT written =
      exporter.converter->Export(com::Bstr(path), exporter.container.Get(), import.tracker.Get());
  exporter.Empty();
  import.log->Reset();
  if (FAILED(written)) return;

  survey::sdr::SdrReader reader;
  Require(SUCCEEDED(com::CreateObject(surveycore::kClsidDataExchangeContainer, &reader.container)));
  reader.targetSpatialReference = import.target;
  reader.originSpatialReference = import.target;
  reader.meterBase = import.meter;
  reader.radiansBase = import.radians;
  reader.log = import.log.Get();
  survey::sdr::TextLineReader lines;
  Require(lines.Open(path, 0) == S_OK);
  Require(SUCCEEDED(reader.ReadSdrFile(lines, import.tracker.Get())));
  com::ComPtr<IDataObjectSet> read;
  LONG count = 0;
  if (SUCCEEDED(reader.GetDataSet(survey::sdr::kSdrCoordinateSet, &read)) && read)
    read->Count(&count);
  // Each coordinate read is the next exported one that the writer kept, to its decimals.
  const double tolerance = 0.5 * std::pow(10.0, -decimals) + 1e-6;
  auto near = [&](const com::Variant& value, double expected) {
    return value.vt == VT_R8 && std::fabs(value.dblVal - expected) <= tolerance;
  };
  size_t next = 0;
  for (LONG i = 0; i < count; ++i) {
    com::ComPtr<IDataObject> object;
    Require(SUCCEEDED(read->Item(i, object.ReleaseAndGetAddressOf())));
    auto coordinate = object.As<ISurveyCoordinate>();
    com::Variant northing, easting, height;
    coordinate->Northing(&northing);
    coordinate->Easting(&easting);
    coordinate->Height(&height);
    while (next < exported.size() &&
           !(near(northing, exported[next].northing) && near(easting, exported[next].easting) &&
             near(height, exported[next].height)))
      ++next;
    Require(next < exported.size());
    ++next;
  }
  reader.container->RemoveAll();
  import.log->Reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Two points in the SDR33 layout with two decimals, one in the SDR2x layout with four.
  constexpr char kSdr33[] = {1, 2, 3, 'P', 'T', '1', 0, 0, 0, 1, 0, 0, 0, 2, 0, 0,
                             0, 3, 1, 'B', 0,   0,   0, 4, 0, 0, 0, 5, 0, 0, 0, 6};
  constexpr char kSdr20[] = {0, 4, 2, 'P', '2', 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0};
  fuzz::WarmUp(std::string_view(kSdr33, sizeof kSdr33), RoundTrip);
  fuzz::WarmUp(std::string_view(kSdr20, sizeof kSdr20), RoundTrip);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RoundTrip(data, size);
  return 0;
}
