// SDRFormatConverter: imports SDR field books into a survey and exports survey coordinates as
// SDR coordinate files ("ovraSurveyDX.SDRFormatConverter.1").
//
// Import reads the book with a reader of its own (SdrReader), which fills four data sets of the
// converter's container and gives their fields their units, then hands container, log and the
// converter itself (as the merger's coordinate import settings) to Fieldora's merger. Every
// import starts clean: an emptied container and a reader at its first values; the reader, with
// the points and setup it holds, goes before the merge. Export lends the
// host's container to the coordinate writer for that call only. The driver is in
// SDRFormatConverterImport.cpp, the export in SDRFormatConverterExport.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "com/Object.h"
#include "survey/common/SupportErrorInfo.h"
#include "survey/common/SurveyDXClassScript.h"
#include "survey/converters/BookPointLines.h"
#include "survey/converters/ConverterImportSettings.h"
#include "survey/converters/FieldBookRecords.h"
#include "survey/converters/MeasurementLines.h"
#include "survey/converters/SurveyDataConverterBase.h"
#include "survey/sdr/MarlixInterfaces.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/SurveyDataConverter.h"

namespace survey::sdr {

class SDRFormatConverter
    : public com::ComObject<CSupportErrorInfoFor<ISDRFormatConverter>, ISDRFormatConverter,
                            converters::SurveyDataConverterBase, ISurveyDataImport,
                            ISurveyDataExport, converters::ConverterImportSettings,
                            com::DispatchOf<IConverterParameters>, IBookPointLines,
                            converters::FieldBookRecords, IBookMeasurementLines, IBookAngleUnit>,
      public SurveyDXClass<"SDRFormatConverter", kClsidSDRFormatConverter, "ovraSurveyDX.", true,
                           ScriptTextOf(kConverterClassKeys<surveycore::kCatidSurveyDataConverters,
                                                            ".sdr, SDR field book">)> {
 public:
  // Makes the format object (E_FAIL without one) and the data container.
  HRESULT FinalConstruct() override;

  // ISurveyDataConverter: a null log is refused (E_INVALIDARG).
  HRESULT SetMessageLog(IMessageLog* log) override;

  // ISurveyDataImport
  HRESULT Reserved1() override { return E_NOTIMPL; }
  // Reads the book and merges it into `target`, answering what the merge answers. E_INVALIDARG
  // without a target or tracker; E_FAIL when the book cannot be read; the failing step's code
  // (logged at level 3) when the import cannot be set up.
  HRESULT Import(const com::Bstr& fileName, ISurvey* target, ITrackCancel* tracker,
                 VARIANT_BOOL flag) override;

  // ISurveyDataExport: E_INVALIDARG for an empty name, no container or no tracker; E_FAIL when
  // the file cannot be made (the system's text logged at level 2); else the writer's answer.
  HRESULT Export(const com::Bstr& fileName, IDataExchangeContainer* container,
                 ITrackCancel* tracker) override;

  // IBookPointLines: known while a merge with the merge flag runs.
  HRESULT PointLine(const com::Bstr& name, VARIANT_BOOL height, int32_t* line) override {
    return bookLines_.PointLine(name, height, line);
  }
  // IBookMeasurementLines: known while a merge runs.
  HRESULT MeasurementLine(int32_t id, int32_t* line) override {
    return measurementLines_.MeasurementLine(id, line);
  }
  // IBookAngleUnit: the unit of the book read, its degrees decimal.
  HRESULT AngleUnit(double* radiansPerUnit, VARIANT_BOOL* sexagesimal) override {
    if (!radiansPerUnit || !sexagesimal) return E_POINTER;
    if (angleRadiansPerUnit_ <= 0.0) return S_FALSE;
    *radiansPerUnit = angleRadiansPerUnit_;
    *sexagesimal = VARIANT_FALSE;
    return S_OK;
  }

  // IFieldBookRecords: records of fixed columns.
  converters::RecordTypeRule TypeRule() const override { return converters::CodedRecordType; }

  // IConverterParameters
  HRESULT SetItem(int32_t key, IUnknown* object, int32_t value) override;
  HRESULT Item(int32_t key, IUnknown** object, int32_t* value) override;

 private:
  // Import's reading: the book into the emptied container's sets, their fields given their
  // units. E_FAIL when the book cannot be read; else the failing step's code, logged. With
  // `keepLines` (the merge flag) the points' lines are kept for the merge.
  HRESULT ReadBook(const com::Bstr& fileName, ISurvey* target, ITrackCancel* tracker,
                   bool keepLines);
  // Writes the container's coordinates into the open file `file`.
  HRESULT ExportCoordinates(int file, IDataExchangeContainer* container, ITrackCancel* tracker);

  com::ComPtr<IDataExchangeContainer> container_;
  converters::BookPointLines bookLines_;
  converters::MeasurementLines measurementLines_;
  double angleRadiansPerUnit_ = 0.0;  // of the book read; 0 before
  // The writer's, released by Export after each export.
  com::ComPtr<IScalarValueConverter> exportUnitConverter_;
  std::map<int32_t, std::pair<com::ComPtr<IUnknown>, int32_t>> parameters_;
};

}  // namespace survey::sdr
