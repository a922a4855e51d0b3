// The representation model's own tables in a geodatabase, a file or a server's schema alike: the
// representation classes ("rep_classes": name, feature class, the two field names, the next rule
// id) and their rules ("rep_rules": each rule's stream form). Written through the workspace's
// connection, so they join the open edit operation; where the engines differ the connection's
// dialect says. Throws com::ComError as gdb::Database does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/Unknown.h"

namespace gdb {
class Database;
}

namespace display {

struct RepresentationClassRecord {
  LONG id = 0;
  std::string name;
  std::string featureClass;
  std::string ruleIdField;
  std::string overrideField;
};

class RepresentationStore {
 public:
  explicit RepresentationStore(std::shared_ptr<gdb::Database> db);

  LONG CreateClass(const RepresentationClassRecord& record);
  std::optional<RepresentationClassRecord> FindClass(const std::string& name);
  std::vector<RepresentationClassRecord> ClassesOf(const std::string& featureClass);

  // (rule id, stream form) in id order.
  std::vector<std::pair<LONG, std::vector<uint8_t>>> Rules(LONG classId);
  // Takes the class's next rule id.
  LONG NewRuleId(LONG classId);
  void PutRule(LONG classId, LONG ruleId, const std::vector<uint8_t>& definition);
  void DeleteRule(LONG classId, LONG ruleId);

 private:
  void EnsureTables();

  std::shared_ptr<gdb::Database> db_;
};

}  // namespace display
