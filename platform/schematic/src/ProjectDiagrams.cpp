// VxProject: its diagrams, kept with the content, opened with their views.
#include <algorithm>

#include "Diagram.h"
#include "DiagramType.h"
#include "Member.h"
#include "ObjectList.h"
#include "VxProject.h"
#include "VxValueList.h"
#include "schematic/Errors.h"
#include "win/Text.h"

namespace schematic {
namespace {

// Passed as a template argument below, which needs a named array rather than a literal.
inline constexpr char kDiagramListName[] = "IVxDiagramList";
using DiagramList = ObjectList<IVxDiagramList, IVxDiagram, kDiagramListName>;

}  // namespace

HRESULT VxProject::ActiveDiagramView(IVxDiagramView** view) {
  return Member("IVxProject.ActiveDiagramView",
                [&] { return PutObject(view, static_cast<IVxDiagramView*>(activeView_.Get())); });
}

HRESULT VxProject::OpenDiagrams(IVxDiagramList** diagrams) {
  return Member("IVxProject.OpenDiagrams",
                [&] { HandOutList<DiagramList>(openDiagrams_, diagrams); });
}

// Creating records only a name and a type. No Diagram object, view or event comes of it until
// OpenDiagram is called with that name.
HRESULT VxProject::CreateDiagram(const com::Bstr& name, IVxDiagramType* diagramType) {
  return Member("IVxProjectEdit.CreateDiagram", [&] {
    CheckName(name);
    if (!diagramType) Refuse(E_INVALIDARG, "A diagram needs a diagram type.");
    DiagramType& type = OwnDiagramType(diagramType);
    bool taken = std::any_of(storedDiagrams_.begin(), storedDiagrams_.end(),
                             [&](const auto& d) { return win::EqualsNoCase(d.name, name.str()); });
    if (taken) Refuse(kVxNameRefused, "A diagram named '" + name.str() + "' exists already.");
    // The entry holds a reference to the diagram type, so the type object lives at least as long
    // as the entry.
    storedDiagrams_.push_back({name.str(), com::ComPtr<DiagramType>(&type)});
  });
}

HRESULT VxProject::StoredDiagrams(IVxValueList** names) {
  return Member("IVxProjectEdit.StoredDiagrams", [&] {
    com::RequireOut(names);
    com::ComPtr<VxValueList> list;
    com::ThrowIfFailed(com::MakeObject(&list));
    for (const auto& d : storedDiagrams_) com::ThrowIfFailed(list->Add(com::Variant(d.name)));
    *names = list.Detach();
  });
}

// Finds the stored entry by name, ignoring case, then either brings the open diagram forward or
// makes a new one with its first view. The out pointer is optional and is cleared first, so a
// refused name leaves null in it.
HRESULT VxProject::OpenDiagram(const com::Bstr& name, IVxDiagram** diagram) {
  return Member("IVxProjectEdit.OpenDiagram", [&] {
    if (diagram) *diagram = nullptr;
    auto stored = std::find_if(storedDiagrams_.begin(), storedDiagrams_.end(), [&](const auto& d) {
      return win::EqualsNoCase(d.name, name.str());
    });
    if (stored == storedDiagrams_.end())
      Refuse(E_INVALIDARG, "The project has no diagram named '" + name.str() + "'.");
    // Event handlers run before this call ends and could release the caller's reference, so the
    // project holds one on itself.
    com::ComPtr<VxProject> self(this);
    for (auto& open : openDiagrams_) {
      if (!win::EqualsNoCase(open->NameText(), stored->name)) continue;
      // A diagram that is open already gets no second object, view or opened event. Its first view
      // just becomes the active one.
      if (!open->ViewItems().empty()) activeView_ = open->ViewItems().front();
      if (diagram) PutObject(diagram, open);
      return;
    }
    com::ComPtr<Diagram> made;
    com::ThrowIfFailed(com::MakeObject(&made, this, stored->name, stored->type->NameText()));
    // The diagram joins the open ones before its view is made and the events fire, so a handler
    // that asks for the open diagrams finds it.
    openDiagrams_.push_back(made);
    OpenView(*made);
    Events()->OnDiagramOpened(static_cast<IVxDiagram*>(made.Get()));
    if (diagram) PutObject(diagram, made);
  });
}

DiagramView& VxProject::OpenView(Diagram& diagram) {
  // The counter runs across all diagrams of the project and CloseView does not lower it, so a
  // closed view's key is not given out again.
  std::string key = "View" + std::to_string(++viewsOpened_);
  std::string caption = diagram.NameText();
  // The first view carries the plain name. With one view present on "Plan", the next is captioned
  // "Plan:2".
  if (!diagram.ViewItems().empty()) caption += ":" + std::to_string(diagram.ViewItems().size() + 1);
  com::ComPtr<DiagramView> view;
  com::ThrowIfFailed(com::MakeObject(&view, &diagram, key, caption));
  // The view is registered and made active before the application is asked for a window, so its
  // handler sees the project in its new state.
  diagram.ViewItems().push_back(view);
  activeView_ = view;
  LONG window = 0, extra = 0;
  Events()->OnCreateViewWindow(caption, key, &window, &extra);
  return *view;
}

void VxProject::CloseView(DiagramView& view) {
  // The view's list and activeView_ may hold the only references. This one keeps the view alive
  // through Detach and the closed event.
  com::ComPtr<DiagramView> keep(&view);
  Diagram* diagram = view.DiagramPtr();
  if (!diagram) return;
  // The application's answer is no veto: the view closes either way.
  VARIANT_BOOL answer = VARIANT_FALSE;
  Events()->OnViewClosing(static_cast<IVxDiagramView*>(&view), VARIANT_TRUE, &answer);
  std::erase_if(diagram->ViewItems(), [&](const auto& v) { return v.Get() == &view; });
  view.Detach();
  // A diagram stays open only while it has a view. The extra reference keeps it alive between
  // leaving openDiagrams_ and its Detach.
  if (diagram->ViewItems().empty()) {
    com::ComPtr<Diagram> closing(diagram);
    std::erase_if(openDiagrams_, [&](const auto& d) { return d.Get() == diagram; });
    diagram->Detach();
  }
  if (activeView_.Get() == &view) {
    activeView_ = nullptr;
    // The loop runs on without a break, so the newest view of the most recently opened diagram
    // wins. With A and then B open, B's last view becomes active; with nothing open, the active
    // view stays null.
    for (auto& open : openDiagrams_)
      if (!open->ViewItems().empty()) activeView_ = open->ViewItems().back();
  }
  // Fired last, so handlers see the view gone and the new active view in place.
  Events()->OnViewClosed(static_cast<IVxDiagramView*>(&view), 0, 0);
}

}  // namespace schematic
