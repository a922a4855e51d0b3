// DiagramType: a diagram type of the project, with the element types associated with it.
#pragma once

#include <vector>

#include "ObjectTypeBase.h"

namespace schematic {

class ElementType;

class DiagramType : public ObjectTypeBase<IVxDiagramType> {
 public:
  DiagramType(VxProject* project, std::string name);
  // Defined in the source file, where ElementType is complete, since destroying the associations
  // releases element types.
  ~DiagramType() override;

  HRESULT DescendantTypes(IVxList** descendants) override;
  HRESULT Delete(VARIANT_BOOL recursive) override;

  HRESULT Parent(IVxDiagramType** parent) override;
  HRESULT SetParent(IVxDiagramType* parent) override;
  HRESULT Children(IVxDiagramTypeSet** children) override;
  HRESULT AssociatedElementTypes(IVxElementTypeSet** elementTypes) override;
  HRESULT Associate(IVxElementType* elementType) override;
  HRESULT Dissociate(IVxElementType* elementType) override;
  HRESULT IsAssociated(IVxElementType* elementType, VARIANT_BOOL* associated) override;

  DiagramType* ParentPtr() const { return parent_.Get(); }
  // Sets the parent without the loop check of SetParent. Delete uses it to move children up to
  // their grandparent, which cannot close a loop.
  void SetParentPtr(DiagramType* parent) { parent_ = parent; }
  bool IsAssociatedWith(const ElementType* elementType) const;
  void DropAssociation(const ElementType* elementType);
  // The caller gets the list itself, so entries added through it skip the duplicate check in
  // Associate.
  std::vector<com::ComPtr<ElementType>>& AssociationItems() { return associated_; }
  // Whether `ancestor` is this type or one of its ancestors.
  bool DescendsFrom(const DiagramType* ancestor) const;
  void Detach() override;

 protected:
  bool NameTakenInProject(const std::string& name) const override;

 private:
  // A counted reference from child to parent, null for a root; parents hold no list of their
  // children.
  com::ComPtr<DiagramType> parent_;
  std::vector<com::ComPtr<ElementType>> associated_;
};

}  // namespace schematic
