#include "VxSymbolPreview.h"

#include "Member.h"
#include "PreviewDrawing.h"
#include "ProjectRegistry.h"
#include "VxProject.h"
#include "com/ComError.h"
#include "schematic/TypeInterfaces.h"
#include "ui/Painting.h"

namespace schematic {
namespace {

// The open project's object of that kind and name as the owner of its graphic parameters, and
// its element kind (0 for a model).
com::ComPtr<IEffectOwner> SubjectOwner(bool elementType, bool flagModel, const std::string& name,
                                       LONG* kind) {
  *kind = 0;
  VxProject* project = ProjectRegistry::OpenProject();
  com::ComPtr<IEffectOwner> owner;
  if (!project) return owner;
  if (elementType) {
    com::ComPtr<IVxElementType> type;
    if (SUCCEEDED(project->GetElementType(com::Bstr(name), type.ReleaseAndGetAddressOf())) &&
        type) {
      type->Kind(kind);
      com::QueryTo(type.Get(), &owner);
    }
  } else if (flagModel) {
    com::ComPtr<IVxFlagModel> model;
    if (SUCCEEDED(project->GetFlagModel(com::Bstr(name), model.ReleaseAndGetAddressOf())) && model)
      com::QueryTo(model.Get(), &owner);
  } else {
    com::ComPtr<IVxPatternModel> model;
    if (SUCCEEDED(project->GetPatternModel(com::Bstr(name), model.ReleaseAndGetAddressOf())) &&
        model)
      com::QueryTo(model.Get(), &owner);
  }
  return owner;
}

}  // namespace

VxSymbolPreview::VxSymbolPreview() = default;

VxSymbolPreview::~VxSymbolPreview() {
  Unhook();
}

void VxSymbolPreview::Unhook() {
  if (hooked_) ui::DetachMessage(hook_, static_cast<win::HWND>(hWnd_), win::WM_PAINT);
  hooked_ = false;
}

HRESULT VxSymbolPreview::BindToWindow(LONG hWnd) {
  return Member("IVxSymbolPreview.BindToWindow", [&] {
    Unhook();
    hWnd_ = hWnd;
    try {
      ui::AttachMessage(hook_, static_cast<win::HWND>(hWnd_), win::WM_PAINT);
      hooked_ = true;
      ui::InvalidateRect(static_cast<win::HWND>(hWnd_), nullptr, true);
    } catch (const com::ComError&) {
      // No such window: the binding is kept, with nothing to draw into.
    }
  });
}

HRESULT VxSymbolPreview::BoundWindow(LONG* hWnd) {
  return Member("IVxSymbolPreview.BoundWindow", [&] {
    com::RequireOut(hWnd);
    *hWnd = hWnd_;
  });
}

void VxSymbolPreview::Show(Subject subject, std::string name, std::string detail,
                           std::string shown) {
  subject_ = subject;
  name_ = std::move(name);
  detail_ = std::move(detail);
  shown_ = std::move(shown);
  if (hooked_) ui::InvalidateRect(static_cast<win::HWND>(hWnd_), nullptr, true);
}

HRESULT VxSymbolPreview::ShowElementType(const com::Bstr& elementType) {
  return Member("IVxSymbolPreview.ShowElementType", [&] {
    Show(Subject::kElementType, elementType.str(), elementType.str(),
         "ElementType " + elementType.str());
  });
}

HRESULT VxSymbolPreview::ShowPropertyLabel(const com::Bstr& elementType, const com::Bstr& property,
                                           const com::Bstr& value) {
  return Member("IVxSymbolPreview.ShowPropertyLabel", [&] {
    Show(Subject::kPropertyLabel, elementType.str(), property.str() + " = " + value.str(),
         "Property " + elementType.str() + "." + property.str() + "=" + value.str());
  });
}

HRESULT VxSymbolPreview::ShowFlagModel(const com::Bstr& flagModel) {
  return Member("IVxSymbolPreview.ShowFlagModel", [&] {
    Show(Subject::kFlagModel, flagModel.str(), flagModel.str(), "FlagModel " + flagModel.str());
  });
}

HRESULT VxSymbolPreview::ShowPatternModel(const com::Bstr& patternModel) {
  return Member("IVxSymbolPreview.ShowPatternModel", [&] {
    Show(Subject::kPatternModel, patternModel.str(), patternModel.str(),
         "PatternModel " + patternModel.str());
  });
}

HRESULT VxSymbolPreview::Shown(com::Bstr* subject) {
  return Member("IVxSymbolPreview.Shown", [&] { PutText(subject, shown_); });
}

void VxSymbolPreview::Paint(win::HWND window) {
  win::PAINTSTRUCT paint;
  const win::HDC dc = ui::BeginPaint(window, &paint);
  const win::RECT client = ui::GetClientRect(window);
  win::FillRect(dc, client, win::GetSysColorBrush(win::COLOR_WINDOW));
  if (subject_ != Subject::kNone) {
    LONG kind = 0;
    const bool elementType =
        subject_ == Subject::kElementType || subject_ == Subject::kPropertyLabel;
    const com::ComPtr<IEffectOwner> owner =
        SubjectOwner(elementType, subject_ == Subject::kFlagModel, name_, &kind);
    DrawPreview(dc, client, owner.Get(), kind, detail_);
  }
  ui::EndPaint(window, &paint);
}

win::LRESULT VxSymbolPreview::PaintHook::WindowProc(win::HWND window, win::UINT message,
                                                    win::WPARAM, win::LPARAM) {
  if (message == win::WM_PAINT) preview_.Paint(window);
  return 0;
}

}  // namespace schematic
