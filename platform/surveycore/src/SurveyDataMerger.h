// SurveyDataMerger: buffers new survey objects, then stores them into their survey dataset in
// one go. Its operations fail on demand as "SurveyDataMerger.<operation>".
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SpilledRows.h"
#include "SurveyDataset.h"
#include "SurveyObject.h"
#include "WaitingBlocks.h"
#include "WaitingRelations.h"
#include "com/Object.h"
#include "surveycore/MessageLog.h"
#include "surveycore/SpillPages.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {

class SurveyDataMerger : public com::ComObject<ISurveyDataMerger, ISurveyDataMergerRelations> {
 public:
  static constexpr GUID kClsid = kClsidSurveyDataMerger;

  HRESULT SetMessageLog(IUnknown* log) override;
  HRESULT Add(IUnknown* object, int32_t* handle) override;
  HRESULT StoredObject(int32_t handle, IUnknown** object) override;
  HRESULT Merge(VARIANT_BOOL flag, int32_t limit, ITrackCancel* tracker) override;
  HRESULT Errors(int32_t* count, com::Bstr* text) override;
  HRESULT AddRelatedTo(IUnknown* object, int32_t handle, int32_t role) override;
  HRESULT PlacePoints(VARIANT_BOOL flag) override;
  HRESULT StoredObjects(int32_t count, const int32_t* handles, IUnknown** objects) override;
  HRESULT ShownHeights(int32_t count, const int32_t* handles, double* heights) override;
  HRESULT PointShape(int32_t handle, IGeometry** shape) override;
  HRESULT PointShapeInto(int32_t handle, IPoint* point) override;
  HRESULT MatchedChanges(int32_t* count, const MatchedPointChange** changes) override;

  ~SurveyDataMerger() override;

 private:
  class Pending;
  class Entries;

  // An added object by its handle: the object, held; or, once the merger alone held a new one
  // whose related objects are all stored, its row in rows_ (the object let go); such a row once
  // stored is found again by its id. A new point the merger alone holds waits as its values
  // packed in blocks_ (HeldValues::PackInto) and the place of its survey in waitingSurveys_, its
  // relations (by id) in waitingRelations_; it is placed and written so, and keeps waiting, by
  // its id, until it is asked for.
  // A point, once stored, is held by its id alone: the points of a book are many, and what
  // relates to them later relates to their ids. An entry is its 8 bytes; its object's reference
  // is the entries' (Entries).
  class Added {
   public:
    explicit Added(SurveyObjectCore* object) : bits_(reinterpret_cast<uint64_t>(object)) {}
    // `byId`: once stored, the row's object is related to by its id alone (a measurement or
    // coordinate).
    static Added Row(uint64_t at, bool drawnAsMade, bool byId);
    static Added StoredPoint(int32_t id);
    // Whether a survey at this place fits a waiting point's entry.
    static bool Fits(size_t survey) { return survey < (size_t{1} << (64 - kSurveyShift)); }
    // `related`: its relations wait in waitingRelations_. The packed values are the merger's to
    // drop before the entry goes (Replace).
    static Added WaitingPoint(WaitingBlocks::Handle block, size_t survey, bool related);

    // Null for a row, a waiting point or a stored point.
    SurveyObjectCore* Object() const {
      return bits_ & (kRowBit | kWaitBit) ? nullptr : reinterpret_cast<SurveyObjectCore*>(bits_);
    }
    bool Waits() const { return (bits_ & (kRowBit | kWaitBit)) == kWaitBit; }
    // The handle of a waiting point's packed values (0 for none).
    WaitingBlocks::Handle Block() const { return bits_ & kBlockMask; }
    size_t WaitingSurvey() const { return static_cast<size_t>(bits_ >> kSurveyShift); }
    bool WaitingRelated() const { return (bits_ & kRelatedBit) != 0; }
    uint64_t RowAt() const { return bits_ >> kShift; }
    bool RowDrawnAsMade() const { return (bits_ & kDrawnBit) != 0; }
    bool RowById() const { return (bits_ & kByIdBit) != 0; }
    // The id of a stored point held by it; 0 for anything else.
    int32_t StoredPointId() const {
      return (bits_ & (kRowBit | kPointBit)) == (kRowBit | kPointBit)
                 ? static_cast<int32_t>(bits_ >> kShift)
                 : 0;
    }

   private:
    friend class Entries;
    static constexpr uint64_t kRowBit = 1, kDrawnBit = 2, kByIdBit = 4, kPointBit = 8;
    static constexpr int kShift = 4;
    // A waiting point: kWaitBit without kRowBit, its block's handle (4-byte aligned, below 2^47:
    // pages are counted in 32 bits) below kRelatedBit.
    static constexpr uint64_t kWaitBit = 2, kRelatedBit = uint64_t{1} << 56;
    static constexpr int kSurveyShift = 57;
    static constexpr uint64_t kBlockMask = (kRelatedBit - 1) & ~uint64_t{3};
    explicit Added(uint64_t bits) : bits_(bits) {}
    uint64_t bits_;
  };

  // The entries by handle - 1: a book adds millions, so they live in 4 KB pages of a spill file
  // behind a window of 256 KB (SpillPages), asked for mostly in the order added: the page asked
  // for last is read without a call. The object of an entry is held (a reference) while the entry
  // names it.
  class Entries {
   public:
    Entries() = default;
    Entries(const Entries&) = delete;
    Entries& operator=(const Entries&) = delete;
    // Lets the objects named go.
    ~Entries();

    size_t size() const { return size_; }
    [[gnu::always_inline]] Added operator[](size_t i) const {
      const std::byte* bytes = i / kPerPage == page_ ? bytes_ : Bring(i / kPerPage);
      uint64_t bits = 0;
      std::memcpy(&bits, bytes + i % kPerPage * sizeof bits, sizeof bits);
      return Added(bits);
    }
    // Throws std::bad_alloc, nothing added.
    void push_back(Added added);
    // The entry at `i` becomes `by`, the object it named let go.
    void Set(size_t i, Added by);

   private:
    static constexpr size_t kPerPage = 4096 / sizeof(uint64_t);
    // Puts `bits` at `i`, in a page made.
    void Put(size_t i, uint64_t bits);
    // The bytes of `page`, asked for last from then on.
    const std::byte* Bring(size_t page) const;

    mutable SpillPages pages_{kPerPage * sizeof(uint64_t), 64};
    // The page asked for last, which stays where it is until others are (SpillPages).
    mutable size_t page_ = SIZE_MAX;
    mutable std::byte* bytes_ = nullptr;
    mutable bool changed_ = false;  // whether the page was asked for to change
    size_t size_ = 0;
  };

  // The entry at `index` becomes `by`; a waiting point's values go. Throws std::system_error,
  // nothing changed, where the entry's page does not come back from the file.
  void Replace(size_t index, Added by);
  void ReportError(const std::string& text);
  HRESULT RunMerge(ITrackCancel* tracker);
  // For a merge: each new point whose survey holds a stored point of its name becomes that
  // point, its coordinate parts joining the stored one's by the core's rule
  // (surveycore/CoordinateRule.h); its handle gives the stored point from then on.
  void MatchStoredPoints();
  // Matches (for a merge) and places the new points, once until the next merge: each placed point
  // takes the position of its parts, and placed_ keeps the one it had.
  // Where that fails, the points placed are taken back.
  void PlaceWaitingPoints();
  void PlaceEachPoint();
  // The coordinate part that places a point, its first relation in role 3: the object where the
  // point holds it, else the id it holds it by; neither for a point without one.
  struct FirstPart {
    SurveyObjectCore* object = nullptr;
    int32_t id = 0;
  };
  // Of the point at `index`: a waiting one's from its relations, another's from `point`, its
  // object (none: no part).
  FirstPart FirstPartOf(size_t index, const SurveyObjectCore* point) const;
  // The point at `index` takes `position`; placed_ keeps the one it had.
  void Place(size_t index, std::pair<double, double> position);
  // Gives the placed points back the positions they had, in the reverse order (a point added
  // twice ends as it was).
  void TakeBackPlaces();
  // Sets the object at `index` aside as its row where nothing but the merger holds it, else its
  // aggregated values where it may be (see SurveyObjectCore::SetAsideAggregated).
  void SetAsideWhenAlone(size_t index);
  // The id the row at `index`, stored, is stored under.
  int32_t IdOfRow(size_t index) const;
  // The object of the row at `index`, not stored yet, made again; it waits as an object.
  com::ComPtr<ISurveyObject> MakeAgain(size_t index);
  // The new point at `index` waits as its values where the merger alone holds it and it is related
  // only to objects held by their ids: the points of a book wait so from their Add to their
  // write, by the hundred thousand.
  void LetPointWait(size_t index);
  // The point made again last waits as its values again, once its asker has let it go.
  void LetMadeAgainWait();
  // The waiting point at `index` made again, with its values and relations; it waits as an
  // object.
  SurveyObjectCore* MakePointAgain(size_t index);
  // The stored point the waiting one at `index` was written as: the one the dataset holds, else
  // made again; the merger holds it by its id from then on.
  com::ComPtr<ISurveyObject> StoredPointAgain(size_t index);
  // The point at `index`, stored from its values, is held by its id from then on.
  void HoldById(size_t index);
  // The position of the waiting point at `index`, as its shape shows it. A stored one is asked for
  // its shape once, as its merge is copied back: it is held by its id from then on, as the points
  // stored as objects.
  std::optional<std::pair<double, double>> ShownPosition(size_t index);
  // The values of the waiting point at `index`, read where they lie until blocks_ is used again.
  HeldValues::View WaitingValues(size_t index) {
    return HeldValues::View(blocks_.Read(added_[index].Block()));
  }
  // The point at `index` waits as `values` packed (the values then empty), its survey and
  // relations as given. Throws std::bad_alloc or std::system_error, unchanged.
  void WaitAs(size_t index, HeldValues& values, size_t survey, bool related);
  // Moves the waiting points' values into new blocks, in the order of their indexes, once the
  // blocks freed outweigh them.
  void CompactWhenWorth() noexcept;
  // The waiting point at `index` takes `position`. Throws as WaitAs.
  void PutWaitingPosition(size_t index, std::optional<std::pair<double, double>> position);
  // The row the waiting point at `index` is written as.
  void ReadWaitingRow(size_t index, ObjectRow& row);

  com::ComPtr<IMessageLog> log_;
  com::ComPtr<SurveyDataset> dataset_;  // of the first object added
  WaitingBlocks blocks_;                // the waiting points' values
  Entries added_;                       // by handle - 1
  size_t merged_ = 0;                   // added_[merged_...] wait for a merge
  SpilledRows rows_;
  ObjectRow row_;             // filled again for each row put or got: its lists keep their room
  size_t rowRelations_ = 0;   // of the rows waiting
  bool rowsFailed_ = false;   // the file could not take a row: objects wait as objects
  bool matchByName_ = false;  // the merge flag of the merge running
  // The points the parts placed, in the order placed: each index << 1, with 1 where it had a
  // position, which placedHad_ keeps in the same order (a new point has none); pointsPlaced_ once
  // placed.
  std::vector<size_t> placed_;
  std::vector<std::pair<double, double>> placedHad_;
  bool pointsPlaced_ = false;
  // Where the ids of stored rows stop following their handles: from each index on, the rows'
  // ids count up from that id with the index.
  std::vector<std::pair<size_t, int32_t>> rowIds_;
  std::vector<std::string> errors_;
  // The stored points the last PlacePoints matched whose values the new coordinates change.
  std::vector<MatchedPointChange> matchedChanges_;
  std::vector<int32_t> waitingSurveys_;  // the surveys of the waiting points
  std::optional<size_t> madeAgain_;      // the waiting point made again last
  WaitingRelations waitingRelations_;    // of the waiting points that have any
};

}  // namespace surveycore
