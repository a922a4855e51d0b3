// Builders and builder rule types of the schematic model.
//
// A builder generates the diagrams of a diagram type from its settings; rule
// types refine what it builds. Both are classes registered in their component
// categories (schematic/Components.h). Builders and rules keep their own copy
// of the settings handed to them, so the caller's set is never edited through
// them; the set they hand out is theirs, and property pages edit it in place.
#pragma once

#include "com/ClassIdentifier.h"
#include "com/PropertySet.h"

struct IVxBuilder : IUnknown {
  COM_INTERFACE_ID("{B7E21A40-6F3C-4D85-9A1E-2C4B7D9E0F11}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Its class identifier: the value is the builder's class id text.
  virtual HRESULT ClassID(IClassIdentifier** classId) = 0;
};

// The settings of a builder for one diagram type.
struct IVxDiagramTypeBuilder : IUnknown {
  COM_INTERFACE_ID("{B7E21A41-6F3C-4D85-9A1E-2C4B7D9E0F11}");
  // The builder's settings: its defaults, overlaid with what was set.
  virtual HRESULT PropertySet(IPropertySet** settings) = 0;
  // Copies `settings` over the defaults; null gives the defaults back.
  virtual HRESULT SetPropertySet(IPropertySet* settings) = 0;
  // A new set holding the builder's defaults.
  virtual HRESULT DefaultPropertySet(IPropertySet** settings) = 0;
  // The stored diagram class of the diagram type (IVxValueObject), null when none.
  virtual HRESULT DiagramClass(IUnknown** diagramClass) = 0;
  virtual HRESULT SetDiagramClass(IUnknown* diagramClass) = 0;
};

// What a rule type's applicability test is given: the builder.
struct IVxRuleType : IUnknown {
  COM_INTERFACE_ID("{B7E21A42-6F3C-4D85-9A1E-2C4B7D9E0F11}");
  virtual HRESULT BuilderName(com::Bstr* name) = 0;
};

// Builders that say whether they create element types automatically, by one of
// two interfaces.
struct IVxBuilderKindD : IUnknown {
  COM_INTERFACE_ID("{B7E21A43-6F3C-4D85-9A1E-2C4B7D9E0F11}");
  virtual HRESULT CreatesElementTypes(VARIANT_BOOL* creates) = 0;
};

struct IVxBuilderOptions : IUnknown {
  COM_INTERFACE_ID("{B7E21A44-6F3C-4D85-9A1E-2C4B7D9E0F11}");
  virtual HRESULT CreatesElementTypes(VARIANT_BOOL* creates) = 0;
};

// Marks the builders of non-spatial data.
struct IVxBuilderKindC : IUnknown {
  COM_INTERFACE_ID("{B7E21A45-6F3C-4D85-9A1E-2C4B7D9E0F11}");
};

struct IVxBuilderRule : IUnknown {
  COM_INTERFACE_ID("{B7E21A46-6F3C-4D85-9A1E-2C4B7D9E0F11}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Follows the settings.
  virtual HRESULT Description(com::Bstr* description) = 0;
  // The diagram class last applied, null before.
  virtual HRESULT DiagramClass(IUnknown** diagramClass) = 0;
  // The rule's settings: its defaults, overlaid with what was applied.
  virtual HRESULT PropertySet(IPropertySet** settings) = 0;
  // Binds the rule to a stored diagram class (IVxValueObject, or null) and
  // copies `settings` over its defaults.
  virtual HRESULT ApplyPropertySet(IUnknown* diagramClass, IPropertySet* settings) = 0;
};

// Rule types that apply to some builders only.
struct IVxRuleApplicability : IUnknown {
  COM_INTERFACE_ID("{B7E21A47-6F3C-4D85-9A1E-2C4B7D9E0F11}");
  virtual HRESULT Applies(IVxRuleType* builder, VARIANT_BOOL* applies) = 0;
};
