/*
 * Supplies the pieces the builder templates share and the default settings that set the four
 * builders apart. The constructors pass a name, a class identifier and defaults to the base class,
 * which does the rest. For element type builders, the automatic creation default is what
 * CreatesElementTypes reads back.
 */
#include "Builders.h"

#include "schematic/DatasetInterfaces.h"

namespace schematic {

com::ComPtr<IUnknown> CheckDiagramClass(IUnknown* object) {
  if (!object) return nullptr;
  com::ComPtr<IVxValueObject> stored;
  // The query is just a probe: its reference is released when stored goes out of scope, and the
  // caller gets the original pointer.
  if (FAILED(object->QueryInterface(IVxValueObject::kIid, stored.ReleaseAndGetVoidAddress())))
    Refuse(E_INVALIDARG, "The object is not a stored diagram class.");
  return com::ComPtr<IUnknown>(object);
}

// Makes a new object per call, so a caller who changes the result does not alter the builder's own
// identifier.
com::ComPtr<IClassIdentifier> MakeClassIdentifier(REFCLSID clsid) {
  com::ComPtr<com::ClassIdentifier> id;
  com::ThrowIfFailed(com::MakeObject(&id));
  com::ThrowIfFailed(id->SetValue(com::Variant(com::GuidToString(clsid))));
  return com::ComPtr<IClassIdentifier>(id.Get());
}

GeometricNetworkBuilder::GeometricNetworkBuilder()
    : ElementTypeBuilder(
          "Geometric Network Builder", kClsid,
          {{kAutoCreateSetting, com::Variant(true)}, {"SnapTolerance", com::Variant(0.5)}}) {}

// Starts with automatic creation off, unlike the geometric network builder; a caller turns it on
// through the property set.
NetworkDatasetBuilder::NetworkDatasetBuilder()
    : ElementTypeBuilder(
          "Network Dataset Builder", kClsid,
          {{kAutoCreateSetting, com::Variant(false)}, {"SnapTolerance", com::Variant(0.5)}}) {}

StandardBuilder::StandardBuilder()
    : Builder("Standard Builder", kClsid,
              {{"KeepVertices", com::Variant(true)}, {"InitialLayout", com::Variant("")}}) {}

QueryBuilder::QueryBuilder()
    : Builder("Query Builder", kClsid,
              {{"Query", com::Variant("")}, {"KeepVertices", com::Variant(false)}}) {}

}  // namespace schematic
