// The importers: element types made from the feature classes and tables of a geodatabase.
//
// Each imported element type is associated with the diagram type named and carries the named
// values "_ObjectClassDS" (the project's data source of the class's geodatabase, added as a
// file geodatabase data source when the project has none) and "_ObjectClassID" (the class's
// object class id). A name that an element type holds already gets a number appended.
#pragma once

#include "com/Bstr.h"
#include "com/Guid.h"
#include "com/Types.h"
#include "com/Unknown.h"

struct IVxElementType;

// The feature layer importer: the layers are what the user picks; headless, the scripted answer
// of the outside editor "VxFeatureLayerImporter", whose value holds catalog paths of feature
// classes, one a line. On a display, where no map shows layers to pick, a message box says so
// and nothing is imported.
struct IVxFeatureImporter : IUnknown {
  COM_INTERFACE_ID("{DDF1CD3D-0709-4C72-BC96-CFCA9AC1C27A}");
  // `dataset` is the schematic dataset whose project is open; `imported` is true when at least
  // one element type was made. A cancel makes none.
  virtual HRESULT Import(LONG ownerWindow, IUnknown* dataset, const com::Bstr& diagramTypeName,
                         VARIANT_BOOL* imported) = 0;
};

// The object importer: one feature class or table (the dataset, or its catalog object).
struct IObjectImporter : IUnknown {
  COM_INTERFACE_ID("{0B7E5D21-6A4C-4F38-9E12-3C5D7A9B1E41}");
  // Makes an element type of `kind` from `object`; associated with the diagram type when
  // `associate` is true.
  virtual HRESULT Import(IUnknown* object, IUnknown* dataset, const com::Bstr& diagramTypeName,
                         VARIANT_BOOL associate, LONG kind) = 0;
};

namespace schematic {

inline constexpr CLSID kClsidVxFeatureLayerImporter =
    com::GuidLiteral("{DDF1CD3C-0709-4C72-BC96-CFCA9AC1C27A}");
inline constexpr CLSID kClsidVxObjectImporter =
    com::GuidLiteral("{0B7E5D20-6A4C-4F38-9E12-3C5D7A9B1E41}");

inline constexpr const char* kFeatureLayerImporterEditor = "VxFeatureLayerImporter";

}  // namespace schematic
