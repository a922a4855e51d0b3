// Hears a symbol editor's events in order, from its making to its end.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "com/ConnectionPoint.h"
#include "com/Object.h"
#include "schematic/UserInterfaces.h"

namespace schematic::testing {

class EditorEvents {
 public:
  // If the editor offers no such connection point, point_ stays empty and nothing is heard; no
  // error is reported.
  explicit EditorEvents(IVxSymbolEditor* editor) {
    com::MakeObject(&sink_);
    com::ComPtr<IVxSymbolEditor>(editor).As<IConnectionPointContainer>()->FindConnectionPoint(
        IVxSymbolEditorEvents::kIid, point_.ReleaseAndGetAddressOf());
    if (point_) point_->Advise(static_cast<IVxSymbolEditorEvents*>(sink_.Get()), &cookie_);
  }
  // Needs the cookie from Advise, so the editor's connection point is held until here.
  ~EditorEvents() {
    if (point_) point_->Unadvise(cookie_);
  }
  // A copy would share the cookie and unadvise the same connection twice.
  EditorEvents(const EditorEvents&) = delete;
  EditorEvents& operator=(const EditorEvents&) = delete;

  // "open", "save <symbol>" and "close", as heard.
  const std::vector<std::string>& Heard() const { return sink_->heard; }

 private:
  class Sink : public com::ComObject<IVxSymbolEditorEvents> {
   public:
    HRESULT OnOpenEditor() override { return Hear("open"); }
    HRESULT OnCloseEditor() override { return Hear("close"); }
    HRESULT OnSaveSymbol(const com::Bstr& symbol) override { return Hear("save " + symbol.str()); }
    std::vector<std::string> heard;

   private:
    // Returns S_OK every time, so listening never makes an event fail.
    HRESULT Hear(std::string what) {
      heard.push_back(std::move(what));
      return S_OK;
    }
  };

  // Heard() hands out a reference into this sink, so don't keep it longer than this object.
  com::ComPtr<Sink> sink_;
  com::ComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

}  // namespace schematic::testing
