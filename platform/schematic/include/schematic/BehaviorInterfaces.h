// Behaviours of the project, commands and the editor tool.
//
// A behaviour ties an event of an object type to a command. Commands are
// named texts with a parameter text, both kept verbatim (any letter case, no
// syntax check); the model never runs, loads or calls what a command names.
#pragma once

#include "com/Bstr.h"
#include "schematic/Lists.h"

struct IVxDiagramView;

struct IVxCommand : IUnknown {
  COM_INTERFACE_ID("{D2E5B830-4A6C-4F1D-8B27-93C0E1F5A611}");
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT SetName(const com::Bstr& name) = 0;
  virtual HRESULT Parameter(com::Bstr* parameter) = 0;
  virtual HRESULT SetParameter(const com::Bstr& parameter) = 0;
  virtual HRESULT StatusText(com::Bstr* text) = 0;
  virtual HRESULT ToolTip(com::Bstr* text) = 0;
  // The main window's commands answer for the project's active view; others are disabled.
  virtual HRESULT Enabled(VARIANT_BOOL* enabled) = 0;
  virtual HRESULT Checked(VARIANT_BOOL* checked) = 0;
  // Recorded always; acts only for "CommandOpenDiagramForm" and the commands of the active view.
  virtual HRESULT Execute() = 0;
};

// "Parameter" of a command, reached by member name.
struct IParameterMember : IUnknown {
  COM_INTERFACE_ID("{D2E5B831-4A6C-4F1D-8B27-93C0E1F5A611}");
  virtual HRESULT Parameter(com::Bstr* parameter) = 0;
};

struct IVxBehavior : IUnknown {
  COM_INTERFACE_ID("{D2E5B832-4A6C-4F1D-8B27-93C0E1F5A611}");
  virtual HRESULT EventName(com::Bstr* name) = 0;
  virtual HRESULT SetEventName(const com::Bstr& name) = 0;
  // 0 element, 1 diagram, 2 legend group, 3 view, 4 legend property,
  // 5 legend property filter, 6 undefined; other numbers are refused.
  virtual HRESULT MetaType(LONG* metaType) = 0;
  virtual HRESULT SetMetaType(LONG metaType) = 0;
  virtual HRESULT ObjectTypeName(com::Bstr* name) = 0;
  virtual HRESULT SetObjectTypeName(const com::Bstr& name) = 0;
  // The same live command until a put replaces it; null (S_FALSE) for none.
  virtual HRESULT Command(IVxCommand** command) = 0;
  // Takes a VxCommand object: a new one, its own, or another behaviour's, which the two then
  // share; null removes the command.
  virtual HRESULT SetCommand(IVxCommand* command) = 0;
  virtual HRESULT Delete() = 0;
};

SCHEMATIC_OBJECT_LIST(IVxObjectList, IUnknown, "{D2E5B833-4A6C-4F1D-8B27-93C0E1F5A611}");

// An editing tool of the diagram views, handed the view it works on.
struct IVxEditorTool : IUnknown {
  COM_INTERFACE_ID("{D2E5B835-4A6C-4F1D-8B27-93C0E1F5A611}");
  virtual HRESULT SetDiagramView(IVxDiagramView* view) = 0;
  // The view last handed, null (S_FALSE) before.
  virtual HRESULT DiagramView(IVxDiagramView** view) = 0;
};
