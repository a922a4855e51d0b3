// Diagrams and their views, as the project's events carry them. The model's diagrams add
// their other members to these interfaces.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"

struct IVxDiagram : IUnknown {
  COM_INTERFACE_ID("{A0CB34C1-C455-4A41-AB1D-FE99D37E0D64}");
  // mode 1 redraws the whole diagram.
  virtual HRESULT Redraw(LONG mode) = 0;
};

struct IVxDiagramView : IUnknown {
  COM_INTERFACE_ID("{0532E9A5-8A72-40DA-8318-D32E88AE522A}");
  // The key the project gave when it asked for the view's window.
  virtual HRESULT Name(com::Bstr* name) = 0;
};
