// A field data converter as a host finds and drives it: the format it reads and writes, the log
// it reports to, and the import of one file into a survey.
//
// A converter class implements the component category kCatidSurveyDataConverters, and its class
// key's DefaultExtension names its files as OLE classes name theirs (".raw, TDS raw field book"),
// so that a host picks the converter of a file by the file's extension.
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Guid.h"
#include "com/Unknown.h"
#include "com/Variant.h"

struct IMessageLog;
struct ISurvey;
struct ITrackCancel;

// A converter's format object; its templates and handlers are the converters' own interfaces.
struct ISurveyFormat : IUnknown {
  COM_INTERFACE_ID("{5465B91F-9E9D-11D4-91F6-00508B48AE82}");
  virtual HRESULT Reserved1(VARIANT_BOOL* value) = 0;
  virtual HRESULT Reserved2(const com::Variant& argument, int32_t* value) = 0;
  virtual HRESULT Reserved3(const com::Variant& first, const com::Variant& second,
                            const com::Variant& third) = 0;
};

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

namespace surveycore {

// The hosts' category of field data converters.
inline constexpr CATID kCatidSurveyDataConverters =
    com::GuidLiteral("{C4B1831B-9499-4C91-99CF-C210D7DD7366}");

}  // namespace surveycore
