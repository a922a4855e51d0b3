/*
 * Records which element types a project had at one moment, and which of them a diagram type was
 * associated with, so that later ones can be told apart. Initialize takes the snapshot; the
 * queries and NewElementTypes compare against it by name, ignoring case. Each recorded set is
 * paired with a list of names in the same order, and the two must change together.
 */
#include "foundation/PreExistingElementTypes.h"

#include <algorithm>

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "schematic/Classes.h"
#include "win/Text.h"

namespace designer {

namespace {

com::ComPtr<IVxElementTypeSet> NewSet() {
  com::ComPtr<IVxElementTypeSet> set;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxElementTypeSet, &set));
  return set;
}

std::vector<com::ComPtr<IVxElementType>> ElementTypesOf(IVxElementTypeSet* set) {
  std::vector<com::ComPtr<IVxElementType>> items;
  LONG count = 0;
  com::ThrowIfFailed(set->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxElementType> item;
    com::ThrowIfFailed(set->Item(i, item.ReleaseAndGetAddressOf()));
    items.push_back(item);
  }
  return items;
}

std::string ElementTypeName(IVxElementType* elementType) {
  com::Bstr name;
  com::ThrowIfFailed(elementType->Name(&name));
  return name.str();
}

// An empty name is never held, so an element type without a name counts as new and not as
// pre-existing.
bool HoldsName(const std::vector<std::string>& names, const std::string& name) {
  if (name.empty()) return false;
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& held) { return win::EqualsNoCase(held, name); });
}

// Removes the 1-based position from the set and, when the set took it, from its names.
void RemoveAt(IVxElementTypeSet* set, std::vector<std::string>& names, int32_t index) {
  // The names follow only a successful removal, which keeps position i of the set at names[i - 1]:
  // removing 3 erases names[2].
  if (set && SUCCEEDED(set->Remove(index)) && index >= 1 &&
      static_cast<size_t>(index) <= names.size())
    names.erase(names.begin() + (index - 1));
}

std::vector<com::ComPtr<IVxElementType>> ProjectElementTypes(IVxProject* project) {
  com::ComPtr<IVxElementTypeSet> all;
  com::ThrowIfFailed(project->ElementTypes(all.ReleaseAndGetAddressOf()));
  return ElementTypesOf(all.Get());
}

}  // namespace

// Everything is built in locals and moved into the members last, so a failure part way leaves the
// earlier snapshot whole. Without a diagram type the associated set is null and its names are
// empty.
PreExistingElementTypes& PreExistingElementTypes::Initialize(
    com::ComPtr<IVxProject> project, com::ComPtr<IVxDiagramType> diagramType) {
  if (!project) throw com::VbError(com::kVbObjectNotSet);
  const auto elementTypes = ProjectElementTypes(project.Get());
  auto recorded = NewSet();
  std::vector<std::string> recordedNames, associatedNames;
  for (const auto& elementType : elementTypes) {
    com::ThrowIfFailed(recorded->Add(elementType.Get()));
    recordedNames.push_back(ElementTypeName(elementType.Get()));
  }
  com::ComPtr<IVxElementTypeSet> associated;
  if (diagramType) {
    associated = NewSet();
    for (size_t i = 0; i < elementTypes.size(); ++i) {
      VARIANT_BOOL isAssociated = VARIANT_FALSE;
      com::ThrowIfFailed(diagramType->IsAssociated(elementTypes[i].Get(), &isAssociated));
      if (isAssociated == VARIANT_FALSE) continue;
      com::ThrowIfFailed(associated->Add(elementTypes[i].Get()));
      // recordedNames[i] belongs to elementTypes[i], since the first loop pushed the names in that
      // order; this saves asking for the name again.
      associatedNames.push_back(recordedNames[i]);
    }
  }
  project_ = std::move(project);
  recorded_ = std::move(recorded);
  associated_ = std::move(associated);
  recordedNames_ = std::move(recordedNames);
  associatedNames_ = std::move(associatedNames);
  return *this;
}

void PreExistingElementTypes::Remove(int32_t index) {
  // Each set on its own: a position beyond the associated set still leaves the recorded one.
  RemoveAt(recorded_.Get(), recordedNames_, index);
  RemoveAt(associated_.Get(), associatedNames_, index);
  // RemoveAt passes over the sets' failures, so the error information they may leave is cleared.
  SetErrorInfo(0, nullptr);
}

std::vector<com::ComPtr<IVxElementType>> PreExistingElementTypes::NewEnum() const {
  if (!recorded_) return {};
  return ElementTypesOf(recorded_.Get());
}

// Reads the project's element types afresh and keeps those whose name the snapshot lacks. Without
// a project the result is null; with nothing new it is an empty set.
com::ComPtr<IVxElementTypeSet> PreExistingElementTypes::NewElementTypes(bool sorted) const {
  if (!project_) return nullptr;
  std::vector<com::ComPtr<IVxElementType>> created;
  for (const auto& elementType : ProjectElementTypes(project_.Get())) {
    if (!HoldsName(recordedNames_, ElementTypeName(elementType.Get())))
      created.push_back(elementType);
  }
  auto result = NewSet();
  if (!sorted) {
    for (const auto& elementType : created) com::ThrowIfFailed(result->Add(elementType.Get()));
    return result;
  }
  std::vector<std::string> names;
  for (const auto& elementType : created) names.push_back(ElementTypeName(elementType.Get()));
  // Only the names are sorted, and each type is then fetched back from the project by name; one
  // that comes back null is left out.
  std::stable_sort(names.begin(), names.end(), win::LessNoCase{});
  for (const auto& name : names) {
    com::ComPtr<IVxElementType> found;
    com::ThrowIfFailed(project_->GetElementType(name, found.ReleaseAndGetAddressOf()));
    if (found) com::ThrowIfFailed(result->Add(found.Get()));
  }
  return result;
}

bool PreExistingElementTypes::WasElementTypeAssociated(IVxElementType* elementType) const {
  return elementType && HoldsName(associatedNames_, ElementTypeName(elementType));
}

bool PreExistingElementTypes::WasElementTypeNameAssociated(const std::string& name) const {
  return HoldsName(associatedNames_, name);
}

bool PreExistingElementTypes::WasPreExistingElementType(IVxElementType* elementType) const {
  return elementType && HoldsName(recordedNames_, ElementTypeName(elementType));
}

bool PreExistingElementTypes::WasPreExistingElementTypeName(const std::string& name) const {
  return HoldsName(recordedNames_, name);
}

}  // namespace designer
