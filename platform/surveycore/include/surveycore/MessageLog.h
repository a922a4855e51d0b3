// MessageLog: the log an import or a merge writes its messages to, with a
// level each (0 information, 1 warning, 2 and 3 errors). The stand-in keeps
// every message so that a host or a test reads them back.
#pragma once

#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Object.h"

struct IMessageLog : IUnknown {
  COM_INTERFACE_ID("{0C97BB52-AB79-11D4-91FA-00508B48AE82}");
  // Empties the log.
  virtual HRESULT Reset() = 0;
  virtual HRESULT MessageCount(int32_t* count) = 0;
  virtual HRESULT Message(int32_t index, com::Bstr* text, int32_t* level) = 0;
  // Callers reach AddMessage by position; these hold the places before it and answer E_NOTIMPL.
  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT AddMessage(const com::Bstr& text, int32_t level) = 0;
};

namespace surveycore {

class MessageLog : public com::ComObject<IMessageLog> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{ABC9DE20-D322-4FC8-88F6-1307430F20D7}");

  struct Entry {
    std::string text;
    int32_t level;
    bool operator==(const Entry&) const = default;
  };

  HRESULT Reset() override;
  HRESULT MessageCount(int32_t* count) override;
  HRESULT Message(int32_t index, com::Bstr* text, int32_t* level) override;
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT AddMessage(const com::Bstr& text, int32_t level) override;

  const std::vector<Entry>& Entries() const { return entries_; }
  int ResetCount() const { return resets_; }

 private:
  std::vector<Entry> entries_;
  int resets_ = 0;
};

}  // namespace surveycore
