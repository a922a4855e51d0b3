// The filter checks of VexloUtils.
#include "grid/VexloUtilsFilterChecks.h"

#include <functional>

#include "FilterEffect.h"
#include "ModelCalls.h"
#include "com/ComError.h"
#include "com/ErrorInfo.h"
#include "com/QueryMember.h"
#include "grid/GraphicParameterCode.h"
#include "grid/LeadingNumber.h"
#include "win/Text.h"

namespace designer::VexloUtils {

namespace {

using Code = GraphicParameterCode;

// A property's ValueType effect holds one of these numbers; CheckBoundedFilter compares the bounds
// of any other type as text.
enum ValueType : int32_t { kInteger = 1, kDouble = 2 };

// Calls `each` with every filter of the property but the one at `ownPosition`, in order, until
// it answers false; whether none did.
template <class Property>
bool ForOtherFilters(IVxProperty& property, int32_t ownPosition,
                     const std::function<bool(IVxFilter&)>& each) {
  com::ComPtr<IVxFilterList> filters;
  com::ThrowIfFailed(Viewed<Property>(property)->Filters(filters.ReleaseAndGetAddressOf()));
  return ForEachItem<IVxFilter>(Required(filters.Get()), [&](IVxFilter& filter) {
    LONG position = 0;
    com::ThrowIfFailed(filter.Position(&position));
    // The filter being edited answers true without being checked, so it cannot clash with its own
    // old name or range. For a new filter, pass a position that no filter has.
    return position == ownPosition || each(filter);
  });
}

std::string NameOf(IVxFilter& filter) {
  com::Bstr name;
  com::ThrowIfFailed(filter.Name(&name));
  return name.str();
}

// The range check over values of one type: `read` turns a filter's bound into that type.
// Integer ranges include their upper end; the others end just before it.
template <class Value>
bool CheckRange(IVxProperty& property, int32_t ownPosition, const std::string& name,
                const Value& lower, const Value& upper, const std::string& lowerText,
                const std::string& upperText, bool inclusive,
                const std::function<Value(const com::Variant&)>& read, std::string& conflict) {
  // A range of one value is valid only when the upper end belongs to it: 5 to 5 passes for
  // integers but is refused otherwise, with "5 <= 5" as the conflict. Integers from 7 to 3 give "3
  // < 7".
  if (inclusive ? lower > upper : !(lower < upper)) {
    conflict = upperText + (inclusive ? " < " : " <= ") + lowerText;
    return false;
  }
  std::string found;
  const bool fits =
      ForOtherFilters<IVxBoundedProperty>(property, ownPosition, [&](IVxFilter& filter) {
        // The name is compared first and case counts, so a repeated name is reported even when the
        // ranges lie apart.
        if (NameOf(filter) == name) {
          found = name;
          return false;
        }
        const Value low = read(FilterEffect(filter, Code::LowerValue));
        const Value high = read(FilterEffect(filter, Code::UpperValue));
        // The new lower end lies in the other range: against 10 to 20, a new 15 to 30 reports
        // "15". A new 20 to 30 clashes only for inclusive ranges; otherwise the two just touch.
        if (low <= lower && (inclusive ? lower <= high : lower < high)) {
          found = lowerText;
        } else if ((inclusive ? low <= upper : low < upper) && upper <= high) {
          // The new upper end lies in the other range: 5 to 15 against 10 to 20 reports "15".
          found = upperText;
        } else if (lower <= low && upper >= high) {
          // The new range encloses the other, so neither of its ends lies inside: 5 to 30 against
          // 10 to 20 reports "5 | 30".
          found = lowerText + " | " + upperText;
        } else {
          return true;
        }
        return false;
      });
  // When the filter fits, the caller's conflict text is left as it was, so the result must be
  // tested first.
  if (!fits) conflict = found;
  return fits;
}

}  // namespace

bool CheckBoundedFilter(IVxProperty* property, const std::string& name, const std::string& lower,
                        const std::string& upper, int32_t ownPosition, std::string& conflict) {
  if (!property) {
    conflict.clear();
    return false;
  }
  return Quietly<bool>(false, [&] {
    com::Variant valueType;
    com::ThrowIfFailed(property->GetEffect(CodeNumber(Code::ValueType), &valueType));
    switch (com::ToInt32(valueType)) {
      case kDouble:
        return CheckRange<double>(
            *property, ownPosition, name, com::ToDouble(com::Variant(lower)),
            com::ToDouble(com::Variant(upper)), lower, upper, false,
            [](const com::Variant& v) { return com::ToDouble(v); }, conflict);
      case kInteger:
        // Integers are compared as doubles too, but with the upper end included: beside 10 to 20
        // the next range must start at 21.
        return CheckRange<double>(
            *property, ownPosition, name, LeadingNumber(lower), LeadingNumber(upper), lower, upper,
            true, [](const com::Variant& v) { return com::ToDouble(v); }, conflict);
      default:
        // Text is ordered character by character, so "10" comes before "9", and a range from "9"
        // to "10" is refused.
        return CheckRange<std::string>(
            *property, ownPosition, name, lower, upper, lower, upper, false,
            [](const com::Variant& v) { return com::ToText(v); }, conflict);
    }
  });
}

// A filter must differ from the others in both name and value. Values are compared as exact text,
// so "5" and "5.0" count as different.
bool CheckDiscreteFilter(IVxProperty* property, const std::string& name, const std::string& value,
                         int32_t ownPosition, std::string& conflict) {
  if (!property) {
    conflict.clear();
    return false;
  }
  return Quietly<bool>(false, [&] {
    std::string found;
    const bool fits =
        ForOtherFilters<IVxDiscreteProperty>(*property, ownPosition, [&](IVxFilter& filter) {
          // Case is ignored here, unlike for bounded filters: "Road" clashes with "ROAD". If both
          // name and value repeat, the name is the one reported.
          if (win::EqualsNoCase(NameOf(filter), name)) {
            found = name;
          } else if (com::ToText(FilterEffect(filter, Code::FilterValue)) == value) {
            found = value;
          } else {
            return true;
          }
          return false;
        });
    if (!fits) conflict = found;
    return fits;
  });
}

}  // namespace designer::VexloUtils
