/*
 * Keeps the tree of diagram types and their links to element types. A type stores just its parent,
 * so children and descendants are found by scanning the project's list of diagram types, and
 * SetParent must keep the parent chain free of loops for those walks to end. Links to element
 * types are stored on this side; the element type finds its diagram types by asking each one
 * through IsAssociatedWith.
 */
#include "DiagramType.h"

#include "ElementType.h"

namespace schematic {

DiagramType::DiagramType(VxProject* project, std::string name)
    : ObjectTypeBase(project, std::move(name)) {}

DiagramType::~DiagramType() = default;

// Finding this type itself does not count as taken, so a type may be given the name it already
// has.
bool DiagramType::NameTakenInProject(const std::string& name) const {
  DiagramType* named = project_->FindDiagramType(name);
  return named && named != this;
}

bool DiagramType::DescendsFrom(const DiagramType* ancestor) const {
  // The walk starts at this type, so a type descends from itself; callers that want real
  // descendants exclude it.
  for (const DiagramType* d = this; d; d = d->ParentPtr())
    if (d == ancestor) return true;
  return false;
}

HRESULT DiagramType::DescendantTypes(IVxList** descendants) {
  return Member("IVxObjectType.DescendantTypes", [&] {
    com::RequireOut(descendants);
    std::vector<com::ComPtr<IVxDiagramType>> found;
    for (const auto& d : OwningProject().DiagramTypeItems())
      if (d.Get() != this && d->DescendsFrom(this)) found.emplace_back(d.Get());
    // The list is made as a diagram type set and then handed out through its base interface.
    IVxDiagramTypeSet* set = nullptr;
    HandOutList<VxDiagramTypeSet>(found, &set);
    *descendants = set;
  });
}

HRESULT DiagramType::Delete(VARIANT_BOOL recursive) {
  return Member("IVxObjectType.Delete", [&] {
    VxProject& project = OwningProject();
    // Keeps this object alive to the end of the call, since the project lets go of it below.
    com::ComPtr<DiagramType> self(this);
    // Collected before anything is deleted, because a recursive delete changes the project list
    // being scanned.
    std::vector<com::ComPtr<DiagramType>> children;
    for (const auto& d : project.DiagramTypeItems())
      if (d->ParentPtr() == this) children.push_back(d);
    for (auto& child : children) {
      // With A over B over C, deleting B recursively removes C, then B; otherwise C moves up under
      // A. A child that fails to delete stops the call before this type is removed.
      if (recursive != VARIANT_FALSE)
        com::ThrowIfFailed(child->Delete(recursive));
      else
        child->SetParentPtr(parent_.Get());
    }
    project.RemoveDiagramType(*this);
  });
}

HRESULT DiagramType::Parent(IVxDiagramType** parent) {
  return Member("IVxDiagramType.Parent", [&] { return PutObject(parent, parent_); });
}

HRESULT DiagramType::SetParent(IVxDiagramType* parent) {
  return Member("IVxDiagramType.SetParent", [&] {
    if (!parent) {
      parent_ = nullptr;
      return;
    }
    DiagramType& own = OwningProject().OwnDiagramType(parent);
    // Since DescendsFrom counts the type itself, this refuses both the type as its own parent and
    // one of its descendants.
    if (own.DescendsFrom(this)) Refuse(E_INVALIDARG, "A type cannot descend from itself.");
    parent_ = &own;
  });
}

HRESULT DiagramType::Children(IVxDiagramTypeSet** children) {
  return Member("IVxDiagramType.Children", [&] {
    std::vector<com::ComPtr<IVxDiagramType>> found;
    for (const auto& d : OwningProject().DiagramTypeItems())
      if (d->ParentPtr() == this) found.emplace_back(d.Get());
    HandOutList<VxDiagramTypeSet>(found, children);
  });
}

HRESULT DiagramType::AssociatedElementTypes(IVxElementTypeSet** elementTypes) {
  return Member("IVxDiagramType.AssociatedElementTypes", [&] {
    std::vector<com::ComPtr<IVxElementType>> found(associated_.begin(), associated_.end());
    HandOutList<VxElementTypeSet>(found, elementTypes);
  });
}

HRESULT DiagramType::Associate(IVxElementType* elementType) {
  return Member("IVxDiagramType.Associate", [&] {
    ElementType& own = OwningProject().OwnElementType(elementType);
    // Associating the same element type twice leaves one entry.
    if (!IsAssociatedWith(&own)) associated_.emplace_back(&own);
  });
}

HRESULT DiagramType::Dissociate(IVxElementType* elementType) {
  return Member("IVxDiagramType.Dissociate",
                [&] { DropAssociation(&OwningProject().OwnElementType(elementType)); });
}

HRESULT DiagramType::IsAssociated(IVxElementType* elementType, VARIANT_BOOL* associated) {
  return Member("IVxDiagramType.IsAssociated", [&] {
    bool found = false;
    // Compares COM identity, because the caller's pointer may be another interface of the same
    // object.
    for (const auto& e : associated_)
      found = found || com::IsSameObject(static_cast<IVxElementType*>(e.Get()), elementType);
    PutBool(associated, found);
  });
}

bool DiagramType::IsAssociatedWith(const ElementType* elementType) const {
  return std::any_of(associated_.begin(), associated_.end(),
                     [&](const auto& e) { return e.Get() == elementType; });
}

void DiagramType::DropAssociation(const ElementType* elementType) {
  std::erase_if(associated_, [&](const auto& e) { return e.Get() == elementType; });
}

// Gives up the counted references, so a detached type that a caller still holds does not keep its
// parent or element types alive.
void DiagramType::Detach() {
  ObjectTypeBase::Detach();
  parent_ = nullptr;
  associated_.clear();
}

}  // namespace schematic
