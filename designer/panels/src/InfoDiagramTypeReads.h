// How the diagram type panel reads the model: names, counts and class identifier texts, each
// failure raised as the model answered it. Private to the panel's sources.
#pragma once

#include <string>

#include "com/Bstr.h"
#include "com/ClassIdentifier.h"
#include "com/ComError.h"
#include "com/Variant.h"
#include "com/VbError.h"

namespace designer::diagram_type_reads {

// The object, or the error of using nothing (91).
template <class Object>
Object& Required(Object* object) {
  if (!object) throw com::VbError(com::kVbObjectNotSet);
  return *object;
}

// What a member giving a text (`Name`, `Query`, ...) answers.
template <class Object, class Member>
std::string TextOf(Object& object, Member member) {
  com::Bstr text;
  com::ThrowIfFailed((object.*member)(&text));
  return text.str();
}

template <class Object>
std::string NameOf(Object& object) {
  return TextOf(object, &Object::Name);
}

// The count of a model list or collection.
template <class List>
LONG CountOf(List& list) {
  LONG count = 0;
  com::ThrowIfFailed(list.Count(&count));
  return count;
}

// The value of a class identifier as text.
inline std::string ClassIdTextOf(IClassIdentifier& clsid) {
  com::Variant value;
  com::ThrowIfFailed(clsid.Value(&value));
  return com::ToText(value);
}

}  // namespace designer::diagram_type_reads
