// The editing host as the representation model meets it: the application, its editor with
// operations and display, commands, the invalid-area object that redraws a part of a display,
// and the colour and marker choosers.
#pragma once

#include "com/Bstr.h"
#include "com/Unknown.h"
#include "display/ViewInterfaces.h"
#include "win/Rect.h"

struct IEditor;

struct IApplication : IUnknown {
  COM_INTERFACE_ID("{3EB4FC0D-FFD3-4DB5-8EE2-E96B0F99029B}");
  // Null when the application has no editor.
  virtual HRESULT Editor(IEditor** editor) = 0;
};

// The editor: each operation is one undo step of the workspace being edited.
struct IEditor : IUnknown {
  COM_INTERFACE_ID("{F6D09802-3A29-4456-84ED-19F214CAB3D5}");
  virtual HRESULT Parent(IApplication** application) = 0;
  // E_UNEXPECTED while no workspace is edited or an operation is open.
  virtual HRESULT StartOperation() = 0;
  // Ends the open operation under `name` (E_UNEXPECTED when none is open).
  virtual HRESULT StopOperation(const com::Bstr& name) = 0;
  // Takes back what the open operation wrote.
  virtual HRESULT AbortOperation() = 0;
  virtual HRESULT Display(IScreenDisplay** display) = 0;
};

struct ICommand : IUnknown {
  COM_INTERFACE_ID("{36B06538-4437-11D1-B970-080009EE4E51}");
  // The creation notice: the application the command belongs to.
  virtual HRESULT OnCreate(IUnknown* hook) = 0;
  virtual HRESULT OnClick() = 0;
};

// Collects areas of a display and invalidates them at once.
struct IInvalidArea : IUnknown {
  COM_INTERFACE_ID("{A802BA73-D947-11D1-8484-0000F875B9C6}");
  virtual HRESULT Add(IEnvelope* area) = 0;
  virtual HRESULT SetDisplay(IScreenDisplay* display) = 0;
  // Invalidates the union of the areas on the display, for the cache `cacheId` (-2 all).
  virtual HRESULT Invalidate(LONG cacheId) = 0;
};

// The colour chooser: a colour picked below a rectangle of the screen.
struct IColorChooser : IUnknown {
  COM_INTERFACE_ID("{14746473-1534-11D3-9F49-00C04F6BC709}");
  // `chosen` VARIANT_TRUE (-1) with the colour when the user picked one.
  virtual HRESULT ChooseColor(const win::RECT& below, IUnknown* current, LONG owner,
                              IUnknown** color, VARIANT_BOOL* chosen) = 0;
};

struct IColorChooserOptions : IUnknown {
  COM_INTERFACE_ID("{7F579088-5407-42F1-BD80-548E7F3C1E6E}");
  // 0: only colours (no "no colour" choice).
  virtual HRESULT SetOption(LONG option) = 0;
};

// The marker chooser: markers offered, one or more chosen in a modal dialog.
struct IMarkerChooser : IUnknown {
  COM_INTERFACE_ID("{C98E418D-78E7-11D2-87D4-0000F8751720}");
  // Offers a marker (the current one first).
  virtual HRESULT AddMarker(IUnknown* marker) = 0;
  // VARIANT_TRUE when the user confirmed a choice.
  virtual HRESULT DoModal(LONG owner, VARIANT_BOOL* confirmed) = 0;
  // The chosen markers, in the order offered; null past the last.
  virtual HRESULT ChosenMarker(LONG index, IUnknown** marker) = 0;
};
