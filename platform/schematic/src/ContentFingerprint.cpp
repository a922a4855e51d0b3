/*
 * Reduces stored rows to a wrapping sum of 64-bit row hashes and a row count, which together
 * decide whether two marks are equal. Rows come either from a caller through AddObject and
 * AddValue or from the database through Read, which passes its columns to the same two methods, so
 * both ways hash the same fields in the same order. ReadSettings builds a separate mark from the
 * class and rule tables.
 */
#include "ContentFingerprint.h"

#include "gdb/Database.h"

namespace schematic {
namespace {

// FNV-1a over each field, its length first so that fields cannot run into each other; the
// row's hash is then mixed (the finaliser of splitmix64) so that sums of rows do not cancel
// as sums of plain FNV values of similar rows might.
class RowHash {
 public:
  // The table letter is hashed first, so rows of different tables with equal fields still differ.
  explicit RowHash(char table) { Bytes(&table, 1); }
  RowHash& Number(int64_t value) {
    // Bytes go in from the lowest up by shifting, so the hash does not depend on the machine's
    // byte order: 258 goes in as 2, 1 and six zeros.
    for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
    return *this;
  }
  RowHash& Text(std::string_view text) {
    // With the length first, "ab" then "c" is hashed as 2ab1c, while "a" then "bc" is hashed as
    // 1a2bc.
    Number(static_cast<int64_t>(text.size()));
    Bytes(text.data(), text.size());
    return *this;
  }
  RowHash& Blob(std::span<const uint8_t> bytes) {
    Number(static_cast<int64_t>(bytes.size()));
    for (uint8_t b : bytes) Byte(b);
    return *this;
  }
  uint64_t Mixed() const {
    uint64_t z = hash_ + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  void Byte(uint8_t b) { hash_ = (hash_ ^ b) * 0x100000001B3ull; }
  void Bytes(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) Byte(static_cast<uint8_t>(data[i]));
  }
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

void ContentFingerprint::AddObject(int64_t oid, int64_t owner, std::string_view kind,
                                   std::string_view name) {
  // Unsigned addition wraps without error and gives the same sum in any order. A row added twice
  // counts twice, where an exclusive or would cancel it out.
  sum_ += RowHash('O').Number(oid).Number(owner).Text(kind).Text(name).Mixed();
  ++rows_;
}

void ContentFingerprint::AddValue(int64_t oid, int64_t seq, std::string_view field,
                                  std::string_view part, int64_t code,
                                  std::span<const uint8_t> value) {
  sum_ +=
      RowHash('V').Number(oid).Number(seq).Text(field).Text(part).Number(code).Blob(value).Mixed();
  ++rows_;
}

ContentFingerprint ContentFingerprint::Read(gdb::Database& db, long dataset) {
  const com::Variant number(static_cast<int32_t>(dataset));
  ContentFingerprint read;
  auto objects = db.Prepare("SELECT oid, owner, kind, name FROM VX_OBJECTS WHERE dataset = ?");
  objects.Bind(1, number);
  while (objects.Step())
    read.AddObject(objects.Int64(0), objects.Int64(1), objects.Text(2), objects.Text(3));
  auto values =
      db.Prepare("SELECT oid, seq, field, part, code, value FROM VX_VALUES WHERE dataset = ?");
  values.Bind(1, number);
  while (values.Step())
    read.AddValue(values.Int64(0), values.Int64(1), values.Text(2), values.Text(3), values.Int64(4),
                  values.BlobView(5));
  return read;
}

ContentFingerprint ContentFingerprint::ReadSettings(gdb::Database& db, long dataset) {
  const com::Variant number(static_cast<int32_t>(dataset));
  ContentFingerprint read;
  auto classes =
      db.Prepare("SELECT id, name, algorithms FROM VX_DIAGRAM_CLASSES WHERE dataset = ?");
  classes.Bind(1, number);
  while (classes.Step()) {
    read.sum_ += RowHash('C')
                     .Number(classes.Int64(0))
                     .Text(classes.Text(1))
                     .Blob(classes.BlobView(2))
                     .Mixed();
    ++read.rows_;
  }
  // A rule row carries no dataset number, only its class, so the join finds the rules of this
  // dataset. A rule whose class row is missing is left out of the mark.
  auto rules = db.Prepare(
      "SELECT r.id, r.class, r.rule_class, r.settings, r.active FROM VX_STORED_RULES r "
      "JOIN VX_DIAGRAM_CLASSES c ON c.id = r.class WHERE c.dataset = ?");
  rules.Bind(1, number);
  while (rules.Step()) {
    read.sum_ += RowHash('R')
                     .Number(rules.Int64(0))
                     .Number(rules.Int64(1))
                     .Text(rules.Text(2))
                     .Blob(rules.BlobView(3))
                     .Number(rules.Int64(4))
                     .Mixed();
    ++read.rows_;
  }
  return read;
}

}  // namespace schematic
