// ContentFingerprint: a mark of the project content a dataset stores (its VX_OBJECTS and
// VX_VALUES rows), by which a save finds that another saved the dataset after this project
// read it. Each row's hash is summed, so rows count in any order: what a save writes marks the
// same as the rows read back. A change detector, not a safeguard against a forger.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace gdb {
class Database;
}

namespace schematic {

class ContentFingerprint {
 public:
  void AddObject(int64_t oid, int64_t owner, std::string_view kind, std::string_view name);
  void AddValue(int64_t oid, int64_t seq, std::string_view field, std::string_view part,
                int64_t code, std::span<const uint8_t> value);
  bool operator==(const ContentFingerprint&) const = default;

  // The mark of what the dataset stores now.
  static ContentFingerprint Read(gdb::Database& db, long dataset);
  // The mark of the builder rules and algorithm settings its diagram classes store now.
  static ContentFingerprint ReadSettings(gdb::Database& db, long dataset);

 private:
  uint64_t sum_ = 0;
  uint64_t rows_ = 0;
};

}  // namespace schematic
