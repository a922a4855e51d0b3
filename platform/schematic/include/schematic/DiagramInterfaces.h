// Diagrams of the project and their views.
//
// A diagram is kept in the project's dataset; opening it gives an IVxDiagram
// with one view, and further views may be opened on it. Changes made between
// BeginOperation and EndOperation (a layout run) form one step that Undo and
// Redo take back and bring again.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "schematic/Lists.h"

struct IVxDiagram;

// A corner of a view's visible extent, in the diagram's coordinates.
struct IVxPoint : IUnknown {
  COM_INTERFACE_ID("{A0CB34C3-C455-4A41-AB1D-FE99D37E0D64}");
  virtual HRESULT X(double* x) = 0;
  virtual HRESULT Y(double* y) = 0;
};

// The view's state flag: whether it shows its legend.
struct IVxViewState : IUnknown {
  COM_INTERFACE_ID("{A0CB34C4-C455-4A41-AB1D-FE99D37E0D64}");
  virtual HRESULT Flag(VARIANT_BOOL* flag) = 0;
  virtual HRESULT SetFlag(VARIANT_BOOL flag) = 0;
};

struct IVxDiagramView : IUnknown {
  COM_INTERFACE_ID("{0532E9A5-8A72-40DA-8318-D32E88AE522A}");
  // The key the project gave when it asked for the view's window.
  virtual HRESULT Name(com::Bstr* name) = 0;
  // Null (S_FALSE) once the view is closed.
  virtual HRESULT Diagram(IVxDiagram** diagram) = 0;
  virtual HRESULT State(IVxViewState** state) = 0;
  // The top-left and bottom-right corners of what the view shows.
  virtual HRESULT VisibleExtent(IVxPoint** first, IVxPoint** second) = 0;
  // The caption of the view's window.
  virtual HRESULT Caption(com::Bstr* caption) = 0;
  // The cursor mode the view commands set ("Select" at first).
  virtual HRESULT Mode(com::Bstr* mode) = 0;
  // Raises OnViewClosing, then OnViewClosed; closing a closed view does nothing.
  virtual HRESULT Close() = 0;
  virtual HRESULT Redraw(LONG mode) = 0;
  virtual HRESULT RedrawCount(LONG* count) = 0;
};

SCHEMATIC_OBJECT_LIST(IVxDiagramViewList, IVxDiagramView, "{A0CB34C5-C455-4A41-AB1D-FE99D37E0D64}");

struct IVxDiagram : IUnknown {
  COM_INTERFACE_ID("{A0CB34C1-C455-4A41-AB1D-FE99D37E0D64}");
  // mode 1 redraws the whole diagram.
  virtual HRESULT Redraw(LONG mode) = 0;
  virtual HRESULT RedrawCount(LONG* count) = 0;
  virtual HRESULT Name(com::Bstr* name) = 0;
  virtual HRESULT DiagramTypeName(com::Bstr* name) = 0;
  // The open views, in the order they were opened.
  virtual HRESULT Views(IVxDiagramViewList** views) = 0;
  // Starts an undoable step; inside one already started, changes join that one (false).
  virtual HRESULT BeginOperation(const com::Bstr& name, VARIANT_BOOL* started) = 0;
  virtual HRESULT EndOperation() = 0;
  virtual HRESULT CanUndo(VARIANT_BOOL* can) = 0;
  virtual HRESULT CanRedo(VARIANT_BOOL* can) = 0;
  // Refused (E_UNEXPECTED) when there is nothing to undo or redo, or inside an operation.
  virtual HRESULT Undo() = 0;
  virtual HRESULT Redo() = 0;
  // The name of the layout algorithm that arranged the diagram last ("" for none).
  virtual HRESULT Arrangement(com::Bstr* algorithm) = 0;
};

SCHEMATIC_OBJECT_LIST(IVxDiagramList, IVxDiagram, "{A0CB34C6-C455-4A41-AB1D-FE99D37E0D64}");
