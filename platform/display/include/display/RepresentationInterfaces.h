// Representations of features: the representation class kept on a feature class of a
// geodatabase, its rules, the representation of each feature with its overrides and free
// graphics, and the workspace extension that finds the classes of a feature class.
#pragma once

#include <vector>

#include "com/ComPtr.h"
#include "display/RepresentationRuleInterfaces.h"
#include "gdb/RowInterfaces.h"

struct IRepresentationClass;

// The rules of a representation class, by id (ids start at 1 and are not used again).
struct IRepresentationRules : IUnknown {
  COM_INTERFACE_ID("{2C0CD54D-96DC-4D06-B123-ADB21F916523}");
  virtual HRESULT Count(LONG* count) = 0;
  virtual HRESULT Reset() = 0;
  // The next rule in id order; S_FALSE with -1 and null after the last.
  virtual HRESULT Next(LONG* id, IRepresentationRule** rule) = 0;
  // S_FALSE with null for an id the collection does not hold.
  virtual HRESULT Rule(LONG id, IRepresentationRule** rule) = 0;
  virtual HRESULT Exists(LONG id, VARIANT_BOOL* exists) = 0;
  // Stores a rule under a new id. The rule keeps its state as added: a later change is stored
  // by Update.
  virtual HRESULT Add(IRepresentationRule* rule, LONG* id) = 0;
  // Stores the rule held under `id` again, as it is now.
  virtual HRESULT Update(LONG id) = 0;
  virtual HRESULT Remove(LONG id) = 0;
};

// The graphic elements of a free representation: geometries, each drawn by a rule of its own.
struct IFreeGraphics : IUnknown {
  COM_INTERFACE_ID("{11D8E108-A43E-4DAC-BE90-9588C5E0268B}");
  // Adds an element; its id is the next number from 1.
  virtual HRESULT Add(IGeometry* geometry, IRepresentationRule* rule, LONG* id) = 0;
  // The walk over (id, geometry), in id order: S_FALSE with nothing set after the last.
  virtual HRESULT Reset() = 0;
  virtual HRESULT NextGraphic(LONG* id, IGeometry** geometry) = 0;
  // The walk over (geometry, rule), in the same order.
  virtual HRESULT ResetRules() = 0;
  virtual HRESULT NextRule(IGeometry** geometry, IRepresentationRule** rule) = 0;
};

// What a representation hands the drawing of its geometry to before the extent is taken.
struct IRepresentationDrawingContext : IUnknown {
  COM_INTERFACE_ID("{37042E89-68C9-4927-A77F-3EF800FE1AD0}");
  // Takes the geometry about to be drawn (flags 0): the rule's global effects are applied to
  // it in place where they keep its type.
  virtual HRESULT TakeGeometry(IGeometry* geometry, LONG flags) = 0;
};

// The representation of one feature in a representation class.
struct IRepresentation : IUnknown {
  COM_INTERFACE_ID("{4F2C0ACE-D471-4662-B3A8-F8088256BF11}");
  virtual HRESULT RepresentationClass(IRepresentationClass** repClass) = 0;
  // -1: a free representation (drawn by its free graphics).
  virtual HRESULT RuleID(LONG* id) = 0;
  virtual HRESULT SetRuleID(LONG id) = 0;
  virtual HRESULT HasShapeOverride(VARIANT_BOOL* has) = 0;
  // The geometry drawn in place of the feature's shape; null removes it.
  virtual HRESULT SetShapeOverride(IGeometry* shape) = 0;
  virtual HRESULT RemoveShapeOverride() = 0;
  virtual HRESULT FreeGraphics(IFreeGraphics** graphics) = 0;
  virtual HRESULT SetFreeGraphics(IFreeGraphics* graphics) = 0;
  virtual HRESULT Feature(IFeature** feature) = 0;
  virtual HRESULT DrawingContext(IRepresentationDrawingContext** context) = 0;
  // Writes the representation's state into its feature's fields (stored by the feature's
  // Store).
  virtual HRESULT UpdateFinish() = 0;
  // The value of an attribute of an owner of its rule: the override, else the owner's value.
  virtual HRESULT Value(IGraphicAttributes* owner, LONG attributeId, com::Variant* value) = 0;
  // Overrides the value for this representation; E_INVALIDARG when the owner is no part of its
  // rule, DISP_E_TYPEMISMATCH when the value does not suit the attribute.
  virtual HRESULT SetValue(IGraphicAttributes* owner, LONG attributeId,
                           const com::Variant& value) = 0;
};

// The overrides of a representation, attribute by attribute.
struct IRepresentationOverrides : IUnknown {
  COM_INTERFACE_ID("{60F814EF-730E-42A2-B043-BF28097A16D6}");
  // S_OK with the id of the class whose override field holds it; S_FALSE when not overridden.
  virtual HRESULT OverrideSource(IGraphicAttributes* owner, LONG attributeId, LONG* source) = 0;
  virtual HRESULT RemoveOverride(IGraphicAttributes* owner, LONG attributeId) = 0;
};

// The geometry a representation draws: its shape override, else the feature's shape.
struct IRepresentationGeometry : IUnknown {
  COM_INTERFACE_ID("{2AF790AD-4539-43C8-870E-FA75A50B9988}");
  virtual HRESULT DrawnGeometry(LONG part, LONG reserved, double tolerance, LONG flags,
                                IGeometry** geometry) = 0;
};

// Representations, walked in the order added.
struct IEnumRepresentation : IUnknown {
  COM_INTERFACE_ID("{C5BADFEE-39B9-437B-9208-A817EC3591E1}");
  virtual HRESULT Reset() = 0;
  // S_OK with the next, S_FALSE with null after the last.
  virtual HRESULT Next(IRepresentation** representation) = 0;
  virtual HRESULT Count(LONG* count) = 0;
  virtual HRESULT Add(IRepresentation* representation) = 0;
};

// A representation class: its rules, the attributes of the class, and the two fields it adds
// to its feature class (IRepresentationClassFields).
struct IRepresentationClass : IUnknown {
  COM_INTERFACE_ID("{032DD130-405A-4FA3-B542-B8243EE6E65C}");
  // The identifier of the class in its workspace (from 1).
  virtual HRESULT ID(LONG* id) = 0;
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT FeatureClass(IFeatureClass** featureClass) = 0;
  // Attributes of the class itself (they answer IGraphicAttributeMappings too).
  virtual HRESULT ClassAttributes(IGraphicAttributes** attributes) = 0;
  virtual HRESULT Rules(IRepresentationRules** rules) = 0;
  // The representation of a feature of the feature class.
  virtual HRESULT Representation(IFeature* feature, IRepresentation** representation) = 0;
};

// The fields a representation class adds to its feature class.
struct IRepresentationClassFields : IUnknown {
  COM_INTERFACE_ID("{DDEC16BA-1C6F-46B4-9410-F09E9984B766}");
  virtual HRESULT RuleIDFieldName(com::Bstr* name) = 0;
  virtual HRESULT OverrideFieldName(com::Bstr* name) = 0;
};

// The workspace extension (class {FD05270A-...}) keeping the representation classes of a
// geodatabase.
struct IRepresentationWorkspaceExtension : IUnknown {
  COM_INTERFACE_ID("{8B22787F-F0D2-4390-99D2-2D971861025B}");
  // A new class on a feature class: adds "<name>_RULEID" and "<name>_OVERRIDE" to it.
  // gdb::kNameExists for a taken name.
  virtual HRESULT CreateRepresentationClass(IFeatureClass* featureClass, const com::Bstr& name,
                                            IRepresentationClass** repClass) = 0;
  // S_FALSE with null for a name not in use.
  virtual HRESULT OpenRepresentationClass(const com::Bstr& name,
                                          IRepresentationClass** repClass) = 0;
  // The classes of a feature class, in creation order.
  virtual HRESULT FeatureClassRepresentations(
      IFeatureClass* featureClass, std::vector<com::ComPtr<IRepresentationClass>>* classes) = 0;
};
