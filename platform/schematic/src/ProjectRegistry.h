// ProjectRegistry: the process-wide record of live projects and of the
// project open for each dataset, which the converter consults.
//
// The application creates its one project object and connects its events
// before asking the converter; the converter installs the dataset's content
// into that idle object, so the events reach the application. A dataset whose
// project is open gives that same object back.
#pragma once

#include <string>

namespace schematic {

class VxProject;

struct ProjectRegistry {
  static void Created(VxProject* project);
  static void Destroyed(VxProject* project);
  // The most recently created live project that is not open, or null.
  static VxProject* IdleProject();
  // The most recently created live project that is open, or null: the
  // application's project, which commands act on.
  static VxProject* OpenProject();

  static VxProject* OpenProjectOf(const std::string& datasetKey);
  static void SetOpen(const std::string& datasetKey, VxProject* project);
  // Forgets the entry when it still names `project`.
  static void ClearOpen(const std::string& datasetKey, VxProject* project);
};

}  // namespace schematic
