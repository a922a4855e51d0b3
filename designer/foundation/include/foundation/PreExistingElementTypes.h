// PreExistingElementTypes: which element types a project has at one moment and, for a diagram
// type, which of them are associated with it; later, which element types were created since.
// Element types are identified by their names at the time of the snapshot, ignoring letter
// case, so a type deleted and created again under its name counts as pre-existing and one
// renamed since as new (the recorded objects themselves carry the new name).
#pragma once

#include <string>
#include <vector>

#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

class PreExistingElementTypes {
 public:
  // Records the project's element types in its order and, with a diagram type, those
  // associated with it, replacing an earlier recording. Returns the snapshot itself.
  PreExistingElementTypes& Initialize(com::ComPtr<IVxProject> project,
                                      com::ComPtr<IVxDiagramType> diagramType);
  // Removes the element at the 1-based position from the recorded set and the one at the
  // same position from the associated set; failures (no such position) are ignored.
  void Remove(int32_t index);
  // The recorded element types, in order.
  std::vector<com::ComPtr<IVxElementType>> NewEnum() const;

  const com::ComPtr<IVxElementTypeSet>& RecordedElementTypes() const { return recorded_; }
  // Null when no diagram type was given.
  const com::ComPtr<IVxElementTypeSet>& AssociatedElementTypes() const { return associated_; }

  // The project's element types whose names were not recorded: in the project's order, or
  // `sorted` by name ignoring case (equal names keep the project's order). Null before
  // Initialize.
  com::ComPtr<IVxElementTypeSet> NewElementTypes(bool sorted) const;

  bool WasElementTypeAssociated(IVxElementType* elementType) const;
  bool WasElementTypeNameAssociated(const std::string& name) const;
  bool WasPreExistingElementType(IVxElementType* elementType) const;
  bool WasPreExistingElementTypeName(const std::string& name) const;

 private:
  com::ComPtr<IVxProject> project_;
  com::ComPtr<IVxElementTypeSet> recorded_;
  com::ComPtr<IVxElementTypeSet> associated_;
  // The names of the two sets' elements at Initialize, kept in step with Remove.
  std::vector<std::string> recordedNames_;
  std::vector<std::string> associatedNames_;
};

}  // namespace designer
