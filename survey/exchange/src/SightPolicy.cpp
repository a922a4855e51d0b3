/*
 * Judges the setups and sights of a provisional pass by the positions and heights the points have
 * now, and takes out of the method's next run what does not fit. Judge applies its rules in order
 * and stops at the first that changes something, since a change makes the computed positions
 * stale. Settle tests the sights dropped in plan once more, and gives them back or warns of them.
 * In both, `*changed` at 0 means that nothing was altered. Each setup is read into a SetupSights,
 * whose sights are reduced on demand through the shared reduction_, one setup at a time.
 */
#include "SightPolicy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "DataSetWalk.h"
#include "MergeRecords.h"
#include "StoredHeights.h"
#include "TLDataExMerger.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataObjects.h"
#include "surveycore/DataObjectStorage.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey {
namespace {

constexpr int32_t kSetupStationRole = 1;  // a setup data object's station
constexpr int32_t kSightTargetRole = 2;   // a measurement's setup and target point

// A measurement data object as a polar measurement; null for another.
com::ComPtr<IPolarMeasurement> PolarOfObject(const com::ComPtr<IDataObject>& measurement) {
  return measurement ? measurement.As<IPolarMeasurement>() : nullptr;
}

}  // namespace

// Adds a mark 100 along the azimuth, so that an azimuth can serve as a sight of a placed point:
// from a station at (1000, 2000) and an azimuth of pi/2 the mark lies at (1100, 2000). None on a
// geographic reference, whose coordinates are no lengths, nor while the station has no position.
std::optional<uint32_t> PointAlongAzimuth(ProvisionalPoints& points, uint32_t station,
                                          double azimuth) {
  // Short, so that the grid's curvature does not turn the line.
  constexpr double kDistance = 100.0;
  if (com::ComPtr<ISpatialReference>(points.Reference()).As<IGeographicCoordinateSystem>())
    return std::nullopt;
  const ProvisionalPoints::Point from = points.Get(station);
  if (!from.hasPosition) return std::nullopt;
  // Having no record, the mark is passed over by ReadTargetHeights.
  return points.Add(ProvisionalPoints::kNoRecord, false,
                    std::pair(from.easting + kDistance * std::sin(azimuth),
                              from.northing + kDistance * std::cos(azimuth)));
}

std::string PointNameOf(IDataObject* point) {
  com::ComPtr<ITLSurveyPoint> named =
      point ? com::ComPtr<IDataObject>(point).As<ITLSurveyPoint>() : nullptr;
  com::Bstr name;
  if (named) named->Name(&name);
  return name.IsNull() ? std::string("(no name)") : name.str();
}

// The first parent held in `role` that is a survey point gives the name. Parents of another kind
// are passed over, because a measurement holds its setup in the same role as its target.
std::string ParentPointName(IDataObject* object, int32_t role) {
  std::string name = "(no name)";
  ForEachParentPlace(object, [&](const DataObjectPlace& parent, int32_t held) {
    if (held != role) return true;
    const com::ComPtr<IDataObject> point = ObjectAt(parent);
    if (!point || !point.As<ITLSurveyPoint>()) return true;
    name = PointNameOf(point.Get());
    return false;
  });
  return name;
}

std::string LineWords(IBookMeasurementLines* lines, int32_t id) {
  int32_t line = 0;
  // A line of 0 or less counts as none. The words begin with a space, so that they can follow a
  // finished sentence as they are.
  if (!lines || FAILED(lines->MeasurementLine(id, &line)) || line <= 0) return {};
  return " Line: " + std::to_string(line);
}

std::string NotOrientedByBacksight(const std::string& station, const std::string& backsight,
                                   const std::string& disagreement, const std::string& line) {
  // `disagreement` is expected as BacksightDisagreement words it: a predicate without subject or
  // full stop.
  return "The setup on " + station + " is not oriented: its backsight " + backsight + " " +
         disagreement + ". Its shots are not placed." + line;
}

// Compares distances only. The first measurement from `next` with a horizontal distance decides
// and no more are asked for; none is returned both for agreement and where nothing could be
// checked. This moves the shared reduction_ to `station`, so it must not be called between two
// reductions of one SetupSights, which puts its station just once.
std::optional<std::string> SightPolicy::BacksightDisagreement(ISurveyCoordinate* station,
                                                              ISurveyCoordinate* backsight,
                                                              const NextMeasurement& next) {
  const std::optional<GridPosition> from = PositionOf(station);
  const std::optional<GridPosition> to = PositionOf(backsight);
  if (!reduction_.Made() || !from || !to) return std::nullopt;
  reduction_.SetStation(station, nullptr);
  for (com::ComPtr<IDataObject> measurement = next(); measurement; measurement = next()) {
    // A measurement without a distance (or without the zenith angle that reduces it) cannot be
    // checked: the reduction would take a missing distance as 0.
    const ReducedSight reduced = reduction_.Reduce(PolarOfObject(measurement).Get());
    if (!reduced.distance) continue;
    // In the survey's linear unit: 0.1 and 2 parts in a thousand, which the scale of a
    // projection and the reduction of a steep sight stay within.
    const double measured = *reduced.distance;
    const double apart = std::hypot(to->easting - from->easting, to->northing - from->northing);
    // At a measured 200 the allowance is 0.5: positions 200.4 apart agree, positions 200.6 apart
    // do not.
    if (std::fabs(apart - measured) <= 0.1 + 0.002 * measured) return std::nullopt;
    char text[160];
    std::snprintf(text, sizeof text, "was measured %.3f away but lies %.3f away by the coordinates",
                  measured, apart);
    return std::string(text);
  }
  return std::nullopt;
}

HRESULT SightPolicy::Judge(size_t* changed) {
  *changed = SightAlongAzimuths();
  // A new mark lets the method place more, so nothing is judged until it has run with it.
  if (*changed > 0) return S_OK;
  ProvisionalPoints& points = setups_.Points();
  // Counted anew on each call, because drops and restored sights change the counts and added marks
  // change the number of points.
  sighted_.assign(points.size(), 0);
  for (size_t place = 0; place < setups_.KeptSetups(); ++place)
    if (!setups_.Dropped(place))
      setups_.ForEachSight(place, [&](const ProvisionalSetups::SightOf& sight) {
        // Stops at 2: the rules ask only whether a point is sighted more than once, and a count
        // that stops cannot overflow.
        sighted_[sight.target] += sighted_[sight.target] < 2;
        return true;
      });
  // A refused setup's positions are withdrawn before anything is judged against them.
  for (auto rule : {&SightPolicy::RefuseSetupsOffTheirBacksights,
                    &SightPolicy::OrientByCircleOrReading, &SightPolicy::DropWhatDisagrees}) {
    // A later rule gets its turn only when those before it changed nothing; it would otherwise
    // judge by positions that the next run is about to replace.
    if (HRESULT hr = (this->*rule)(changed); FAILED(hr) || *changed > 0) return hr;
  }
  return S_OK;
}

size_t SightPolicy::SightAlongAzimuths() {
  size_t changed = 0;
  // The index stays put after a success, so the loop counts on SightAlongAzimuth taking the entry
  // off the waiting list; an entry that stayed would be met again without end.
  for (size_t waiting = 0; waiting < setups_.AzimuthSights().size();) {
    const ProvisionalSetups::AzimuthSight sight = setups_.AzimuthSights()[waiting];
    std::optional<uint32_t> mark;
    if (!setups_.Dropped(sight.place))
      mark = PointAlongAzimuth(setups_.Points(), setups_.StationOf(sight.place), sight.azimuth);
    if (!mark) {
      ++waiting;
      continue;
    }
    setups_.SightAlongAzimuth(waiting, *mark);
    ++changed;
  }
  return changed;
}

// Loads a setup for judging into the buffers of `setup`, replacing what was read before. False
// means that it is dropped, its station has no position or no backsight was found; `first` must
// not be used then. As `first` points into `sights`, that vector has to stay unchanged while the
// setup is in use.
bool SightPolicy::ReadSetup(size_t place, SetupSights* setup) const {
  const ProvisionalPoints& points = setups_.Points();
  setup->place = place;
  setup->station = setups_.StationOf(place);
  setup->sights.clear();
  if (setups_.Dropped(place) || !points.Get(setup->station).hasPosition) return false;
  setups_.ForEachSight(place, [&](const ProvisionalSetups::SightOf& sight) {
    setup->sights.push_back(sight);
    return true;
  });
  // One empty slot for each sight, which Reduced fills when asked; clearing onStation makes the
  // first reduction put this setup's station.
  setup->reduced.assign(setup->sights.size(), std::nullopt);
  setup->onStation = false;
  // The backsight: the first point sighted that had a position before the method ran where the
  // setup was checked so, else the first that has one now.
  const bool checked = setups_.Checked(place);
  setup->first = std::find_if(setup->sights.begin(), setup->sights.end(), [&](const auto& sight) {
    return checked ? sight.placed : points.Get(sight.target).hasPosition;
  });
  return setup->first != setup->sights.end();
}

// A sight can test the orientation only where something else gave its target a position: it had
// one before the run, or another sight reaches it. A target sighted once and placed by the method
// lies where this very sight put it, and would agree by itself. The backsight is left out because
// the orientation comes from it. The counts in sighted_ must be up to date, which Judge sees to.
bool SightPolicy::IsCheck(const SetupSights& setup, const ProvisionalSetups::SightOf& sight) const {
  return sight.target != setup.first->target && sight.target != setup.station &&
         setups_.Points().Get(sight.target).hasPosition &&
         (sight.placed || sighted_[sight.target] > 1);
}

bool SightPolicy::OnGrid() const {
  // Directions on a geographic survey's positions are no azimuths.
  return !com::ComPtr<ISpatialReference>(setups_.Points().Reference())
              .As<IGeographicCoordinateSystem>();
}

std::string SightPolicy::StationName(size_t place) const {
  const com::ComPtr<IDataObject> setup = setups_.ObjectOf(setups_.SetupOf(place));
  return ParentPointName(setup.Get(), kSetupStationRole);
}

HRESULT SightPolicy::RefuseSetupsOffTheirBacksights(size_t* changed) {
  SetupSights setup;
  for (size_t place = 0; place < setups_.KeptSetups(); ++place) {
    // A setup that was checked as it was added is not tested again.
    if (setups_.Checked(place) || !ReadSetup(place, &setup)) continue;
    com::ComPtr<ISurveyCoordinate> station = setups_.ViewOf(setup.station);
    com::ComPtr<ISurveyCoordinate> backsight = setups_.ViewOf(setup.first->target);
    if (!station || !backsight) return E_UNEXPECTED;
    auto next = setup.first;
    int32_t handed = 0;  // the last measurement handed: the one that disagrees
    const std::optional<std::string> disagreement =
        BacksightDisagreement(station.Get(), backsight.Get(), [&]() -> com::ComPtr<IDataObject> {
          // Goes on from where the last call stopped, past sights of other points; running out of
          // sights gives null, which ends the check.
          for (; next != setup.sights.end(); ++next)
            if (next->target == setup.first->target) {
              handed = next->measurement.id;
              // The step is taken here because the return skips the loop's own; without it a
              // measurement with no distance would be handed out again and again.
              return setups_.ObjectOf((next++)->measurement);
            }
          return nullptr;
        });
    if (!disagreement) continue;
    const com::ComPtr<IDataObject> measurement = setups_.ObjectOf(setup.first->measurement);
    warn_(NotOrientedByBacksight(StationName(place),
                                 ParentPointName(measurement.Get(), kSightTargetRole),
                                 *disagreement, LineWords(lines_.Get(), handed)));
    // The whole setup goes, not just the backsight's sight: with its station or backsight in
    // doubt, none of its shots can be placed.
    setups_.Drop(place);
    ++*changed;
  }
  return S_OK;
}

ReducedSight SightPolicy::Reduce(SetupSights& setup, const ProvisionalSetups::SightOf& sight) {
  // The station is put once, ahead of the setup's first reduction. Since reduction_ is shared, the
  // sights of two setups must not be reduced in turns.
  if (!setup.onStation) {
    setup.onStation = true;
    // The instrument's height only where the sights' heights are compared.
    com::ComPtr<IInstrumentSetup> instrument;
    if (!setups_.HeightsDropped(setup.place) && setups_.Points().Get(setup.station).hasHeight)
      if (const com::ComPtr<IDataObject> object = setups_.ObjectOf(setups_.SetupOf(setup.place)))
        instrument = object.As<IInstrumentSetup>();
    reduction_.SetStation(setups_.ViewOf(setup.station).Get(), instrument.Get());
  }
  return reduction_.Reduce(PolarOfObject(setups_.ObjectOf(sight.measurement)).Get());
}

// `at` is the place in setup.sights, not the index among all sights. Each reduction is kept, as
// the orientation, the plan test and the height test may all want the same sight. The reference
// holds until the next ReadSetup on this setup.
const ReducedSight& SightPolicy::Reduced(SetupSights& setup, size_t at) {
  if (!setup.reduced[at]) setup.reduced[at] = Reduce(setup, setup.sights[at]);
  return *setup.reduced[at];
}

std::optional<GridPosition> SightPolicy::PositionAt(uint32_t row) const {
  const ProvisionalPoints::Point point = setups_.Points().Get(row);
  // The flag alone is not enough: with a NaN ordinate each miss would compare as false and each
  // sight seem to agree.
  if (!point.hasPosition || std::isnan(point.easting) || std::isnan(point.northing))
    return std::nullopt;
  return GridPosition{point.easting, point.northing};
}

// The first of the backsight's sights with a direction decides, and it needs no distance. A set
// circle therefore wins over a later reading as long as both are in, which is why
// OrientByCircleOrReading comes before the rule that uses this.
std::optional<SightPolicy::Orientation> SightPolicy::OrientationOf(SetupSights& setup) {
  const std::optional<GridPosition> from = PositionAt(setup.station);
  const std::optional<GridPosition> to = PositionAt(setup.first->target);
  if (!from || !to || !reduction_.Made()) return std::nullopt;
  // Its first measurement with a direction.
  for (size_t at = setup.first - setup.sights.begin(); at < setup.sights.size(); ++at) {
    if (setup.sights[at].target != setup.first->target) continue;
    if (const ReducedSight& reduced = Reduced(setup, at); reduced.direction)
      return Orientation{*from, survey::OrientationOf(*from, *to, *reduced.direction)};
  }
  return std::nullopt;
}

// A target without a position cannot be missed, and the answer is false.
bool SightPolicy::Misses(const Orientation& orientation, const ProvisionalSetups::SightOf& sight,
                         const ReducedSight& reduced) const {
  const std::optional<GridPosition> target = PositionAt(sight.target);
  return target && MissesTarget(orientation.station, orientation.angle, reduced, *target);
}

// The measurement object is fetched only once a miss is certain. Misses has then also shown that
// the target has a position, so the result of PositionAt can be used without a test.
std::optional<std::string> SightPolicy::Misclosure(const Orientation& orientation,
                                                   const ProvisionalSetups::SightOf& sight,
                                                   const ReducedSight& reduced) {
  if (!Misses(orientation, sight, reduced)) return std::nullopt;
  const com::ComPtr<IPolarMeasurement> polar = PolarOfObject(setups_.ObjectOf(sight.measurement));
  return SightMisclosure(orientation.station, orientation.angle, reduced, *PositionAt(sight.target),
                         {polar.Get(), setups_.Points().Reference(), angles_.Get()});
}

// `misclosure` has to begin with its verb, as SightMisclosure writes it, because it is set right
// after "its sight".
std::string SightPolicy::DoesNotClose(const SetupSights& setup,
                                      const ProvisionalSetups::SightOf& sight,
                                      const std::string& misclosure) {
  // Named before the backsight's measurement is asked for: its set may hand the same object.
  const std::string target =
      ParentPointName(setups_.ObjectOf(sight.measurement).Get(), kSightTargetRole);
  const std::string backsight =
      ParentPointName(setups_.ObjectOf(setup.first->measurement).Get(), kSightTargetRole);
  return "The setup on " + StationName(setup.place) + " does not close on " + target +
         ": oriented by its backsight " + backsight + ", its sight " + misclosure +
         ". The sight orients none of the shots after it and moves no point." +
         LineWords(lines_.Get(), sight.measurement.id);
}

// Settles which of two directions orients a setup whose book gives both for its backsight: the
// circle as it was set, without a distance, or the later reading with one. The loser is dropped,
// and the method's next run orients by the other. Where the two agree, or one is missing, both
// stay.
HRESULT SightPolicy::OrientByCircleOrReading(size_t* changed) {
  if (!OnGrid()) return S_OK;
  if (orientationChosen_.size() < setups_.KeptSetups())
    orientationChosen_.resize(setups_.KeptSetups());
  SetupSights setup;
  for (size_t place = 0; place < setups_.KeptSetups(); ++place) {
    if (orientationChosen_[place] || !ReadSetup(place, &setup)) continue;
    // Marked before the outcome is known, so that a setup is weighed once only. One that ReadSetup
    // turned down stays open for a later call, when its station may have a position.
    orientationChosen_[place] = true;
    if (!reduction_.Made()) return E_UNEXPECTED;
    // The set circle: the backsight's first sight without a distance; the reading: its first
    // with one.
    std::optional<ProvisionalSetups::SightOf> circle, reading;
    std::optional<double> circleDirection, readDirection;
    for (size_t at = setup.first - setup.sights.begin();
         at < setup.sights.size() && !(circle && reading); ++at) {
      if (setup.sights[at].target != setup.first->target) continue;
      const ReducedSight& reduced = Reduced(setup, at);
      if (!reduced.direction) continue;
      if (!reduced.distance && !circle) {
        circle = setup.sights[at];
        circleDirection = reduced.direction;
      } else if (reduced.distance && !reading) {
        reading = setup.sights[at];
        readDirection = reduced.direction;
      }
    }
    // A circle sight that comes after the reading does not count as the setting of the circle.
    if (!circle || !reading || circle->index > reading->index) continue;
    const std::optional<GridPosition> to = PositionAt(setup.first->target);
    const std::optional<GridPosition> from = PositionAt(setup.station);
    if (!from || !to) continue;
    const double apart = std::hypot(to->easting - from->easting, to->northing - from->northing);
    // The remainder takes the difference across zero: 6.28 read against 0.01 set is a turn of
    // about -0.013, not 6.27.
    const double turn = std::remainder(*readDirection - *circleDirection, 2.0 * std::numbers::pi);
    // The turn times the distance is the shift sideways at the backsight. At 100 away the
    // allowance is 0.3: a turn of 0.002 shifts by 0.2 and passes, one of 0.01 shifts by 1.0 and
    // does not.
    if (std::fabs(turn) * apart <= 0.1 + 0.002 * apart) continue;
    // A later sight of a point with a position decides: the circle holds where one agrees with
    // it and none with the reading.
    const Orientation byCircle{*from, survey::OrientationOf(*from, *to, *circleDirection)};
    const Orientation byReading{*from, survey::OrientationOf(*from, *to, *readDirection)};
    std::string decider;
    for (size_t at = 0; at < setup.sights.size() && decider.empty(); ++at) {
      const ProvisionalSetups::SightOf& sight = setup.sights[at];
      // Both halves are needed: a sight that fits both orientations, or neither, does not tell
      // which is right.
      if (IsCheck(setup, sight) && !Misses(byCircle, sight, Reduced(setup, at)) &&
          Misses(byReading, sight, Reduced(setup, at)))
        decider = ParentPointName(setups_.ObjectOf(sight.measurement).Get(), kSightTargetRole);
    }
    const MisclosureUnits units{PolarOfObject(setups_.ObjectOf(reading->measurement)).Get(),
                                setups_.Points().Reference(), angles_.Get()};
    const std::string angles =
        " is set at " +
        AngleWords(std::remainder(*circleDirection, 2.0 * std::numbers::pi), units) +
        " but read at " + AngleWords(std::remainder(*readDirection, 2.0 * std::numbers::pi), units);
    const std::string backsight =
        ParentPointName(setups_.ObjectOf(setup.first->measurement).Get(), kSightTargetRole);
    warn_("The backsight " + backsight + " of the setup on " + StationName(place) + angles +
          (decider.empty()
               ? ": the reading orients its shots, as no later sight decides."
               : ": the circle holds, as its sight of " + decider + " agrees with it.") +
          LineWords(lines_.Get(), reading->measurement.id));
    // Just one of the two goes, so the backsight keeps a sight to orient the setup by.
    setups_.DropSight(place, decider.empty() ? circle->index : reading->index);
    ++*changed;
  }
  return S_OK;
}

HRESULT SightPolicy::DropWhatDisagrees(size_t* changed) {
  // Comes before the loop, as the height test can only use targets whose heights have been read
  // into the table.
  ReadTargetHeights();
  const bool onGrid = OnGrid();
  // Collected over the setups and applied after the loop, so that no setup is altered while others
  // are still being judged.
  HeightFindings heights;
  SetupSights setup;
  for (size_t place = 0; place < setups_.KeptSetups(); ++place) {
    if (!ReadSetup(place, &setup)) continue;
    if (onGrid) DropSightsOffTheirPoints(setup, changed);
    // Once a sight is dropped in plan, the next run may place points anew, so heights are no
    // longer looked at in this call.
    if (*changed == 0) FindHeightsOffTheirPoints(setup, &heights);
  }
  // Height findings made before the first drop in plan are discarded here without a warning; a
  // later call finds them again if they still hold.
  if (*changed > 0) return S_OK;
  for (const std::string& warning : heights.warnings) warn_(warning);
  for (size_t place : heights.setups) setups_.DropHeights(place);
  for (size_t index : heights.sights) setups_.DropSightHeight(index);
  *changed = heights.warnings.size();
  return S_OK;
}

void SightPolicy::DropSightsOffTheirPoints(SetupSights& setup, size_t* changed) {
  // Without a sight that can test the orientation there is nothing to drop, and the setup's
  // reductions are spared.
  if (std::none_of(setup.sights.begin(), setup.sights.end(),
                   [&](const auto& sight) { return IsCheck(setup, sight); }))
    return;
  const std::optional<Orientation> orientation = OrientationOf(setup);
  if (!orientation) return;
  for (size_t at = 0; at < setup.sights.size(); ++at) {
    const ProvisionalSetups::SightOf& sight = setup.sights[at];
    if (!IsCheck(setup, sight) || !Misses(*orientation, sight, Reduced(setup, at))) continue;
    // No warning yet: the position it was judged by may itself change in the next run. Settle
    // tests the sight again and speaks then.
    droppedSights_.push_back({setup.place, sight.index});
    setups_.DropSight(setup.place, sight.index);
    ++*changed;
  }
}

// Tests each sight dropped in plan against the positions as they stand now. One that misses
// nothing is given back, one that still misses is kept out and warned of, and one whose setup can
// no longer be oriented stays out in silence.
HRESULT SightPolicy::Settle(size_t* changed) {
  *changed = 0;
  SetupSights setup;
  std::vector<std::string> warnings;
  for (auto dropped = droppedSights_.begin(); dropped != droppedSights_.end();) {
    // Read by its index, since ReadSetup passes over dropped sights. For the same reason it has no
    // slot in setup.reduced and goes through Reduce, not Reduced.
    const ProvisionalSetups::SightOf sight = setups_.SightAt(dropped->index);
    std::optional<Orientation> orientation;
    if (ReadSetup(dropped->place, &setup)) orientation = OrientationOf(setup);
    // Also none where the target has no position now: the sight then contradicts nothing and may
    // be given back.
    const std::optional<std::string> misclosure =
        orientation ? Misclosure(*orientation, sight, Reduce(setup, sight)) : std::nullopt;
    // Given back once at most, so that the runs end.
    if (orientation && !misclosure &&
        std::find(givenBack_.begin(), givenBack_.end(), dropped->index) == givenBack_.end()) {
      setups_.RestoreSight(dropped->index);
      givenBack_.push_back(dropped->index);
      dropped = droppedSights_.erase(dropped);
      ++*changed;
      continue;
    }
    if (misclosure) warnings.push_back(DoesNotClose(setup, sight, *misclosure));
    // A sight given back earlier and dropped again ends up here even if it fits now; it stays out,
    // and no warning is written for it.
    ++dropped;
  }
  // The warnings gathered so far are let go when a sight was given back, because another run
  // follows from that. The other sights stay listed and are tested again at the next call.
  if (*changed > 0) return S_OK;
  for (const std::string& warning : warnings) warn_(warning);
  droppedSights_.clear();
  return S_OK;
}

void SightPolicy::SayPlacedInPlanOnly() {
  const ProvisionalPoints& points = setups_.Points();
  for (size_t place = 0; place < setups_.KeptSetups(); ++place) {
    const uint32_t station = setups_.StationOf(place);
    const ProvisionalPoints::Point at = points.Get(station);
    if (setups_.Dropped(place) || setups_.HeightsDropped(place) || at.placed || !at.hasPosition ||
        at.hasHeight)
      continue;
    bool heightSighted = false;
    std::vector<uint32_t> shots;
    int32_t first = 0;  // the measurement whose line the warning names
    setups_.ForEachSight(place, [&](const ProvisionalSetups::SightOf& sight) {
      // 0 stands for none yet, so the first sight read names the line, whatever it sights.
      if (first == 0) first = sight.measurement.id;
      const ProvisionalPoints::Point target = points.Get(sight.target);
      if (sight.target == station) return true;
      if (target.hasHeight)
        heightSighted = true;
      else if (!target.placed)
        shots.push_back(sight.target);
      return true;
    });
    // A setup that sights no point with a height is passed over without a warning.
    if (!heightSighted) continue;
    std::sort(shots.begin(), shots.end());
    // Counts points, not sights; unique needs equal rows side by side. Targets 7, 4, 7 sort to 4,
    // 7, 7 and count as 2.
    const size_t count = std::unique(shots.begin(), shots.end()) - shots.begin();
    const std::string shotWords = count == 0 ? ""
                                  : count == 1
                                      ? ", nor has its shot"
                                      : ", nor have its " + std::to_string(count) + " shots";
    warn_("The setup on " + StationName(place) +
          " is placed in plan only: its station has no height" + shotWords + "." +
          LineWords(lines_.Get(), first));
  }
}

// Runs once: the flag makes later calls return at once, so a target first sighted after that is
// not read here.
void SightPolicy::ReadTargetHeights() {
  if (targetHeightsRead_) return;
  targetHeightsRead_ = true;
  // Read together, a thousand at a time: read alone, each would be a round trip to the store.
  constexpr size_t kHeld = 1024;
  ProvisionalPoints& points = setups_.Points();
  std::vector<uint32_t> rows, records;
  for (size_t place = 0; place < setups_.KeptSetups(); ++place)
    if (!setups_.Dropped(place))
      setups_.ForEachSight(place, [&](const ProvisionalSetups::SightOf& sight) {
        const ProvisionalPoints::Point point = points.Get(sight.target);
        // Only targets that had a position before the run and have a record to read from; a row
        // already read is not asked for again.
        if (sight.placed && !point.heightRead && point.record != ProvisionalPoints::kNoRecord)
          rows.push_back(sight.target);
        return true;
      });
  // Sorted and made unique so that a point sighted from many setups is read once.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  StoredHeights heights(records_);
  // With 2500 rows the batches are 0 to 1023, 1024 to 2047 and 2048 to 2499. Each batch is read
  // before its heights are given to the points, and the records are cleared for the next.
  for (size_t from = 0; from < rows.size(); from += kHeld) {
    const size_t to = std::min(rows.size(), from + kHeld);
    records.clear();
    for (size_t i = from; i < to; ++i) records.push_back(points.Get(rows[i]).record);
    heights.Read(records);
    for (size_t i = from; i < to; ++i) heights.GiveTo(points, rows[i]);
  }
}

// Only collects: warnings, setups and sights go into `found`, and DropWhatDisagrees applies them
// if nothing was dropped in plan. Without a height of the station no sight gives one, and there is
// nothing to compare.
void SightPolicy::FindHeightsOffTheirPoints(SetupSights& setup, HeightFindings* found) {
  ProvisionalPoints& points = setups_.Points();
  const size_t place = setup.place;
  if (setups_.HeightsDropped(place) || !points.Get(setup.station).hasHeight) return;
  // The height misclosure of the sight at `at`, where its target has a height something else
  // gave it.
  auto misclosure = [&](size_t at) -> std::optional<std::string> {
    const ProvisionalSetups::SightOf& sight = setup.sights[at];
    const ProvisionalPoints::Point target = points.Get(sight.target);
    // Sights already blamed in this round, by this setup or one before it, count as out, so a
    // disagreement is not told twice. As in IsCheck, a target sighted once must have been placed
    // before the run; otherwise its height would come from this very sight. Unlike there, the
    // backsight is tested too.
    if (sight.heightDropped || found->sights.contains(sight.index) ||
        sight.target == setup.station || !target.hasHeight ||
        !(sight.placed || sighted_[sight.target] > 1))
      return std::nullopt;
    const ReducedSight& reduced = Reduced(setup, at);
    if (!MissesHeight(reduced, target.height)) return std::nullopt;
    const com::ComPtr<IPolarMeasurement> polar = PolarOfObject(setups_.ObjectOf(sight.measurement));
    return HeightMisclosure(reduced, target.height, {polar.Get(), points.Reference()});
  };
  auto disagrees = [&](const ProvisionalSetups::SightOf& sight, const std::string& target,
                       const std::string& misclosure, const std::string& consequence) {
    found->warnings.push_back("The setup on " + StationName(place) +
                              " does not agree in height with " + target + ": " + misclosure + "." +
                              (consequence.empty() ? "" : " " + consequence) +
                              LineWords(lines_.Get(), sight.measurement.id));
  };
  // The backsight first: where it disagrees, the station's or instrument's height is in doubt.
  for (size_t at = 0; at < setup.sights.size(); ++at) {
    const ProvisionalSetups::SightOf& sight = setup.sights[at];
    if (sight.target != setup.first->target) continue;
    if (const std::optional<std::string> missed = misclosure(at)) {
      size_t shots = 0;
      // Counts sights, not points: a point shot twice adds 2.
      for (const ProvisionalSetups::SightOf& shot : setup.sights)
        shots += !points.Get(shot.target).placed && shot.target != setup.first->target;
      // A setup that sights only its backsight has no shots to say.
      disagrees(sight, ParentPointName(setups_.ObjectOf(sight.measurement).Get(), kSightTargetRole),
                *missed,
                shots == 0 ? std::string()
                           : "Its " + std::to_string(shots) +
                                 (shots == 1 ? " shot is" : " shots are") + " given no height.");
      // The setup's other sights are not looked at, as they build on the same station and
      // instrument height and would only repeat the doubt.
      found->setups.push_back(place);
      return;
    }
  }
  // Else a sight that disagrees gives its own target no height, and where the setup sights
  // that point more than once, neither sight does.
  std::vector<uint32_t> blamed;  // the targets given no height by this setup
  for (size_t at = 0; at < setup.sights.size(); ++at) {
    const ProvisionalSetups::SightOf& sight = setup.sights[at];
    // The backsight was tested above, and a target is blamed once for each setup, however often it
    // is sighted.
    if (sight.target == setup.first->target ||
        std::find(blamed.begin(), blamed.end(), sight.target) != blamed.end())
      continue;
    const std::optional<std::string> missed = misclosure(at);
    if (!missed) continue;
    // The station's other sights of the point: this setup's, and those of the setups beside it
    // on the same station (the instrument set up again at another height). Which of them is
    // wrong nothing tells, so none gives it a height.
    std::vector<size_t> others;
    // For a target marked as placed, only the sight that disagrees loses its height; the others
    // keep theirs and are tested on their own.
    if (!points.Get(sight.target).placed) {
      auto collect = [&](size_t beside) {
        setups_.ForEachSight(beside, [&](const ProvisionalSetups::SightOf& other) {
          if (other.target == sight.target && other.index != sight.index)
            others.push_back(other.index);
          return true;
        });
      };
      collect(place);
      // The comparison comes before the step, so the loop ends at 0 without reading below it. From
      // place 3 it looks at 2, 1 and 0, and stops at the first setup on another station. A dropped
      // setup is skipped but does not end the walk.
      for (size_t beside = place; beside-- > 0 && setups_.StationOf(beside) == setup.station;)
        if (!setups_.Dropped(beside)) collect(beside);
      for (size_t beside = place + 1;
           beside < setups_.KeptSetups() && setups_.StationOf(beside) == setup.station; ++beside)
        if (!setups_.Dropped(beside)) collect(beside);
    }
    const bool twice = !others.empty();
    const std::string target =
        ParentPointName(setups_.ObjectOf(sight.measurement).Get(), kSightTargetRole);
    blamed.push_back(sight.target);
    disagrees(sight, target, *missed,
              twice ? "The setup's sights give " + target + " no height."
                    : "The sight gives " + target + " no height.");
    found->sights.insert(sight.index);
    // Sights of neighbouring setups go in as well, so when those setups have their turn the test
    // above passes over them.
    found->sights.insert(others.begin(), others.end());
  }
}

}  // namespace survey
