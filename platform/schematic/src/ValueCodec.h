// ValueCodec: values as bytes for the dataset's tables, type and integer width
// kept. Property sets and class identifiers are written with their content; a
// data source is written as a reference by name, resolved again on reading.
// Other objects are the caller's own and live only as long as the project:
// they are written as nothing and read back as Empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/Variant.h"

namespace schematic {

using Bytes = std::vector<uint8_t>;
// Turns a data source name back into the object, or null.
using DataSourceResolver = std::function<com::ComPtr<IUnknown>(const std::string&)>;

Bytes EncodeValue(const com::Variant& value);
// Whether the value survives storing: false for objects of the caller's own.
bool IsStorable(const com::Variant& value);
com::Variant DecodeValue(const Bytes& bytes, const DataSourceResolver& resolve = {});

}  // namespace schematic
