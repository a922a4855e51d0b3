/*
 * Holds uncounted object pointers as integers in a table keyed by id, where zero means no object;
 * forgetting writes zero, but only while that same object is held.
 */
#include "ObjectCache.h"

#include "SurveyObject.h"

namespace surveycore {

namespace {

uint32_t KeyOf(int32_t id) {
  return static_cast<uint32_t>(id);
}

}  // namespace

SurveyObjectCore* ObjectCache::Find(int32_t id) const {
  return reinterpret_cast<SurveyObjectCore*>(table_.At(KeyOf(id)));
}

void ObjectCache::Put(SurveyObjectCore* object) {
  table_.Set(KeyOf(object->Oid()), reinterpret_cast<uintptr_t>(object));
}

void ObjectCache::Forget(const SurveyObjectCore* object) {
  if (Find(object->Oid()) == object) table_.Set(KeyOf(object->Oid()), 0);
}

}  // namespace surveycore
