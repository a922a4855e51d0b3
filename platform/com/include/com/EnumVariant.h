// IEnumVARIANT and an enumerator over a fixed list of values.
#pragma once

#include <memory>
#include <vector>

#include "com/Object.h"
#include "com/Variant.h"

struct IEnumVARIANT : IUnknown {
  COM_INTERFACE_ID("{00020404-0000-0000-C000-000000000046}");
  // Copies up to `count` next values into `items`; S_FALSE when fewer were left.
  // `fetched` may be null.
  virtual HRESULT Next(ULONG count, com::Variant* items, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  // A second enumerator at the same position.
  virtual HRESULT Clone(IEnumVARIANT** out) = 0;
};

namespace com {

// Enumerates the values it was made with; later changes of their source do not
// reach it, so a caller may change a collection while walking it.
class EnumVariant : public ComObject<IEnumVARIANT> {
 public:
  explicit EnumVariant(std::vector<Variant> items);

  HRESULT Next(ULONG count, Variant* items, ULONG* fetched) override;
  HRESULT Skip(ULONG count) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumVARIANT** out) override;

 private:
  template <class T, class... Args>
  friend HRESULT MakeObject(ComPtr<T>* out, Args&&... args);
  EnumVariant(std::shared_ptr<const std::vector<Variant>> items, size_t position);

  std::shared_ptr<const std::vector<Variant>> items_;
  size_t position_ = 0;
};

}  // namespace com
