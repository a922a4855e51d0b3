// A field data converter: the format it reads and writes, the log it reports to, and the import
// of one file into a survey. The TDS raw and the SDR converters implement these.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"

struct IMessageLog;
struct ISurvey;
struct ISurveyFormat;
struct ITrackCancel;

struct ISurveyDataConverter : IUnknown {
  COM_INTERFACE_ID("{5465B91C-9E9D-11D4-91F6-00508B48AE82}");
  // The converter's own format object.
  virtual HRESULT Format(ISurveyFormat** format) = 0;
  virtual HRESULT MessageLog(IMessageLog** log) = 0;
  virtual HRESULT SetMessageLog(IMessageLog* log) = 0;
};

struct ISurveyDataImport : IUnknown {
  COM_INTERFACE_ID("{5465B91D-9E9D-11D4-91F6-00508B48AE82}");
  // Callers reach Import by position; this holds the place before it and answers E_NOTIMPL.
  virtual HRESULT Reserved1() = 0;
  // Reads `fileName` and merges what it holds into `target`; `flag` is handed to the merge.
  virtual HRESULT Import(const com::Bstr& fileName, ISurvey* target, ITrackCancel* tracker,
                         VARIANT_BOOL flag) = 0;
};
