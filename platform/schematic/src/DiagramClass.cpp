/*
 * Serves a stored class and its rule entries from database rows. The objects hold a connection and
 * a row id, and getters query the row at each call, so two objects on one row agree. The exception
 * is the list of rule ids, read at construction and at Reset, which Count and Next work from.
 * Setters, creation and deletion go through the local WriteAtOnce, which finds the dataset the row
 * belongs to and runs the write under that dataset's edit lock. Property sets pass through
 * EncodeValue and DecodeValue on their way to and from blob columns.
 */
#include "DiagramClass.h"

#include "DatasetTables.h"
#include "EditLock.h"
#include "Member.h"
#include "ValueCodec.h"
#include "com/ClassIdentifier.h"
#include "com/PropertySet.h"
#include "gdb/Database.h"
#include "schematic/Errors.h"

namespace schematic {
namespace {

// Makes the empty set that StoredRule::Settings answers with when the row holds none.
com::ComPtr<IPropertySet> NewPropertySet() {
  com::ComPtr<com::PropertySet> set;
  com::ThrowIfFailed(com::MakeObject(&set));
  return com::ComPtr<IPropertySet>(set.Get());
}

com::Variant AsValue(IUnknown* object) {
  return com::Variant(object);
}

// The dataset of a diagram class, and of a stored rule, by its id.
constexpr char kDatasetOfClass[] = "SELECT dataset FROM VX_DIAGRAM_CLASSES WHERE id = ?";
constexpr char kDatasetOfRule[] =
    "SELECT c.dataset FROM VX_STORED_RULES r JOIN VX_DIAGRAM_CLASSES c ON c.id = r.class "
    "WHERE r.id = ?";

// A write of a class's rules or settings, made at once: it meets the dataset's edit lock (an
// item whose dataset is gone has none to meet).
void WriteAtOnce(gdb::Database& db, const char* datasetOf, int64_t id,
                 const std::function<void()>& write) {
  // The dataset is looked up before the lock is met, because the lock is kept per dataset and the
  // caller knows just a class or rule id.
  auto select = db.Prepare(datasetOf);
  select.Bind(1, com::Variant::Int64(id));
  // A missing row becomes dataset -1 instead of a refusal here; the rule writers refuse later,
  // when their own Column("id") call finds no row.
  edit_lock::WriteAtOnce(db, select.Step() ? static_cast<LONG>(select.Int64(0)) : -1, write);
}

// Runs `update`, which sets a property set column (NULL for none) of the row of `id`.
void WriteSettings(gdb::Database& db, const char* update, int64_t id, IPropertySet* settings) {
  // The statement must take the settings as its first parameter and the row id as its second.
  auto statement = db.Prepare(update);
  // A null pointer stores SQL NULL, which Algorithms later answers with S_FALSE and
  // StoredRule::Settings with a new empty set.
  if (settings)
    statement.BindBlob(1, EncodeValue(AsValue(settings)));
  else
    statement.Bind(1, com::Variant::Null());
  statement.Bind(2, com::Variant::Int64(id));
  statement.Run();
}

}  // namespace

DiagramClass::DiagramClass(std::shared_ptr<gdb::Database> db, int64_t id)
    : db_(std::move(db)), id_(id) {
  TakeSnapshot();
}

// Just the ids are kept. A rule created afterwards shows up only after Reset, while one deleted
// afterwards is still handed out by Next and refuses once its columns are read.
void DiagramClass::TakeSnapshot() {
  snapshot_.clear();
  next_ = 0;
  auto select = db_->Prepare("SELECT id FROM VX_STORED_RULES WHERE class = ? ORDER BY id");
  select.Bind(1, com::Variant::Int64(id_));
  while (select.Step()) snapshot_.push_back(select.Int64(0));
}

HRESULT DiagramClass::Name(com::Bstr* name) {
  return Member("IVxValueObject.Name", [&] {
    auto select = db_->Prepare("SELECT name FROM VX_DIAGRAM_CLASSES WHERE id = ?");
    select.Bind(1, com::Variant::Int64(id_));
    // A class whose row is gone answers with empty text, not with an error.
    PutText(name, select.Step() ? select.Text(0) : "");
  });
}

HRESULT DiagramClass::Reset() {
  return Member("IVxStoredRuleSource.Reset", [&] { TakeSnapshot(); });
}

// Counts the whole snapshot, not what is left to walk: with three rules it stays 3 after two calls
// of Next.
HRESULT DiagramClass::Count(LONG* count) {
  return Member("IVxStoredRuleSource.Count", [&] {
    com::RequireOut(count);
    *count = static_cast<LONG>(snapshot_.size());
  });
}

HRESULT DiagramClass::Next(IVxStoredRule** rule) {
  return Member("IVxStoredRuleSource.Next", [&] {
    com::RequireOut(rule);
    *rule = nullptr;
    // The end of the walk is S_FALSE with a null rule. With ids 4, 7 and 9, three calls hand out
    // rules and the fourth ends here, as do later ones until Reset.
    if (next_ >= snapshot_.size()) return S_FALSE;
    com::ComPtr<StoredRule> made;
    com::ThrowIfFailed(com::MakeObject(&made, db_, snapshot_[next_++]));
    return PutObject(rule, made);
  });
}

HRESULT DiagramClass::CreateStoredRule(IVxStoredRule** rule) {
  return Member("IVxStoredRuleHost.CreateStoredRule", [&] {
    // Declared outside the callback so that the new id outlives the write; the object is made once
    // the row is in place. The id is not added to the snapshot.
    int64_t id = 0;
    WriteAtOnce(*db_, kDatasetOfClass, id_, [&] {
      id = DatasetTables::Insert(*db_, "INSERT INTO VX_STORED_RULES(class) VALUES(?) RETURNING id",
                                 {com::Variant::Int64(id_)});
    });
    com::ComPtr<StoredRule> made;
    com::ThrowIfFailed(com::MakeObject(&made, db_, id));
    return PutObject(rule, made);
  });
}

HRESULT DiagramClass::Algorithms(IPropertySet** settings) {
  return Member("IVxStoredAlgorithms.Algorithms", [&] {
    com::RequireOut(settings);
    *settings = nullptr;
    auto select = db_->Prepare("SELECT algorithms FROM VX_DIAGRAM_CLASSES WHERE id = ?");
    select.Bind(1, com::Variant::Int64(id_));
    // A missing row and a NULL column both give S_FALSE with a null set.
    if (!select.Step() || select.IsNull(0)) return S_FALSE;
    com::Variant value = DecodeValue(select.Blob(0));
    com::ComPtr<IPropertySet> set = value.punkVal ? value.punkVal.As<IPropertySet>() : nullptr;
    return PutObject(settings, set);
  });
}

HRESULT DiagramClass::SetAlgorithms(IPropertySet* settings) {
  return Member("IVxStoredAlgorithms.SetAlgorithms", [&] {
    WriteAtOnce(*db_, kDatasetOfClass, id_, [&] {
      WriteSettings(*db_, "UPDATE VX_DIAGRAM_CLASSES SET algorithms = ? WHERE id = ?", id_,
                    settings);
    });
  });
}

// A column name cannot be bound as a parameter, so it becomes part of the SQL text; the callers in
// this class pass fixed literals.
com::Variant StoredRule::Column(const char* column) const {
  auto select =
      db_->Prepare(std::string("SELECT ") + column + " FROM VX_STORED_RULES WHERE id = ?");
  select.Bind(1, com::Variant::Int64(id_));
  if (!select.Step()) Refuse(kVxNotOwned, "The stored rule was deleted.");
  if (select.IsNull(0)) return com::Variant::Null();
  // Settings are stored encoded and need decoding; the other columns are returned as the database
  // holds them.
  if (std::string(column) == "settings") return DecodeValue(select.Blob(0));
  return select.Value(0);
}

HRESULT StoredRule::RuleClass(IClassIdentifier** ruleClass) {
  return Member("IVxStoredRule.RuleClass", [&] {
    com::ComPtr<com::ClassIdentifier> id;
    com::ThrowIfFailed(com::MakeObject(&id));
    com::Variant text = Column("rule_class");
    // An entry without a rule class still yields an identifier object, one whose value was not
    // set.
    if (text.vt == VT_BSTR && !text.bstrVal.IsEmpty()) com::ThrowIfFailed(id->SetValue(text));
    return PutObject(ruleClass, static_cast<IClassIdentifier*>(id.Get()));
  });
}

HRESULT StoredRule::SetRuleClass(IClassIdentifier* ruleClass) {
  return Member("IVxStoredRule.SetRuleClass", [&] {
    WriteAtOnce(*db_, kDatasetOfRule, id_, [&] {
      // Called for its refusal, with the result dropped: an UPDATE on a deleted rule would match
      // no row and seem to succeed.
      Column("id");
      // A null identifier stores empty text, which RuleClass treats as no class.
      com::Variant text{std::string()};
      if (ruleClass) com::ThrowIfFailed(ruleClass->Value(&text));
      db_->Run("UPDATE VX_STORED_RULES SET rule_class = ? WHERE id = ?",
               {com::Variant(com::ToText(text)), com::Variant::Int64(id_)});
    });
  });
}

HRESULT StoredRule::Settings(IPropertySet** settings) {
  return Member("IVxStoredRule.Settings", [&] {
    com::Variant value = Column("settings");
    com::ComPtr<IPropertySet> set = value.punkVal ? value.punkVal.As<IPropertySet>() : nullptr;
    // The new set is not tied to the row; what a caller puts in it is stored only through
    // SetSettings.
    if (!set) set = NewPropertySet();
    return PutObject(settings, set);
  });
}

HRESULT StoredRule::SetSettings(IPropertySet* settings) {
  return Member("IVxStoredRule.SetSettings", [&] {
    WriteAtOnce(*db_, kDatasetOfRule, id_, [&] {
      Column("id");
      WriteSettings(*db_, "UPDATE VX_STORED_RULES SET settings = ? WHERE id = ?", id_, settings);
    });
  });
}

HRESULT StoredRule::IsActive(VARIANT_BOOL* active) {
  return Member("IVxStoredRule.IsActive",
                [&] { PutBool(active, com::ToInt32(Column("active")) != 0); });
}

HRESULT StoredRule::SetIsActive(VARIANT_BOOL active) {
  return Member("IVxStoredRule.SetIsActive", [&] {
    WriteAtOnce(*db_, kDatasetOfRule, id_, [&] {
      Column("id");
      // Stored as 0 or 1: VARIANT_TRUE, which is -1, becomes 1, and IsActive reads nonzero as
      // true.
      db_->Run(
          "UPDATE VX_STORED_RULES SET active = ? WHERE id = ?",
          {com::Variant(static_cast<int32_t>(active != VARIANT_FALSE)), com::Variant::Int64(id_)});
    });
  });
}

HRESULT StoredRule::Delete() {
  return Member("IVxStoredRule.Delete", [&] {
    WriteAtOnce(*db_, kDatasetOfRule, id_, [&] {
      // Makes a second Delete of the same rule refuse instead of quietly removing nothing.
      Column("id");
      db_->Run("DELETE FROM VX_STORED_RULES WHERE id = ?", {com::Variant::Int64(id_)});
    });
  });
}

}  // namespace schematic
