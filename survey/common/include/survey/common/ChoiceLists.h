// Choice lists of the survey core filled from two given entries or from a coded value domain,
// the coded value domain of a data set's field, and a code's display name.
#pragma once

#include <cstdint>

#include "com/Bstr.h"
#include "com/Variant.h"

struct IChoiceList;
struct ICodedValueDomain;

namespace survey {

// A new choice list holding (firstValue, firstName) and (secondValue, secondName). The first
// failing step's result, and no list, on failure.
HRESULT CreateTwoValueChoiceList(const com::Variant& firstValue, const com::Bstr& firstName,
                                 const com::Variant& secondValue, const com::Bstr& secondName,
                                 IChoiceList** list);

// A new choice list holding every code of `domain` with its name, in the domain's order.
HRESULT CreateDomainChoiceList(ICodedValueDomain* domain, IChoiceList** list);

// The coded value domain of field `fieldIndex` of a data set's schema. E_POINTER without `domain`;
// E_INVALIDARG for an object without schema; E_UNEXPECTED when there is no such field or it has
// no domain; E_NOINTERFACE, with null, for a domain of another kind.
HRESULT GetFieldCodedValueDomain(IUnknown* dataSet, int32_t fieldIndex, ICodedValueDomain** domain);

// The name of the first code equal to `code` (numbers by value across types); S_OK with a null
// name when none is. E_POINTER without `name`, E_UNEXPECTED without a domain.
HRESULT GetCodedValueName(ICodedValueDomain* domain, const com::Variant& code, com::Bstr* name);

}  // namespace survey
