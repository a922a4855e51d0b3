// Spatial references as text: a storage form that keeps every value, and
// well-known text and PROJ strings for GIS tools.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace geometry {

// Null gives "". Throws com::ComError for a reference of another library.
std::string ToStorageText(ISpatialReference* reference);
// "" gives null. Throws com::ComError for text that is not a storage form.
com::ComPtr<ISpatialReference> FromStorageText(const std::string& text);
// OGC well-known text (WKT 1) of a geographic or projected system; "" for an
// unknown one.
std::string ToWellKnownText(ISpatialReference* reference);
// PROJ's string of a geographic or projected system ("+proj=..."), as PostGIS keeps it beside
// the well-known text; "" for an unknown one.
std::string ToProjString(ISpatialReference* reference);

}  // namespace geometry
