// GraphicParameterCode: the codes under which the schematic model keeps every graphic and
// behaviour setting (effects, project parameters, highlight effects). Kinds of element types and
// properties are other numberings (2004 is both FolderPath and the link kind): they never meet
// a code, which is why this is an enumeration of its own.
#pragma once

#include <cstdint>

namespace designer {

enum class GraphicParameterCode : int32_t {
  LabelAbsolutePosition = -1227,
  LineColor = 1000,
  LineStyle = 1001,
  LineWidth = 1002,
  FillColor = 1006,
  FillStyle = 1007,
  HatchStyle = 1008,
  TextColor = 1009,
  TextSize = 1010,
  TextFont = 1011,
  TextAngle = 1012,
  TextPrecision = 1013,
  TextAlignment = 1015,
  Rotation = 1018,
  Symmetry = 1019,
  Scaling = 1020,
  SymbolName = 1021,
  Detectability = 1022,
  Visibility = 1023,
  Highlighting = 1024,
  Priority = 1025,
  PatternModel = 1030,
  OrientationMode = 1033,
  PropertyStatus = 1046,
  LabelDisplayMode = 1047,
  ValueType = 1048,
  StringLength = 1052,
  DecimalPrecision = 1053,
  LabelPlacement = 1054,
  FilterValue = 1060,
  LowerValue = 1061,
  UpperValue = 1062,
  DefaultScaling = 1066,
  LinkLabelDistance = 1067,
  SymbolClipping = 1072,
  ErrorTesting = 1073,
  LogRecording = 1074,
  SymbolPath = 1076,
  DefaultFlagSymbol = 1077,
  DefaultNodeSymbol = 1078,
  DrawMode = 1080,
  ColorMode = 1086,
  PositionningMode = 1087,
  MaxItemsOnSegment = 1088,
  Spacing = 1089,
  PositionOnSegment = 1093,
  ShiftDistance = 1094,
  ShiftAngle = 1095,
  LabelPort = 1106,
  PatternText = 1109,
  TextSeparator = 1126,
  InterlineSpacing = 1127,
  FilterStatus = 1165,
  Selectability = 1173,
  Mobility = 1174,
  Resizability = 1175,
  LegendNotes = 1185,
  FrameVisibility = 1186,
  FrameFillColor = 1187,
  FrameLineColor = 1188,
  FrameFillStyle = 1189,
  FrameLineStyle = 1190,
  FrameLineWidth = 1191,
  FrameHatchStyle = 1192,
  XScaling = 1193,
  YScaling = 1194,
  LabelRelativePosition = 1227,
  TextBackgroundColor = 1232,
  LegendVisibility = 1233,
  SelectionStyle = 1234,
  FitMargin = 2000,
  FitAllMargin = 2001,
  FitMarginMode = 2002,
  FitAllMarginMode = 2003,
  FolderPath = 2004,
  BackupPath = 2005,
};

// The number the model stores for a code.
constexpr int32_t CodeNumber(GraphicParameterCode code) {
  return static_cast<int32_t>(code);
}

}  // namespace designer
