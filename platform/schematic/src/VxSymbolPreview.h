// VxSymbolPreview: draws what it is asked to show into the window it is bound to: on each
// painting of that window (its WM_PAINT, taken over), the subject's look from the open project:
// an element type's symbol (its own Symbol Name, else its group's) as the library in the
// project's folder keeps it then, else the look its graphic parameters give (PreviewDrawing.h);
// each Show asks the window to paint again. It also keeps
// what it shows last as a text, for tests and headless runs. A handle that names no window is
// kept as the binding, with nothing to draw into.
#pragma once

#include <string>

#include "com/Object.h"
#include "schematic/UserInterfaces.h"
#include "ui/Subclassing.h"

namespace schematic {

class VxSymbolPreview : public com::ComObject<IVxSymbolPreview> {
 public:
  static constexpr GUID kClsid = kClsidVxSymbolPreview;
  static constexpr const char* kProgId = "ovraSchematicUI.VxSymbolPreview.1";

  VxSymbolPreview();
  ~VxSymbolPreview() override;

  HRESULT BindToWindow(LONG hWnd) override;
  HRESULT BoundWindow(LONG* hWnd) override;
  HRESULT ShowElementType(const com::Bstr& elementType) override;
  HRESULT ShowPropertyLabel(const com::Bstr& elementType, const com::Bstr& property,
                            const com::Bstr& value) override;
  HRESULT ShowFlagModel(const com::Bstr& flagModel) override;
  HRESULT ShowPatternModel(const com::Bstr& patternModel) override;
  HRESULT Shown(com::Bstr* subject) override;

 private:
  enum class Subject { kNone, kElementType, kPropertyLabel, kFlagModel, kPatternModel };

  // Takes the bound window's paintings.
  class PaintHook : public ui::ISubclass {
   public:
    explicit PaintHook(VxSymbolPreview& preview) : preview_(preview) {}
    int32_t MsgResponse() override { return ui::emrConsume; }
    void SetMsgResponse(int32_t) override {}
    win::LRESULT WindowProc(win::HWND window, win::UINT message, win::WPARAM wParam,
                            win::LPARAM lParam) override;

   private:
    VxSymbolPreview& preview_;
  };

  void Show(Subject subject, std::string name, std::string detail, std::string shown);
  void Paint(win::HWND window);
  void Unhook();

  LONG hWnd_ = 0;
  bool hooked_ = false;
  PaintHook hook_{*this};
  Subject subject_ = Subject::kNone;
  std::string name_;    // the element type, flag model or pattern model
  std::string detail_;  // the property label's caption
  std::string shown_;
};

}  // namespace schematic
