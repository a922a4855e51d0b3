// Small data object classes on CDataObjectBase, registered in the test process under the element
// class identifiers of the ten sets: the basic ones around the survey core's generic object, the
// TL ones around the basic object of their kind. Each layer answers a probe of its own, so a test
// reads every layer of one object.
#pragma once

#include <cstdint>

#include "com/Variant.h"

// What a layer tells about itself.
struct ILayerProbe : IUnknown {
  virtual CLSID LayerClass() = 0;
  virtual int32_t LayerFieldBase() = 0;
  // The layer's own field `index` (GetFieldValue / PutFieldValue).
  virtual HRESULT OwnValue(int32_t index, com::Variant* value) = 0;
  virtual HRESULT SetOwnValue(int32_t index, const com::Variant& value) = 0;
};

// Answered by a basic data object.
struct IBasicLayerProbe : ILayerProbe {
  COM_INTERFACE_ID("{3F1B9A42-6C1D-4E25-8B0F-2D7A51C3E901}");
};

// Answered by a TL data object.
struct ITLLayerProbe : ILayerProbe {
  COM_INTERFACE_ID("{3F1B9A43-6C1D-4E25-8B0F-2D7A51C3E901}");
};

namespace survey::testing {

// Makes the ten element classes creatable in this process.
void RegisterTestDataObjects();

// Objects of every COM class alive in the process.
long LiveComObjects();

}  // namespace survey::testing
