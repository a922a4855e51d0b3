// DiagramClass: the stored class of a saved diagram type, the value of its
// "_DiagramClass". It keeps the type's builder rule entries and layout
// algorithm settings in the dataset; each change is written at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/Object.h"
#include "schematic/DatasetInterfaces.h"

namespace gdb {
class Database;
}

namespace schematic {

class DiagramClass : public com::ComObject<IVxValueObject, IVxStoredRuleSource, IVxStoredRuleHost,
                                           IVxStoredAlgorithms> {
 public:
  DiagramClass(std::shared_ptr<gdb::Database> db, int64_t id);

  HRESULT Name(com::Bstr* name) override;
  HRESULT Reset() override;
  HRESULT Count(LONG* count) override;
  HRESULT Next(IVxStoredRule** rule) override;
  HRESULT CreateStoredRule(IVxStoredRule** rule) override;
  HRESULT Algorithms(IPropertySet** settings) override;
  HRESULT SetAlgorithms(IPropertySet* settings) override;

  int64_t Id() const { return id_; }

 private:
  void TakeSnapshot();

  std::shared_ptr<gdb::Database> db_;
  int64_t id_;
  std::vector<int64_t> snapshot_;
  size_t next_ = 0;
};

class StoredRule : public com::ComObject<IVxStoredRule> {
 public:
  StoredRule(std::shared_ptr<gdb::Database> db, int64_t id) : db_(std::move(db)), id_(id) {}

  HRESULT RuleClass(IClassIdentifier** ruleClass) override;
  HRESULT SetRuleClass(IClassIdentifier* ruleClass) override;
  HRESULT Settings(IPropertySet** settings) override;
  HRESULT SetSettings(IPropertySet* settings) override;
  HRESULT IsActive(VARIANT_BOOL* active) override;
  HRESULT SetIsActive(VARIANT_BOOL active) override;
  HRESULT Delete() override;

 private:
  // Reads one column of the entry; refuses when the entry was deleted.
  com::Variant Column(const char* column) const;

  std::shared_ptr<gdb::Database> db_;
  int64_t id_;
};

}  // namespace schematic
