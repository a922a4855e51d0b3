// SpillSort: a stable sort of more trivially copyable items than a bounded memory holds. Items
// are gathered in runs of a fixed count, each sorted in memory and set aside in a SpillFile
// (made only when a second run begins), then merged: equal items come out in the order they were
// added, as from std::stable_sort over all of them. Where `Less` orders every two items (no two
// are equal), `kStable` false sorts the runs by std::sort, which is faster and gives the same.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "surveycore/SpillFile.h"

namespace surveycore {

template <class T, class Less, bool kStable = true>
class SpillSort {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  // `runItems` at least 1: how many items are sorted in memory at once.
  SpillSort(size_t runItems, Less less) : runItems_(std::max<size_t>(runItems, 1)), less_(less) {}

  void Add(const T& item) {
    if (run_.size() == runItems_) SetRunAside();
    run_.push_back(item);
    ++count_;
  }
  size_t Count() const { return count_; }

  // Calls `visit(item)` for every item, in order; the sort is spent.
  template <class Visit>
  void Merge(Visit&& visit) {
    SortRun();
    if (!file_) {
      for (const T& item : run_) visit(item);
      run_ = std::vector<T>();
      return;
    }
    // The last run stays in memory; each run in the file is read through a window of its own.
    struct Reader {
      uint64_t next, end;
      std::vector<T> window;
      size_t at = 0;
    };
    constexpr size_t kWindowItems = std::max<size_t>(1, (64 * 1024) / sizeof(T));
    std::vector<Reader> readers;
    for (size_t r = 0; r < runEnds_.size(); ++r)
      readers.push_back({r == 0 ? 0 : runEnds_[r - 1], runEnds_[r], {}, 0});
    auto refill = [&](Reader& reader) {
      const size_t items = std::min<uint64_t>(kWindowItems, (reader.end - reader.next) / sizeof(T));
      reader.window.resize(items);
      if (items > 0) file_->Read(reader.next, reader.window.data(), items * sizeof(T));
      reader.next += items * sizeof(T);
      reader.at = 0;
      return items > 0;
    };
    // The heads of the runs, held with their run's number (the last one is the run in memory);
    // among equal items the earlier run's comes first, which keeps the sort stable.
    struct Head {
      T item;
      size_t run;
    };
    auto later = [this](const Head& a, const Head& b) {
      return less_(b.item, a.item) || (!less_(a.item, b.item) && b.run < a.run);
    };
    std::vector<Head> heads;
    heads.reserve(readers.size() + 1);
    for (size_t r = 0; r < readers.size(); ++r)
      if (refill(readers[r])) heads.push_back({readers[r].window[0], r});
    memoryAt_ = 0;
    if (!run_.empty()) heads.push_back({run_[0], readers.size()});
    std::make_heap(heads.begin(), heads.end(), later);
    while (!heads.empty()) {
      std::pop_heap(heads.begin(), heads.end(), later);
      Head& next = heads.back();
      visit(next.item);
      const size_t r = next.run;
      bool more;
      if (r < readers.size()) {
        more = ++readers[r].at < readers[r].window.size() || refill(readers[r]);
        if (more) next.item = readers[r].window[readers[r].at];
      } else {
        more = ++memoryAt_ < run_.size();
        if (more) next.item = run_[memoryAt_];
      }
      if (more)
        std::push_heap(heads.begin(), heads.end(), later);
      else
        heads.pop_back();
    }
    run_ = std::vector<T>();
    file_.reset();
    runEnds_.clear();
  }

 private:
  void SortRun() {
    // Items often come in order already; the check stops at the first that does not.
    if (std::is_sorted(run_.begin(), run_.end(), less_)) return;
    if constexpr (kStable)
      std::stable_sort(run_.begin(), run_.end(), less_);
    else
      std::sort(run_.begin(), run_.end(), less_);
  }

  void SetRunAside() {
    SortRun();
    if (!file_) file_.emplace();
    file_->Append(run_.data(), run_.size() * sizeof(T));
    runEnds_.push_back(file_->Size());
    run_.clear();
  }

  size_t runItems_;
  Less less_;
  std::vector<T> run_;
  std::optional<SpillFile> file_;
  std::vector<uint64_t> runEnds_;  // where each run in the file ends
  size_t memoryAt_ = 0;
  size_t count_ = 0;
};

}  // namespace surveycore
