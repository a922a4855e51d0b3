// Quellonerter: imports one TDS raw field book into a survey ("ovraSurveyDX.Quellonerter.1").
//
// Import reads the file into the data sets of the import's container (TdsRawReader), gives
// their fields their units (PrepareUnits) and the points their map geometries
// (AssignPointGeometry), and hands container, log and the converter itself (as the merger's
// coordinate import settings) to Fieldora's merger. The driver is in QuellonerterImport.cpp,
// the two passes in TdsFieldUnits.cpp and TdsPointGeometry.cpp.
#pragma once

#include "com/Object.h"
#include "survey/common/SupportErrorInfo.h"
#include "survey/common/SurveyDXClassScript.h"
#include "survey/converters/BookPointLines.h"
#include "survey/converters/ConverterImportSettings.h"
#include "survey/converters/FieldBookRecords.h"
#include "survey/converters/SurveyDataConverterBase.h"
#include "survey/tds/QuellonInterfaces.h"
#include "survey/tds/TdsImportState.h"
#include "survey/types/DataExMerger.h"
#include "survey/types/SurveyFormat.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/OperationCodeHandler.h"
#include "surveycore/SurveyDataConverter.h"

namespace survey::tds {

class Quellonerter
    : public com::ComObject<CSupportErrorInfoFor<IQuellonerter>, IQuellonerter,
                            converters::SurveyDataConverterBase, ISurveyDataImport,
                            converters::ConverterImportSettings, IBookPointLines,
                            converters::FieldBookRecords, IBookMeasurementLines, IBookAngleUnit>,
      public SurveyDXClass<"Quellonerter", kClsidQuellonerter, "ovraSurveyDX.", false,
                           ScriptTextOf(kConverterClassKeys<surveycore::kCatidSurveyDataConverters,
                                                            ".raw, TDS raw field book", ".rw5">)> {
 public:
  // Builds the format object; E_FAIL without one.
  HRESULT FinalConstruct() override;

  // ISurveyDataConverter: a null log clears it.
  HRESULT SetMessageLog(IMessageLog* log) override;

  // ISurveyDataImport
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Import(const com::Bstr& fileName, ISurvey* target, ITrackCancel* tracker,
                 VARIANT_BOOL flag) override;

  // IBookPointLines: known while a merge with the merge flag runs.
  HRESULT PointLine(const com::Bstr& name, VARIANT_BOOL height, int32_t* line) override {
    return bookLines_.PointLine(name, height, line);
  }
  // IBookMeasurementLines: known while a merge runs.
  HRESULT MeasurementLine(int32_t id, int32_t* line) override {
    return state_.measurementLines.MeasurementLine(id, line);
  }
  // IBookAngleUnit: the unit of the book read; packed degrees, minutes and seconds unless in gon.
  HRESULT AngleUnit(double* radiansPerUnit, VARIANT_BOOL* sexagesimal) override {
    if (!radiansPerUnit || !sexagesimal) return E_POINTER;
    if (!state_.angleUnit || FAILED(state_.angleUnit->Factor(radiansPerUnit))) return S_FALSE;
    *sexagesimal = state_.angleFormat == kAngleDms ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }

  // IFieldBookRecords: comma-separated records.
  converters::RecordTypeRule TypeRule() const override { return converters::CommaRecordType; }

  // The import state of the last import, for tests.
  const TdsImportState& ImportState() const { return state_; }

 private:
  // What one import leaves behind for the next is dropped, all but the container.
  void ResetImportState();
  // Sends `text` with `level` to the log, when one is set.
  void Log(const std::string& text, int32_t level) const;
  // The import's steps after the file was read; the driver logs their failure.
  HRESULT ReadTemplate();
  HRESULT ReadUnitCategories();
  HRESULT PrepareUnits();
  HRESULT AssignPointGeometry(ITrackCancel* tracker);
  // Once the merge has placed what it could: one warning, with their number, for the points
  // that still have no map geometry, and one for each setup whose station has none.
  void WarnPointsWithoutGeometry();

  TdsImportState state_;
  converters::BookPointLines bookLines_;
  com::ComPtr<ISpatialReference> originReference_;
  GUID lengthCategory_{}, angleCategory_{};
};

}  // namespace survey::tds
