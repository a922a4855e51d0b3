// The interfaces and class identifiers of Quellon's own classes: the converter, its format
// object and the template whose note storage mode the import reads.
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Guid.h"
#include "com/Unknown.h"

// The converter's identity; no operations of its own.
struct IQuellonerter : IUnknown {
  COM_INTERFACE_ID("{7284A101-EB1B-11D4-974F-00105A46CDDF}");
};

// The format object's identity; no operations of its own.
struct ITDSRawFormat : IUnknown {
  COM_INTERFACE_ID("{ECA2C9F3-F1CD-11D4-9759-00105A46CDDF}");
};

// The settings of a TDS raw template. Values are stored as given.
struct ITDSRawTemplate : IUnknown {
  COM_INTERFACE_ID("{827C26D7-0E1C-11D5-977A-00105A46CDDF}");
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT SetDescription(const com::Bstr& description) = 0;
  // A survey::SurveyTemplateKind.
  virtual HRESULT SetKind(int32_t kind) = 0;
  // A survey::tds::NoteStorageMode: what a measurement note becomes.
  virtual HRESULT NoteStorageMode(int32_t* mode) = 0;
  virtual HRESULT SetNoteStorageMode(int32_t mode) = 0;
};

namespace survey::tds {

inline constexpr CLSID kClsidQuellonerter =
    com::GuidLiteral("{7284A102-EB1B-11D4-974F-00105A46CDDF}");
inline constexpr CLSID kClsidTDSRawFormat =
    com::GuidLiteral("{ECA2C9F4-F1CD-11D4-9759-00105A46CDDF}");
inline constexpr CLSID kClsidTDSRawTemplate =
    com::GuidLiteral("{827C26D8-0E1C-11D5-977A-00105A46CDDF}");

// The component category Quellon announces, where outside operation-code handler classes
// register.
inline constexpr GUID kTdsRawFormatCategory =
    com::GuidLiteral("{5F2F117A-A455-11D5-9954-00105A904F94}");

}  // namespace survey::tds
