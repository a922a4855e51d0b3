/*
 * Stores observations as fixed-size records in a temporary file, each reached by its index, and
 * keeps names apart as numbers. A name is looked for among a few recent ones, then in hash tables
 * split by the hash's top bits; a new one gets the next number. The hash tables can be dropped and
 * are rebuilt from the numbered texts when next needed. Live views are tracked by index, some in a
 * small array and the rest in a map. Finding a record by its number relies on the records standing
 * in rising order of it.
 */
#include "ObservationRecords.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <system_error>
#include <utility>

namespace surveycore {

// Records are read and written whole, as the file holds them.
static_assert(sizeof(ObservationRecord) == 40);

ObservationRecords::ObservationRecords() = default;
ObservationRecords::~ObservationRecords() {
  // Each slot is emptied, and the map moved aside, before its views are called, so a call back
  // into ForgetView meets no entry that is still being walked.
  for (LiveView& live : lastViews_)
    if (RecordView* view = std::exchange(live, {}).view) view->KeepOwnValues();
  for (const auto& [index, live] : std::exchange(views_, {})) live.view->KeepOwnValues();
}

int32_t ObservationRecords::NameOf(const com::Bstr& name) {
  return name.IsNull() ? ObservationRecord::kNoName : NameOf(std::string_view(name.str()));
}

// Size, first bytes and last bytes together settle a name of up to 16 bytes, as the two parts
// overlap or touch: ten letters ABCDEFGHIJ give ABCDEFGH and CDEFGHIJ. Longer names can share a
// key and need their texts compared.
ObservationRecords::NameKey ObservationRecords::KeyOf(std::string_view name) {
  NameKey key;
  const char* text = name.data();
  key.size = name.size();
  if (key.size >= sizeof key.first) {
    std::memcpy(&key.first, text, sizeof key.first);
    std::memcpy(&key.last, text + key.size - sizeof key.last, sizeof key.last);
  } else if (key.size >= sizeof(uint32_t)) {
    uint32_t first = 0, last = 0;
    std::memcpy(&first, text, sizeof first);
    std::memcpy(&last, text + key.size - sizeof last, sizeof last);
    key.first = first;
    key.last = last;
  } else if (key.size > 0) {
    // One to three bytes are covered by the first, middle and last: for two letters the middle and
    // the last are the same one. The size in the key keeps A and AA apart.
    key.first = uint64_t{static_cast<unsigned char>(text[0])} |
                uint64_t{static_cast<unsigned char>(text[key.size / 2])} << 8 |
                uint64_t{static_cast<unsigned char>(text[key.size - 1])} << 16;
  }
  return key;
}

int32_t ObservationRecords::NameOf(std::string_view name) {
  const NameKey key = KeyOf(name);
  constexpr size_t kWholeInKey = 2 * sizeof key.first;
  size_t at = 0;
  // The key decides for short names. For longer ones the text after the first eight bytes is
  // compared too, those eight being equal already.
  while (at < recent_.size() &&
         !(recent_[at].key == key &&
           (key.size <= kWholeInKey || NameText(recent_[at].number).substr(sizeof key.first) ==
                                           name.substr(sizeof key.first))))
    ++at;
  if (at == 0) return recent_[0].number;
  RecentName met;
  if (at < recent_.size()) {
    met = recent_[at];
  } else {
    met = {key, NumberOf(name)};
    // A name not among the recent ones takes the last entry's place, so the one unused longest
    // drops out.
    at = recent_.size() - 1;
  }
  // Moves the entries ahead of the name down by one and puts it in front, keeping the list in
  // order of last use.
  for (; at > 0; --at) recent_[at] = recent_[at - 1];
  recent_[0] = met;
  return met.number;
}

int32_t ObservationRecords::NumberOf(std::string_view name) {
  if (nameTables_.empty()) MakeNameTables();
  const size_t full = std::hash<std::string_view>()(name);
  NameTable& table = TableOf(nameTables_, full);
  const auto hash = static_cast<uint32_t>(full);
  // Probing ends at the name or at an empty slot, so a table must never become quite full. The
  // stored hash is compared first, which spares reading most texts that differ.
  for (uint32_t at = SlotOf(table, hash);; at = NextSlot(table, at)) {
    const NameSlot slot = table.slots[at];
    if (slot.number == ObservationRecord::kNoName) {
      const auto number = static_cast<int32_t>(names_.size());
      names_.emplace_back(nameTexts_.Add(name));
      table.slots[at] = {hash, number};
      Filled(table);
      return number;
    }
    if (slot.hash == hash && NameText(slot.number) == name) return slot.number;
  }
}

ObservationRecords::NameTable& ObservationRecords::TableOf(std::vector<NameTable>& tables,
                                                           size_t hash) {
  // The top bits choose the table and the slots keep the low 32, so on a 64-bit platform a table's
  // entries still differ in the bits that spread them.
  return tables[hash >> (std::numeric_limits<size_t>::digits - kNameTableBits)];
}

uint32_t ObservationRecords::SlotOf(const NameTable& table, uint32_t hash) {
  // The hash's high bits scaled to the table's size, which need not be a power of two.
  return static_cast<uint32_t>(uint64_t{hash} * table.size >> 32);
}

// Compares no names, so the name must not be in the table yet. It leaves the count of used slots
// to its callers.
void ObservationRecords::Place(NameTable& table, NameSlot slot) {
  uint32_t at = SlotOf(table, slot.hash);
  while (table.slots[at].number != ObservationRecord::kNoName) at = NextSlot(table, at);
  table.slots[at] = slot;
}

void ObservationRecords::Grow(NameTable& table) {
  // A large table takes half as many slots again, rather than twice as many: the tables grow at
  // about the same time, and are used more fully. A small one doubles, growing less often.
  NameTable grown;
  grown.size = table.size < kSmallSlots ? table.size * 2 : table.size + table.size / 2;
  grown.slots = std::make_unique<NameSlot[]>(grown.size);
  grown.used = table.used;
  // A slot depends on the table's size, so entries are placed anew rather than copied. Their
  // stored hashes serve, and no text is read.
  for (uint32_t i = 0; i < table.size; ++i)
    if (table.slots[i].number != ObservationRecord::kNoName) Place(grown, table.slots[i]);
  table = std::move(grown);
}

void ObservationRecords::MakeNameTables() {
  std::vector<NameTable> made(size_t{1} << kNameTableBits);
  for (NameTable& table : made) {
    table.size = kFirstSlots;
    table.slots = std::make_unique<NameSlot[]>(kFirstSlots);
  }
  // Names get back the numbers they had, so records that hold those numbers stay right.
  for (size_t number = 0; number < names_.size(); ++number) {
    const size_t full = std::hash<std::string_view>()(NameText(static_cast<int32_t>(number)));
    NameTable& table = TableOf(made, full);
    Place(table, {static_cast<uint32_t>(full), static_cast<int32_t>(number)});
    Filled(table);
  }
  // Put in place only when complete: if an allocation throws before this, the tables are still
  // empty and the next new name starts over.
  nameTables_ = std::move(made);
}

void ObservationRecords::LetNameTableGo() {
  // The swap gives up the vector's own memory too, which clear would keep. The numbered texts
  // stay, so NameText works on.
  std::vector<NameTable>().swap(nameTables_);
}

std::string_view ObservationRecords::NameText(int32_t name) const {
  if (name == ObservationRecord::kNoName) return {};
  return nameTexts_.At(names_[static_cast<size_t>(name)]);
}

com::Bstr ObservationRecords::Name(int32_t name) const {
  return name == ObservationRecord::kNoName ? com::Bstr() : com::Bstr(NameText(name));
}

uint32_t ObservationRecords::Append(const ObservationRecord& record) {
  // Keeps every index and the count itself within 32 bits.
  if (count_ == UINT32_MAX)
    throw std::system_error(EOVERFLOW, std::generic_category(), "Too many observations");
  if (!file_) file_ = std::make_unique<SpillFile>();
  file_->Append(&record, sizeof record);
  last_ = record.number;
  return static_cast<uint32_t>(count_++);
}

ObservationRecord ObservationRecords::At(uint32_t index) const {
  ObservationRecord record;
  ReadBlock(index, 1, &record);
  return record;
}

// The record's number must keep its place in the rising order, or Find would miss records. The
// index must be one that Append gave.
void ObservationRecords::Put(uint32_t index, const ObservationRecord& record) {
  file_->Write(uint64_t{index} * sizeof record, &record, sizeof record);
}

// Halves the range at each step, so a million records take at most 20 reads. Each reads only the
// record's first four bytes, so the number must stay its first field. With no records the loop
// never runs and the file, not made yet, is not touched.
std::optional<uint32_t> ObservationRecords::Find(int32_t number) const {
  size_t low = 0, high = count_;  // the record sought is in [low, high)
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    int32_t at = 0;
    file_->Read(middle * sizeof(ObservationRecord), &at, sizeof at);
    if (at == number) return static_cast<uint32_t>(middle);
    if (at < number)
      low = middle + 1;
    else
      high = middle;
  }
  return std::nullopt;
}

void ObservationRecords::SetView(uint32_t index, IUnknown* identity, RecordView* view) {
  auto free = std::find_if(lastViews_.begin(), lastViews_.end(),
                           [](const LiveView& live) { return !live.view; });
  if (free == lastViews_.end()) {
    // With every slot taken, the slots give way in turn: the view held there moves to the map and
    // stays findable.
    free = lastViews_.begin() + static_cast<std::ptrdiff_t>(nextOut_);
    nextOut_ = (nextOut_ + 1) % lastViews_.size();
    views_[free->index] = *free;
  }
  *free = {identity, view, index};
}

void ObservationRecords::ForgetView(uint32_t index) {
  for (LiveView& live : lastViews_)
    if (live.view && live.index == index) {
      live = {};
      return;
    }
  if (!views_.empty()) views_.erase(index);
}

// The array is searched before the map. The pointer is handed out with no reference added here.
IUnknown* ObservationRecords::View(uint32_t index) const {
  for (const LiveView& live : lastViews_)
    if (live.view && live.index == index) return live.identity;
  if (views_.empty()) return nullptr;
  auto it = views_.find(index);
  return it == views_.end() ? nullptr : it->second.identity;
}

void ObservationRecords::ReadBlock(uint32_t first, size_t count, ObservationRecord* into) const {
  file_->Read(uint64_t{first} * sizeof *into, into, count * sizeof *into);
}

}  // namespace surveycore
