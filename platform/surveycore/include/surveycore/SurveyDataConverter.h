// A field data converter as a host finds and drives it: the format it reads and writes, the log
// it reports to, the import of one file into a survey, and what it tells of the books it reads.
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

// What a converter tells its host of the books it reads, so that a host reads no book's layout
// and a new format needs nothing of it: a book's records by type (counted before its import, for
// the progress and the summary), and where in the book a message of the import's log points.
struct IFieldBookRecords : IUnknown {
  COM_INTERFACE_ID("{AA265B84-619F-4B94-B08C-53FA015CE23B}");
  // Counts the records of the book `fileName` by type: `types` of them, which RecordType gives
  // in the order of their names. E_FAIL where the book cannot be read.
  virtual HRESULT CountRecords(const com::Bstr& fileName, int32_t* types) = 0;
  virtual HRESULT RecordType(int32_t index, com::Bstr* type, int64_t* records) = 0;
  // The line of the book `text` (a message of the import) names, 0 for none; the point it is
  // about, empty for none; and the text as a summary tells it behind its line, without the
  // reference to it. S_FALSE where it names neither.
  virtual HRESULT MessagePlace(const com::Bstr& text, int64_t* line, com::Bstr* point,
                               com::Bstr* shown) = 0;
};

namespace surveycore {

// The hosts' category of field data converters.
inline constexpr CATID kCatidSurveyDataConverters =
    com::GuidLiteral("{C4B1831B-9499-4C91-99CF-C210D7DD7366}");

}  // namespace surveycore
