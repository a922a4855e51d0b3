// SightPolicy: what a provisional pass keeps of the setups and sights once the method has run,
// one rule at a time. A refused setup places nothing and judges nothing: the method runs again
// without it before any sight is compared. A backsight whose set circle and measured reading
// disagree is oriented by one of them. A run drops every sight it finds disagreeing, in plan
// and in height, so that the runs stay few; once the positions stand, a sight dropped against a
// position that moved since is judged again, and only what still disagrees is said.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ProvisionalSetups.h"
#include "SightAgreement.h"
#include "com/ComPtr.h"
#include "survey/types/DataExMerger.h"
#include "surveycore/DataObjectSet.h"

namespace survey {

class MergeRecords;

// The name of a point data object, as the book gives it.
std::string PointNameOf(IDataObject* point);
// The name of the first parent of `object` in `role` that is a point, as the book gives it.
std::string ParentPointName(IDataObject* object, int32_t role);
// The book's line of the measurement `id` as a warning ends with it, where the converter knows
// it.
std::string LineWords(IBookMeasurementLines* lines, int32_t id);
// A placed point along `azimuth` (radians, clockwise from grid north) from the placed station at
// `station`, in the survey's grid, as a new row: a backsight the book gives an azimuth but no
// position orients its setup by it. None where the survey's positions are not grid ones.
std::optional<uint32_t> PointAlongAzimuth(ProvisionalPoints& points, uint32_t station,
                                          double azimuth);
// The warning of a setup whose backsight's measurement disagrees with the coordinates.
std::string NotOrientedByBacksight(const std::string& station, const std::string& backsight,
                                   const std::string& disagreement, const std::string& line);

class SightPolicy {
 public:
  using Warn = std::function<void(const std::string&)>;
  // `next()` hands the setup's measurements of its backsight in turn, null at the end.
  using NextMeasurement = std::function<com::ComPtr<IDataObject>()>;

  SightPolicy(ProvisionalSetups& setups, const MergeRecords& records,
              com::ComPtr<IBookMeasurementLines> lines, Warn warn)
      : setups_(setups),
        records_(records),
        lines_(std::move(lines)),
        angles_(lines_ ? lines_.As<IBookAngleUnit>() : nullptr),
        warn_(std::move(warn)) {}

  // How the first of `next`'s measurements with a distance disagrees with the coordinates of
  // `station` and `backsight`; none where it agrees or none has a distance.
  std::optional<std::string> BacksightDisagreement(ISurveyCoordinate* station,
                                                   ISurveyCoordinate* backsight,
                                                   const NextMeasurement& next);

  // After a run of the method: how many setups and sights it changed for the next run (0: the
  // positions stand).
  HRESULT Judge(size_t* changed);
  // Once the positions stand: the sights dropped against positions that moved since, judged
  // again; those that agree now are given back (counted in `changed`), and the rest are said.
  HRESULT Settle(size_t* changed);
  // Once the positions stand: each setup placed in plan alone (a free station), its station
  // without a height though it sights a point with one, said with how many shots it leaves
  // without a height.
  void SayPlacedInPlanOnly();

 private:
  // A setup's sights and its backsight, as a rule reads them.
  struct SetupSights {
    size_t place = 0;
    uint32_t station = 0;
    std::vector<ProvisionalSetups::SightOf> sights;
    // Its backsight's first sight, sights.end() where it has none.
    std::vector<ProvisionalSetups::SightOf>::const_iterator first;
    // Each sight's reduction, made once a walk when first asked for.
    std::vector<std::optional<ReducedSight>> reduced;
    bool onStation = false;  // the reduction stands on its station
  };
  // What the height rule finds in a walk, said and done only where no sight was dropped in plan.
  struct HeightFindings {
    std::vector<std::string> warnings;
    std::vector<size_t> setups;         // the places whose sights give no heights
    std::unordered_set<size_t> sights;  // the sights that give their targets no height
  };
  // A sight dropped as disagreeing in plan, said once the positions stand.
  struct DroppedSight {
    size_t place;
    size_t index;
  };
  struct Orientation {
    GridPosition station;
    double angle;
  };

  // The rules, in the order a run's judgement takes them; each answers how much it changed.
  size_t SightAlongAzimuths();
  HRESULT RefuseSetupsOffTheirBacksights(size_t* changed);
  HRESULT OrientByCircleOrReading(size_t* changed);
  // The plan and height rules, in one walk of the kept setups, each sight reduced once: what
  // disagrees in height is said and dropped only where no sight was dropped in plan, as the
  // positions move for the next run.
  HRESULT DropWhatDisagrees(size_t* changed);
  // The sights of `setup` that miss their points in plan, dropped.
  void DropSightsOffTheirPoints(SetupSights& setup, size_t* changed);
  // What the sights of `setup` that disagree in height with their points drop, into `found`.
  void FindHeightsOffTheirPoints(SetupSights& setup, HeightFindings* found);

  // The sights of the kept setup at `place`, with its backsight; false where it has none.
  bool ReadSetup(size_t place, SetupSights* setup) const;
  // Whether `sight` of `setup` is checked in plan: a point with a position that another sight
  // or the book placed.
  bool IsCheck(const SetupSights& setup, const ProvisionalSetups::SightOf& sight) const;
  // `sight` of `setup` reduced on its station, and the sight at `at` of `setup.sights` so, once a
  // walk.
  ReducedSight Reduce(SetupSights& setup, const ProvisionalSetups::SightOf& sight);
  const ReducedSight& Reduced(SetupSights& setup, size_t at);
  // The position of the point at `row`; none where it has none.
  std::optional<GridPosition> PositionAt(uint32_t row) const;
  // The orientation the backsight of `setup` gives; none where it gives none.
  std::optional<Orientation> OrientationOf(SetupSights& setup);
  // Whether `sight`, reduced so, misses its target from `orientation`; and how, none where it
  // agrees.
  bool Misses(const Orientation& orientation, const ProvisionalSetups::SightOf& sight,
              const ReducedSight& reduced) const;
  std::optional<std::string> Misclosure(const Orientation& orientation,
                                        const ProvisionalSetups::SightOf& sight,
                                        const ReducedSight& reduced);
  // The warning of a sight of `setup` that misses its target.
  std::string DoesNotClose(const SetupSights& setup, const ProvisionalSetups::SightOf& sight,
                           const std::string& misclosure);
  // Whether the survey's positions are grid ones, on which directions are azimuths.
  bool OnGrid() const;
  // The station's name of the kept setup at `place`.
  std::string StationName(size_t place) const;
  // Reads the stored heights of the placed points the kept setups sight, in one pass.
  void ReadTargetHeights();

  ProvisionalSetups& setups_;
  const MergeRecords& records_;
  com::ComPtr<IBookMeasurementLines> lines_;
  // The converter's word of its book's angles, which it answers beside the lines.
  com::ComPtr<IBookAngleUnit> angles_;
  Warn warn_;
  SightReduction reduction_;
  // How often each point is sighted (twice at most), counted at each judgement.
  std::vector<uint8_t> sighted_;
  std::vector<DroppedSight> droppedSights_;
  // The sights given back once judged again: a sight is given back once at most.
  std::vector<size_t> givenBack_;
  // The setups whose circle and reading were compared: each is said once.
  std::vector<bool> orientationChosen_;
  bool targetHeightsRead_ = false;
};

}  // namespace survey
