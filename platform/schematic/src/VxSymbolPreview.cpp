#include "VxSymbolPreview.h"

#include <exception>

#include "LibraryStyleFile.h"
#include "Member.h"
#include "PreviewDrawing.h"
#include "ProjectRegistry.h"
#include "VxProject.h"
#include "com/ComError.h"
#include "schematic/LibraryFolder.h"
#include "schematic/TypeInterfaces.h"
#include "ui/Painting.h"

namespace schematic {
namespace {

// The element type's Symbol Name, else its group's; "" when neither names one.
std::string SymbolNameOf(IVxElementType* type) {
  com::ComPtr<IVxElementType> group;
  type->Group(group.ReleaseAndGetAddressOf());
  for (IVxElementType* named : {type, group.Get()}) {
    com::ComPtr<IEffectOwner> owner;
    if (named) com::QueryTo(named, &owner);
    const std::optional<com::Variant> value = EffectOf(owner.Get(), kEffectSymbolName);
    if (value && !IsBlankSymbolName(com::ToText(*value))) return com::ToText(*value);
  }
  return {};
}

// The drawing the project's library keeps for the element type's symbol; null without one (no
// symbol named, a project without a library folder, a name the library does not keep, a library
// that cannot be read: the preview then draws the type's shape).
com::ComPtr<ISymbol> LibraryDrawingOf(VxProject& project, IVxElementType* type) {
  const std::string symbol = SymbolNameOf(type);
  com::Bstr path;
  project.Path(&path);
  const std::optional<std::string> folder = LibraryFolderOf(path.str());
  if (symbol.empty() || !folder) return nullptr;
  try {
    const com::ComPtr<StyleGalleryItem> item = LibraryStyleFile(*folder).Find(symbol);
    com::ComPtr<IUnknown> drawing;
    if (item && SUCCEEDED(item->Item(drawing.ReleaseAndGetAddressOf())))
      return drawing.As<ISymbol>();
  } catch (const std::exception&) {
    // Painting goes on: the browser and the editor say what is wrong with the file.
  }
  return nullptr;
}

// What the preview draws of a subject of the open project.
struct PreviewSubject {
  com::ComPtr<IEffectOwner> owner;  // of its graphic parameters; null when the project lacks it
  LONG kind = 0;                    // its element kind, 0 for a model
  com::ComPtr<ISymbol> drawing;     // its library symbol's drawing, for an element type
};

// The open project's object of that kind and name.
PreviewSubject SubjectOf(bool elementType, bool flagModel, const std::string& name) {
  PreviewSubject subject;
  VxProject* project = ProjectRegistry::OpenProject();
  if (!project) return subject;
  if (elementType) {
    com::ComPtr<IVxElementType> type;
    if (SUCCEEDED(project->GetElementType(com::Bstr(name), type.ReleaseAndGetAddressOf())) &&
        type) {
      type->Kind(&subject.kind);
      com::QueryTo(type.Get(), &subject.owner);
      subject.drawing = LibraryDrawingOf(*project, type.Get());
    }
  } else if (flagModel) {
    com::ComPtr<IVxFlagModel> model;
    if (SUCCEEDED(project->GetFlagModel(com::Bstr(name), model.ReleaseAndGetAddressOf())) && model)
      com::QueryTo(model.Get(), &subject.owner);
  } else {
    com::ComPtr<IVxPatternModel> model;
    if (SUCCEEDED(project->GetPatternModel(com::Bstr(name), model.ReleaseAndGetAddressOf())) &&
        model)
      com::QueryTo(model.Get(), &subject.owner);
  }
  return subject;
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
    const bool elementType =
        subject_ == Subject::kElementType || subject_ == Subject::kPropertyLabel;
    const PreviewSubject subject = SubjectOf(elementType, subject_ == Subject::kFlagModel, name_);
    DrawPreview(dc, client, subject.owner.Get(), subject.kind, detail_, subject.drawing.Get());
  }
  ui::EndPaint(window, &paint);
}

win::LRESULT VxSymbolPreview::PaintHook::WindowProc(win::HWND window, win::UINT message,
                                                    win::WPARAM, win::LPARAM) {
  if (message == win::WM_PAINT) preview_.Paint(window);
  return 0;
}

}  // namespace schematic
