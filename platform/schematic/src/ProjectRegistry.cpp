/*
 * Keeps one mutex-guarded table of project pointers it does not own: a list of live projects in
 * creation order and a map from dataset key to open project. A project must be listed by Created
 * and taken out by Destroyed before its memory goes, because the lookups call into the listed
 * objects. IdleProject and OpenProject ask the projects themselves whether they are open, while
 * OpenProjectOf reads the map.
 */
#include "ProjectRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "VxProject.h"

namespace schematic {
namespace {

struct ProjectTable {
  std::mutex mutex;
  std::vector<VxProject*> live;
  std::map<std::string, VxProject*> open;
};

// Never destroyed: a project a program still holds at exit (a window's default instance goes
// after this library's statics) leaves the table as it goes.
ProjectTable& Projects() {
  static ProjectTable* const state = new ProjectTable;
  return *state;
}

}  // namespace

void ProjectRegistry::Created(VxProject* project) {
  ProjectTable& s = Projects();
  std::lock_guard lock(s.mutex);
  s.live.push_back(project);
}

void ProjectRegistry::Destroyed(VxProject* project) {
  ProjectTable& s = Projects();
  std::lock_guard lock(s.mutex);
  std::erase(s.live, project);
  // The map is keyed by dataset, so the project is searched for by value and dropped under each
  // key that names it.
  std::erase_if(s.open, [&](const auto& entry) { return entry.second == project; });
}

VxProject* ProjectRegistry::IdleProject() {
  ProjectTable& s = Projects();
  std::lock_guard lock(s.mutex);
  // Newest first. IsOpenNow runs with the lock held, so it must not call back into the registry:
  // std::mutex is not recursive.
  for (auto it = s.live.rbegin(); it != s.live.rend(); ++it)
    if (!(*it)->IsOpenNow()) return *it;
  return nullptr;
}

VxProject* ProjectRegistry::OpenProject() {
  ProjectTable& s = Projects();
  std::lock_guard lock(s.mutex);
  for (auto it = s.live.rbegin(); it != s.live.rend(); ++it)
    if ((*it)->IsOpenNow()) return *it;
  return nullptr;
}

VxProject* ProjectRegistry::OpenProjectOf(const std::string& datasetKey) {
  ProjectTable& s = Projects();
  std::lock_guard lock(s.mutex);
  auto it = s.open.find(datasetKey);
  return it == s.open.end() ? nullptr : it->second;
}

void ProjectRegistry::SetOpen(const std::string& datasetKey, VxProject* project) {
  ProjectTable& s = Projects();
  std::lock_guard lock(s.mutex);
  s.open[datasetKey] = project;
}

void ProjectRegistry::ClearOpen(const std::string& datasetKey, VxProject* project) {
  ProjectTable& s = Projects();
  std::lock_guard lock(s.mutex);
  // If project B has replaced A under this key, a late call for A finds B here and leaves it.
  auto it = s.open.find(datasetKey);
  if (it != s.open.end() && it->second == project) s.open.erase(it);
}

}  // namespace schematic
