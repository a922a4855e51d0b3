// PlexisUtil: a diagram type's builder rules "_Rules", and the lists of entries the designer
// keeps on diagram types.
#include "EntryList.h"
#include "NamedValueStore.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"

namespace designer::PlexisUtil {

namespace {

LONG CountOf(ICollection* list) {
  LONG count = 0;
  com::ThrowIfFailed(list->Count(&count));
  return count;
}

com::Variant Position(int32_t position) {
  return com::Variant(position);
}

}  // namespace

// Null stands for a missing value as well as one that is not a collection; GetRules answers it by
// storing a new list.
com::ComPtr<ICollection> ReadEntryList(IUnknown* diagramType, const char* name) {
  return Quietly<com::ComPtr<ICollection>>(
      nullptr, [&] { return As<ICollection>(ReadValue(diagramType, name).punkVal.Get()); });
}

void StoreEntryList(IUnknown* diagramType, const char* name, ICollection* list) {
  StoreValue(diagramType, name, ObjectReference(list, VT_DISPATCH));
}

com::ComPtr<ICollection> NewEntryList() {
  com::ComPtr<com::Collection> list;
  com::ThrowIfFailed(com::MakeObject(&list));
  return list;
}

// The target is the position the entry has after the move. A source past the end or a target below
// 1 changes nothing; otherwise a source below 1 is an error.
void MoveEntry(ICollection* list, int16_t source, int16_t target) {
  const LONG count = CountOf(list);
  if (source > count || target < 1) return;
  if (source < 1) throw com::VbError(com::kVbInvalidProcedureCall);
  com::Variant entry;
  com::ThrowIfFailed(list->Item(Position(source), &entry));
  com::ThrowIfFailed(list->Remove(Position(source)));
  // The list is one shorter now. Moving entry 1 of 4 to 3 inserts it before the third of the
  // remaining three, so it ends up third; target 4 exceeds 3 and appends.
  if (target > count - 1) {
    com::ThrowIfFailed(list->Add(entry, {}, {}, {}));
  } else {
    com::ThrowIfFailed(list->Add(entry, {}, Position(target), {}));
  }
}

// Stores a new list at once when there is none. AddRule and RemoveRule change the returned list
// without storing it again, so it must be the one the diagram type refers to.
com::ComPtr<ICollection> GetRules(IUnknown* diagramType) {
  if (!diagramType) return nullptr;
  if (auto rules = ReadEntryList(diagramType, kRules)) return rules;
  auto rules = NewEntryList();
  StoreEntryList(diagramType, kRules, rules.Get());
  return rules;
}

com::ComPtr<BuilderRuleProxy> AddRule(IUnknown* diagramType, int16_t position) {
  if (!diagramType) return nullptr;
  auto rules = GetRules(diagramType);
  com::ComPtr<BuilderRuleProxy> rule;
  com::ThrowIfFailed(com::MakeObject(&rule));
  // The new rule goes after the given position: with 5 rules, position 2 makes it the third, and 5
  // or more appends. In an empty list position 0 appends too, but otherwise it is an error.
  if (position < CountOf(rules.Get())) {
    if (position < 1) throw com::VbError(com::kVbInvalidProcedureCall);
    com::ThrowIfFailed(rules->Add(com::Variant(rule), {}, {}, Position(position)));
  } else {
    com::ThrowIfFailed(rules->Add(com::Variant(rule), {}, {}, {}));
  }
  return rule;
}

void RemoveRule(IUnknown* diagramType, int16_t index) {
  if (!diagramType) return;
  auto rules = GetRules(diagramType);
  // An index past the end is ignored, whereas one below 1 raises an error, even for an empty list.
  if (index > CountOf(rules.Get())) return;
  if (index < 1) throw com::VbError(com::kVbInvalidProcedureCall);
  com::ThrowIfFailed(rules->Remove(Position(index)));
}

void MoveRule(IUnknown* diagramType, int16_t source, int16_t target) {
  if (!diagramType) return;
  MoveEntry(GetRules(diagramType).Get(), source, target);
}

}  // namespace designer::PlexisUtil
