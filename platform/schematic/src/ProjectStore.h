// ProjectStore: writes a project's content into the rows of a dataset
// (VX_OBJECTS, VX_VALUES) and builds it again from them.
//
// Each object is one row (its kind, name and owning object); each of its
// values is one row of VX_VALUES in order: a field name, a part (a sub-symbol,
// pole or key name where the field has one), a code, and the value encoded by
// ValueCodec. Other objects are named by their names (types, models, data
// sources), so the content reads back into fresh objects.
#pragma once

#include "ContentFingerprint.h"

namespace gdb {
class Database;
}

namespace schematic {

class VxProject;

struct ProjectStore {
  // Separates an element type's name from a property's (or an attribute's) name in one value.
  static constexpr char kNameSeparator = '\x1f';

  // Replaces the dataset's stored content with the project's; gives the mark of what it wrote.
  static ContentFingerprint Save(gdb::Database& db, long dataset, VxProject& project);
  // Fills an empty project with the dataset's stored content, and `read` with the mark of the
  // rows it read; false when the dataset holds none yet.
  static bool Load(gdb::Database& db, long dataset, VxProject& project, ContentFingerprint& read);
};

}  // namespace schematic
