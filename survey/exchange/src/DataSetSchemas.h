// The fields each set layer adds, in order. The converters and the merger find these fields by
// name and by their index within the layer, so names, order and types are fixed. "Date" fields
// are doubles.
#pragma once

#include "FieldDefinition.h"
#include "gdb/FieldInterfaces.h"

namespace survey {

// Indices run from 0 to 11, with the three coordinate rows at 2 to 4. BuildSchema leaves those
// without a unit until a spatial reference is set. A row inserted before "Date" would move it from
// 11 to 12 and raise the field base of any layer built on top.
inline constexpr FieldDefinition kCoordinateSchema[] = {
    {"PositionType", gdb::kFieldSmallInteger, 0, 1, kScalarKindNone},
    {"M0", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Easting", gdb::kFieldDouble, 0, 1, kScalarKindCoordinate},
    {"Northing", gdb::kFieldDouble, 0, 1, kScalarKindCoordinate},
    {"Height", gdb::kFieldDouble, 0, 1, kScalarKindCoordinate},
    {"Qxx", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Qxy", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Qxz", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Qyy", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Qyz", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Qzz", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Date", gdb::kFieldDouble, 0, 1, kScalarKindNone},
};

// Shares many names with kCoordinateSchema but not all places: "Easting" is 1 here and 2 there,
// "M0" is 4 here and 1 there, while "Qxx" to "Qzz" (5 to 10) and "Date" (11) agree. An index is
// thus valid for one table only.
inline constexpr FieldDefinition kTLPointSchema[] = {
    {"Name", gdb::kFieldString, 50, 1, kScalarKindNone},
    {"Easting", gdb::kFieldDouble, 0, 1, kScalarKindCoordinate},
    {"Northing", gdb::kFieldDouble, 0, 1, kScalarKindCoordinate},
    {"Height", gdb::kFieldDouble, 0, 1, kScalarKindCoordinate},
    {"M0", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Qxx", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Qxy", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Qxz", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Qyy", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Qyz", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Qzz", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Date", gdb::kFieldDouble, 0, 1, kScalarKindNone},
    {"Code", gdb::kFieldString, 50, 1, kScalarKindNone},
    {"Description", gdb::kFieldString, 250, 1, kScalarKindNone},
};

// The height gets the meter reference while the schema is built, with no need of a spatial
// reference.
inline constexpr FieldDefinition kInstrumentSetupSchema[] = {
    {"InstrumentHeight", gdb::kFieldDouble, 0, 1, kScalarKindLength},
    {"Date", gdb::kFieldDouble, 0, 1, kScalarKindNone},
};

// Rows 0 and 1 share the angular reference, rows 2 and 3 the meter.
inline constexpr FieldDefinition kPolarMeasurementSchema[] = {
    {"HzAngle", gdb::kFieldDouble, 0, 1, kScalarKindAngle},
    {"VAngle", gdb::kFieldDouble, 0, 1, kScalarKindAngle},
    {"SlopeDistance", gdb::kFieldDouble, 0, 1, kScalarKindLength},
    {"RodHeight", gdb::kFieldDouble, 0, 1, kScalarKindLength},
    {"Date", gdb::kFieldDouble, 0, 1, kScalarKindNone},
};

// The layer addresses this field as 0 whatever lies beneath; over a set of 12 fields it is stored
// as field 12.
inline constexpr FieldDefinition kTLCoordinateSchema[] = {
    {"Remarks", gdb::kFieldString, 250, 1, kScalarKindNone},
};

// Both strings have length 0, unlike every other string field.
inline constexpr FieldDefinition kTLSetupSchema[] = {
    {"Name", gdb::kFieldString, 0, 1, kScalarKindNone},
    {"Remarks", gdb::kFieldString, 0, 1, kScalarKindNone},
};

// The fractional values are single precision, about seven significant digits, unlike the doubles
// of the other tables. "ReflectorConstant" has no scalar kind, so BuildSchema gives it no unit,
// whereas the three offsets get the meter.
inline constexpr FieldDefinition kTLMeasurementSchema[] = {
    {"Remarks", gdb::kFieldString, 50, 1, kScalarKindNone},
    {"InclinationCross", gdb::kFieldSingle, 0, 1, kScalarKindAngle},
    {"InclinationLength", gdb::kFieldSingle, 0, 1, kScalarKindAngle},
    {"ReflectorConstant", gdb::kFieldSingle, 0, 1, kScalarKindNone},
    {"CompensatorOn", gdb::kFieldSmallInteger, 0, 1, kScalarKindNone},
    {"AngleCorrectionOn", gdb::kFieldSmallInteger, 0, 1, kScalarKindNone},
    {"OffsetUp", gdb::kFieldSingle, 0, 1, kScalarKindLength},
    {"OffsetRight", gdb::kFieldSingle, 0, 1, kScalarKindLength},
    {"OffsetAlong", gdb::kFieldSingle, 0, 1, kScalarKindLength},
};

}  // namespace survey
