// ChoiceList: a list of (value, display name) entries that the survey core shows as a choice,
// built through IChoiceListEdit and read through IChoiceList. What its settings mean is the
// survey core's; the stand-in keeps them for tests to read. Each build call can be made to fail
// by its name ("IChoiceListEdit.SetFlag", ".SetKind", ".AddEntry", ".SetOptions"), and creation
// by its class identifier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Object.h"
#include "com/Variant.h"

struct IChoiceListEdit : IUnknown {
  COM_INTERFACE_ID("{E8B518A1-AF23-11D4-BA7C-FAD3D6000000}");
  virtual HRESULT SetFlag(VARIANT_BOOL flag) = 0;
  virtual HRESULT SetKind(int32_t kind) = 0;
  // Appends an entry; the value is copied.
  virtual HRESULT AddEntry(com::Variant value, const com::Bstr& name) = 0;
  virtual HRESULT SetOptions(int32_t options) = 0;
};

// Indexes run from 0 to Count - 1; E_INVALIDARG outside.
struct IChoiceList : IUnknown {
  COM_INTERFACE_ID("{FAA7C271-AF21-11D4-BA7C-FAD3D6000000}");
  virtual HRESULT Count(int32_t* count) = 0;
  virtual HRESULT Value(int32_t index, com::Variant* value) = 0;
  virtual HRESULT Name(int32_t index, com::Bstr* name) = 0;
};

namespace surveycore {

class ChoiceList : public com::ComObject<IChoiceListEdit, IChoiceList> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{7C947AD2-ADF1-11D4-BA7C-FAD3D6000000}");
  static constexpr bool kAggregatable = false;

  HRESULT SetFlag(VARIANT_BOOL flag) override;
  HRESULT SetKind(int32_t kind) override;
  HRESULT AddEntry(com::Variant value, const com::Bstr& name) override;
  HRESULT SetOptions(int32_t options) override;
  HRESULT Count(int32_t* count) override;
  HRESULT Value(int32_t index, com::Variant* value) override;
  HRESULT Name(int32_t index, com::Bstr* name) override;

  // The settings as last put; unset ones read false and 0.
  bool Flag() const { return flag_; }
  int32_t Kind() const { return kind_; }
  int32_t Options() const { return options_; }

 private:
  struct Entry {
    com::Variant value;
    com::Bstr name;
  };
  bool ValidIndex(int32_t index) const;

  bool flag_ = false;
  int32_t kind_ = 0;
  int32_t options_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace surveycore
