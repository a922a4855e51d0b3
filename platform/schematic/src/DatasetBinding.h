// DatasetBinding: what ties an open project to the dataset it came from.
// The project saves in place through it; releasing it (when the project
// closes or goes away) lets the converter forget the project.
#pragma once

#include <string>

namespace schematic {

class VxProject;

class DatasetBinding {
 public:
  virtual ~DatasetBinding() = default;
  // Writes the project's content into the dataset; throws com::ComError.
  virtual void Save(VxProject& project) = 0;
  // Opens one transaction for a save and its other writes, refusing when another saved since
  // the project was read; ends it keeping or taking back what it holds.
  virtual void BeginSave() = 0;
  virtual void EndSave(bool keep) = 0;
};

}  // namespace schematic
