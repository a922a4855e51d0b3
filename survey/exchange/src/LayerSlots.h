// The slots under which the data object layers keep what they hold beyond their fields in their
// objects' records (CDataObjectBase::GetLayerValue). One list, so that no two layers of an
// object share a slot.
#pragma once

#include <cstdint>

namespace survey {

enum LayerSlot : int32_t {
  // GeometryCopy: a point's values, or the clone of a geometry.
  kSlotPointX,
  kSlotPointY,
  kSlotPointZ,
  kSlotPointIdAndAwareness,
  kSlotGeometryClone,
  // CPolarMeasData: the angle types, where they differ from the usual ones.
  kSlotHzAngleType,
  kSlotVAngleType,
  // CPolarMeasData: the azimuth of a backsight, where its book gives one.
  kSlotBacksightAzimuth,
  // GeometryCopy: a point's spatial reference, beside its values.
  kSlotPointReference,
};

}  // namespace survey
