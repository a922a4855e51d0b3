// Layout algorithms of the schematic model, and the project's access to them.
//
// Algorithms are classes registered in their component category
// (schematic/Components.h); the project offers one object of each, in
// registration order. An algorithm whose Enabled flag is off cannot execute.
#pragma once

#include "com/ClassIdentifier.h"
#include "schematic/Lists.h"

struct IVxDiagramView;
struct IVxProject;

// Progress of a layout run; the model accepts null.
struct IVxLayoutProgress : IUnknown {
  COM_INTERFACE_ID("{C41F7D20-83A2-4B5E-9D61-5E7A0B2C3D40}");
  virtual HRESULT Step(LONG percent) = 0;
};

struct IVxLayoutAlgorithm : IUnknown {
  COM_INTERFACE_ID("{C41F7D21-83A2-4B5E-9D61-5E7A0B2C3D40}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Its class identifier: the value is the algorithm's class id text.
  virtual HRESULT ClassID(IClassIdentifier** classId) = 0;
  // Whether it can run on `view`; with a null view, whether it can run at all.
  virtual HRESULT CanExecute(IVxDiagramView* view, VARIANT_BOOL* canExecute) = 0;
  virtual HRESULT Enabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT SetEnabled(VARIANT_BOOL enabled) = 0;
  virtual HRESULT SetProject(IVxProject* project) = 0;
  // Arranges the view's diagram; inside an operation of the diagram the change can be undone.
  virtual HRESULT Execute(IVxDiagramView* view, IVxLayoutProgress* progress) = 0;
  // How many times it ran.
  virtual HRESULT RunCount(LONG* runs) = 0;
};

// A named item of a parameter list.
struct IVxNamedItem : IUnknown {
  COM_INTERFACE_ID("{C41F7D22-83A2-4B5E-9D61-5E7A0B2C3D40}");
  virtual HRESULT Name(com::Bstr* name) = 0;
};
SCHEMATIC_OBJECT_LIST(IVxNamedItemList, IVxNamedItem, "{C41F7D23-83A2-4B5E-9D61-5E7A0B2C3D40}");

// The parameters of an algorithm, by name. Names compare ignoring case.
struct IVxAlgorithmParameters : IUnknown {
  COM_INTERFACE_ID("{C41F7D24-83A2-4B5E-9D61-5E7A0B2C3D40}");
  // Null (S_FALSE) when the algorithm has no parameters.
  virtual HRESULT ParameterNames(IVxNamedItemList** names) = 0;
  // An unknown name is refused with E_INVALIDARG.
  virtual HRESULT GetParameter(const com::Bstr& name, com::Variant* value) = 0;
  virtual HRESULT SetParameter(const com::Bstr& name, const com::Variant& value) = 0;
};

SCHEMATIC_OBJECT_LIST(IVxLayoutAlgorithmList, IVxLayoutAlgorithm,
                      "{C41F7D25-83A2-4B5E-9D61-5E7A0B2C3D40}");

// The parameter editor of layout algorithms: modal, answered by the user script.
struct IVxAlgorithmEditor : IUnknown {
  COM_INTERFACE_ID("{C41F7D26-83A2-4B5E-9D61-5E7A0B2C3D40}");
  // True for an algorithm with at least one parameter.
  virtual HRESULT HasEditableParameters(IVxLayoutAlgorithm* algorithm, VARIANT_BOOL* editable) = 0;
  // Edits the parameters in place; a cancelled edit gives them back.
  virtual HRESULT EditParameters(IVxLayoutAlgorithm* algorithm) = 0;
};

// The project's layout algorithms (the project object answers it).
struct IVxProjectLayout : IUnknown {
  COM_INTERFACE_ID("{C41F7D27-83A2-4B5E-9D61-5E7A0B2C3D40}");
  virtual HRESULT LayoutAlgorithms(IVxLayoutAlgorithmList** algorithms) = 0;
  // The algorithm of a class id text (any letter case); null (S_FALSE) when none.
  virtual HRESULT GetLayoutAlgorithm(const com::Bstr& classId, IVxLayoutAlgorithm** algorithm) = 0;
  virtual HRESULT AlgorithmEditor(IVxAlgorithmEditor** editor) = 0;
};
