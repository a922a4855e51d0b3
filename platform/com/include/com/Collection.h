// Collection: the Basic language's keyed list of values.
//
// Positions are 1-based. An element may carry a text key, unique in the
// collection and compared without regard to letter case. Wherever an index is
// taken, text is a key and a number a position. Failures are the runtime's:
// a duplicate key 457, an unknown key or a bad argument 5, a position out of
// range 9 (see VbError.h), each with error information.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "com/Object.h"
#include "com/Variant.h"

struct ICollection : IUnknown {
  COM_INTERFACE_ID("{A4BAB338-2EAB-4D97-8F00-70859EE81690}");
  // Adds `item` under `key` (text; Empty or missing for none) at the end, or
  // before or after the element that `before` or `after` names; giving both fails.
  virtual HRESULT Add(const com::Variant& item, const com::Variant& key, const com::Variant& before,
                      const com::Variant& after) = 0;
  virtual HRESULT Count(LONG* count) = 0;
  virtual HRESULT Item(const com::Variant& index, com::Variant* item) = 0;
  virtual HRESULT Remove(const com::Variant& index) = 0;
  // An IEnumVARIANT over the elements as they are now, in order.
  virtual HRESULT NewEnum(IUnknown** enumerator) = 0;
};

namespace com {

class Collection : public ComObject<ICollection> {
 public:
  HRESULT Add(const Variant& item, const Variant& key, const Variant& before,
              const Variant& after) override;
  HRESULT Count(LONG* count) override;
  HRESULT Item(const Variant& index, Variant* item) override;
  HRESULT Remove(const Variant& index) override;
  HRESULT NewEnum(IUnknown** enumerator) override;

 private:
  struct Element {
    Variant item;
    std::optional<std::string> key;
  };
  // The 0-based place of the element `index` names; throws the runtime's error.
  size_t Resolve(const Variant& index) const;
  std::vector<Element>::const_iterator FindKey(std::string_view key) const;

  std::vector<Element> elements_;
};

}  // namespace com
