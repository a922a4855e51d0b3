// The pass of the point merge before its points are stored: provisional positions for merged
// points that have none. The imported setups and measurements that involve an unplaced point
// become Calcora's point setups (made one at a time as the method asks for them, see
// ProvisionalSetups.h), with one row of plain values per point (ProvisionalPoints.h: the placed
// ones filled from their shapes; a backsight without a position, whose book gives its azimuth, by
// a placed point along it); the provisional coordinates method places them, and each new position
// goes into the survey point's shape before the point merge stores it (and copies it into the
// point data object), so that a point is written once. A setup on a placed station is checked
// against its backsight as it is added; one on a station or backsight the method places, once it
// has run, and then every later sight of a point with a position against the orientation its
// backsight gives (SightAgreement.h): what disagrees is left out and the method runs again. So
// are the heights of a setup whose sight of a point with a known height disagrees in height.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DataSetWalk.h"
#include "LayerSlots.h"
#include "ProvisionalSetups.h"
#include "SightAgreement.h"
#include "SightPolicy.h"
#include "StepProgress.h"
#include "StoredHeights.h"
#include "TLDataExMerger.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "gdb/DatasetInterfaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/CoordinateConversion.h"
#include "survey/types/DataObjects.h"
#include "survey/types/ProvisionalCoordinatesMethod.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "survey/types/SurveyPointInfo.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataObjectStorage.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/QmxObjects.h"
#include "surveycore/SpillPages.h"
#include "surveycore/SpillSort.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey {
namespace {

constexpr int32_t kProvisionalStationRole = 1;  // a setup data object's station
constexpr int32_t kProvisionalTargetRole = 2;   // a measurement's setup and target point

}  // namespace

// The setups a provisional pass may take and their measurements, found in one walk over the
// measurement sets rather than by asking the sets for each setup's measurements: that makes each
// set index its children, tens of bytes a measurement for the rest of the import.
struct ProvisionalSightings {
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Setup {
    com::ComPtr<IDataObject> object;
    uint32_t set = 0;          // as ProvisionalSetups places it
    uint32_t station = kNone;  // its place in `points`
    // The merge record of a station with a shape, whose height is read: MergeRecords::kNone for
    // none.
    uint32_t heightRecord = MergeRecords::kNone;
  };
  // A measurement sighting a point from one of the setups.
  struct Sighting {
    uint32_t setup;   // its place in `setups`
    uint32_t set;     // the measurement's set, as ProvisionalSetups places it
    int32_t id;       // the measurement's identifier there
    uint32_t target;  // its place in `points`
    double azimuth;   // the backsight azimuth the book gives; NaN for none
  };
  // By setup, and in each the order of the sets and identifiers: the measurement sets take their
  // places in the order they are walked.
  struct BySetup {
    bool operator()(const Sighting& a, const Sighting& b) const {
      return std::tie(a.setup, a.set, a.id) < std::tie(b.setup, b.set, b.id);
    }
  };
  // A point found: a setup's station or a measurement's target.
  struct Point {
    DataObjectPlace place;
    // Where `positioned`: a merged point's shape, in the survey's reference. Its point is asked
    // for it once (a point waiting in its merger is made again for each asking).
    double easting;
    double northing;
    // The row of its merge record (MergeRecords::kNone for a point not merged), kept so that it
    // is looked up once.
    uint32_t record;
    uint32_t row;  // its row in the pass's table once it is met there; kNone before
    bool positioned;
  };
  // A large book has millions of sightings: they wait in a temporary file while they are sorted.
  static constexpr size_t kSortedInMemory = 65536;
  // A point per shot, found and met in the order of the book: the points wait in a temporary
  // file behind windows too.
  static constexpr size_t kPointPages = 32;
  static constexpr size_t kRecordPages = 16;

  std::vector<Setup> setups;  // in the order of their sets
  // The setups' stations and the measurements' targets, each once, and by the same place whether
  // the point is a merged one without a shape.
  surveycore::SpillCells<Point> points{kPointPages};
  uint32_t pointCount = 0;
  // By the row of its merge record, a merged point's place in `points` plus one (0 before it is
  // found); a point not merged (a few) by its place.
  surveycore::SpillCells<uint32_t> pointOfRecord{kRecordPages};
  std::unordered_map<DataObjectPlace, uint32_t, DataObjectPlaceHash> pointOfPlace;
  surveycore::SpillSort<Sighting, BySetup> sightings{kSortedInMemory, BySetup()};
  std::vector<Sighting> current;  // the sightings of the setup being added
};

// What one provisional pass works with.
struct TLDataExMerger::ProvisionalPass {
  ProvisionalPass(ProvisionalSetups& setups, const MergeRecords& records,
                  ProvisionalSightings* found, com::ComPtr<IBookMeasurementLines> lines,
                  SightPolicy::Warn warn)
      : table(setups.Points()),
        found(found),
        lines(lines),
        stationHeights(records),
        policy(setups, records, std::move(lines), std::move(warn)) {}
  // The setups are added: what found them goes before the computation.
  void ForgetSightings() { found = nullptr; }

  ProvisionalPoints& table;
  // Each of its points takes its row once it is met as a station or target; taken once, as no
  // shape changes before the positions are written.
  ProvisionalSightings* found;
  // The lines of the book's measurements, where the converter knows them.
  com::ComPtr<IBookMeasurementLines> lines;
  // The heights of the next stations, read together ahead of their setups.
  StoredHeights stationHeights;
  bool compute = false;  // the current setup involves an unplaced point
  // The current setup stands on a placed station and sights a placed point other than its
  // backsight, or its station has a height to compare its backsight with: a check, kept to be
  // judged after each run though it places nothing (the method is not given it).
  bool checks = false;
  // What is kept of the setups and sights once the method ran.
  SightPolicy policy;
  // Kept setups on a placed station that sight no placed point: said after the computation
  // when none of their points was placed, as nothing oriented them.
  struct Unoriented {
    size_t place;  // in ProvisionalSetups
    std::string station;
  };
  std::vector<Unoriented> unoriented;
};

HRESULT TLDataExMerger::ComputeProvisionalPositions(ITrackCancel* tracker) {
  com::ComPtr<IEnumDataObjectSet> setupSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindInstrumentSetup);
  if (!setupSets) return S_FALSE;
  com::ComPtr<ProvisionalSetups> setups;
  if (FAILED(com::MakeObject(&setups))) return E_UNEXPECTED;
  ProvisionalPoints& points = setups->Points();
  if (auto geoDataset = m_spTargetSurvey.As<IGeoDataset>()) {
    com::ComPtr<ISpatialReference> reference;
    geoDataset->SpatialReference(reference.ReleaseAndGetAddressOf());
    points.SetReference(reference.Get());
  }
  points.SetRecords(&records_);
  auto found = std::make_unique<ProvisionalSightings>();
  if (HRESULT hr = FindProvisionalSightings(*setups, setupSets.Get(), *found, tracker); FAILED(hr))
    return hr;
  ProvisionalPass pass(
      *setups, records_, found.get(),
      m_spImportSettings ? m_spImportSettings.As<IBookMeasurementLines>() : nullptr,
      [this](const std::string& warning) { LogMessage(warning, 1); });
  {
    ProvisionalSightings& sightings = *found;
    // Each setup that involves an unplaced point is kept as the sets and identifiers of its data
    // objects; the method's container makes its point setup from them when asked.
    auto addSetup = [&](const ProvisionalSightings::Setup& setup) -> HRESULT {
      if (!KeepGoing(tracker)) return E_ABORT;
      pass.compute = false;
      pass.checks = false;
      if (setup.station == ProvisionalSightings::kNone) return S_OK;
      uint32_t stationRow = 0;
      bool placed = false;
      HRESULT found = ProvisionalCoordinateOf(pass, setup.station, true, &stationRow, &placed);
      if (FAILED(found)) return found;
      if (found != S_OK) return S_OK;
      ProvisionalSetups::Held held{0, setup.set};
      setup.object->ObjectID(&held.id);
      setups->BeginSetup(held, stationRow, placed);
      bool oriented = false;
      HRESULT added = AddProvisionalSights(pass, *setups, setup.station, stationRow, placed,
                                           &oriented, tracker);
      // S_FALSE: the setup's backsight disagrees with its coordinates, and it takes no part.
      const bool keep = added == S_OK && (pass.compute || pass.checks);
      setups->EndSetup(keep, pass.compute);
      if (keep && placed && !oriented)
        pass.unoriented.push_back(
            {setups->KeptSetups() - 1,
             PointNameOf(ObjectAt(sightings.points.Get(setup.station).place).Get())});
      return FAILED(added) ? added : S_OK;
    };
    // The heights of the next stations, read together for the setups up to `readUntil`.
    constexpr size_t kStationsAhead = 1024;
    size_t readUntil = 0;
    std::vector<uint32_t> stationRecords;
    auto readStationHeights = [&](size_t from) {
      readUntil = std::min(from + kStationsAhead, sightings.setups.size());
      stationRecords.clear();
      for (size_t s = from; s < readUntil; ++s)
        if (const uint32_t record = sightings.setups[s].heightRecord; record != MergeRecords::kNone)
          stationRecords.push_back(record);
      pass.stationHeights.Read(stationRecords);
    };
    // The sightings come back by setup: every setup before a sighting's is complete.
    uint32_t place = 0;
    HRESULT failed = S_OK;
    auto addSetupsBefore = [&](size_t end) {
      for (; place < end && SUCCEEDED(failed); ++place) {
        if (place == readUntil) readStationHeights(place);
        failed = addSetup(sightings.setups[place]);
        sightings.current.clear();
      }
    };
    sightings.sightings.Merge([&](const ProvisionalSightings::Sighting& sighting) {
      addSetupsBefore(sighting.setup);
      if (SUCCEEDED(failed)) sightings.current.push_back(sighting);
    });
    addSetupsBefore(sightings.setups.size());
    if (FAILED(failed)) return failed;
  }
  pass.ForgetSightings();
  found.reset();

  // Once the method ran, each setup is checked against its backsight where it was not before
  // (its station or backsight placed by the method), and its later sights of points with a
  // position against the orientation the backsight gives; a setup that disagrees with its
  // backsight, or a sight that disagrees, is dropped and the method runs again without it, as
  // what it placed may have placed further points. A backsight azimuth on a station the method
  // placed is sighted along then, and the method runs again with it.
  for (size_t dropped = 1; dropped > 0;) {
    auto method =
        MakeCalcoraObject<IProvisionalCoordinatesMethod>(CLSID_ProvisionalCoordinatesMethod);
    if (!method) return E_UNEXPECTED;
    method->SetPointSetupContainer(static_cast<IPointSetupContainer*>(setups.Get()));
    // A failed computation fails the merge: its points would be stored without the positions
    // their shots give them.
    if (HRESULT computed = method->Compute(); FAILED(computed)) {
      if (computed == E_ABORT) return computed;
      const std::string reason = com::ComError::FromErrorInfo(computed).Description();
      LogMessage(
          "DataExchangeMerger, merge survey points: Failed to compute the provisional "
          "positions" +
              (reason.empty() ? std::string() : ": " + reason),
          3);
      return computed;
    }
    if (!KeepGoing(tracker)) return E_ABORT;
    if (HRESULT hr = pass.policy.Judge(&dropped); FAILED(hr)) return hr;
    if (dropped == 0)
      if (HRESULT hr = pass.policy.Settle(&dropped); FAILED(hr)) return hr;
    if (dropped > 0) points.ForgetComputed();
  }
  pass.policy.SayPlacedInPlanOnly();
  for (const ProvisionalPass::Unoriented& setup : pass.unoriented) {
    if (setups->AnyTargetPlaced(setup.place)) continue;
    // The line of its first sight.
    int32_t first = 0;
    setups->ForEachSight(setup.place, [&](const ProvisionalSetups::SightOf& sight) {
      first = sight.measurement.id;
      return false;
    });
    LogMessage("The setup on " + setup.station +
                   " is not oriented: it sights no point with a position and its book gives no "
                   "backsight azimuth. Its shots are not placed." +
                   LineWords(pass.lines.Get(), first),
               1);
  }
  return WriteProvisionalPositions(pass);
}

HRESULT TLDataExMerger::FindProvisionalSightings(ProvisionalSetups& setups,
                                                 IEnumDataObjectSet* setupSets,
                                                 ProvisionalSightings& found,
                                                 ITrackCancel* tracker) {
  // The setups and points, each known by its place: a data object's parents are named so without
  // an object made for each.
  std::unordered_map<DataObjectPlace, uint32_t, DataObjectPlaceHash> setupPlaces;
  // The place in found.points of the point at `place` (whose merge record is `record`), added
  // when it is new.
  auto pointOf = [&](const DataObjectPlace& place, const MergeRecord& record) {
    if (record) {
      found.pointOfRecord.Reach(record.Row());
      if (const uint32_t known = found.pointOfRecord.Get(record.Row())) return known - 1;
    } else if (auto known = found.pointOfPlace.find(place); known != found.pointOfPlace.end()) {
      return known->second;
    }
    const uint32_t at = found.pointCount++;
    ProvisionalSightings::Point point{
        place, 0.0, 0.0, record ? record.Row() : MergeRecords::kNone, ProvisionalSightings::kNone,
        false};
    com::ComPtr<IPoint> shape;
    if (record && GetRecordShape(record, shape.ReleaseAndGetAddressOf()) == S_FALSE) {
      if (ISpatialReference* reference = setups.Points().Reference()) shape->Project(reference);
      shape->QueryCoords(&point.easting, &point.northing);
      point.positioned = true;
    }
    found.points.Reach(at);
    found.points.Set(at, point);
    if (record)
      found.pointOfRecord.Set(record.Row(), at + 1);
    else
      found.pointOfPlace.emplace(place, at);
    return at;
  };
  PassProgress progress(tracker, CountDataObjects(setupSets), 1, kPointPassesProgress,
                        kProvisionalSetupsProgress);
  HRESULT hr = ForEachDataObject(
      setupSets, [&](IDataObjectSet* setupSet, const com::ComPtr<IDataObject>& setup) {
        if (!KeepGoing(tracker)) return E_ABORT;
        progress.StepOn();
        if (!setup.As<IQMXSetup>() || !setup.As<IInstrumentSetup>()) return S_OK;
        setupPlaces.emplace(PlaceOf(setup.Get()), static_cast<uint32_t>(found.setups.size()));
        found.setups.push_back({setup, setups.PlaceOf(setupSet)});
        ProvisionalSightings::Setup& added = found.setups.back();
        // Its station: its first parent in the station role.
        ForEachParentPlace(setup.Get(), [&](const DataObjectPlace& parent, int32_t role) {
          if (role != kProvisionalStationRole) return true;
          added.station = pointOf(parent, RecordAt(parent));
          if (const ProvisionalSightings::Point station = found.points.Get(added.station);
              station.positioned)
            added.heightRecord = station.record;
          return false;
        });
        return S_OK;
      });
  if (FAILED(hr)) return hr;

  com::ComPtr<IEnumDataObjectSet> measurementSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindPolarMeasurement);
  if (!measurementSets) return S_OK;
  std::vector<uint32_t> setupsOfMeasurement;
  // A measurement sights its target for each setup that holds it in the target role.
  hr = ForEachDataObject(
      measurementSets.Get(), [&](IDataObjectSet* set, const com::ComPtr<IDataObject>& measurement) {
        if (!KeepGoing(tracker)) return E_ABORT;
        if (!measurement.As<IPolarMeasurement>()) return S_OK;
        // One walk over the parents in the target role: the setups, and the first point as the
        // target.
        setupsOfMeasurement.clear();
        std::optional<DataObjectPlace> target;
        MergeRecord targetRecord;
        // Asked once: the parents and the backsight azimuth are both read through it.
        const com::ComPtr<IDataObjectStorage> storage = measurement.As<IDataObjectStorage>();
        ForEachParentPlace(
            measurement.Get(), storage.Get(), [&](const DataObjectPlace& parent, int32_t role) {
              if (role != kProvisionalTargetRole) return true;
              auto setup = setupPlaces.find(parent);
              if (setup == setupPlaces.end()) {
                // A merged point has a record; another parent is asked whether it is a point.
                if (target) return true;
                targetRecord = RecordAt(parent);
                if (targetRecord || ObjectAt(parent).As<ITLSurveyPoint>()) target = parent;
              } else if (std::find(setupsOfMeasurement.begin(), setupsOfMeasurement.end(),
                                   setup->second) == setupsOfMeasurement.end()) {
                setupsOfMeasurement.push_back(setup->second);
              }
              return true;
            });
        if (!target || setupsOfMeasurement.empty()) return S_OK;
        ProvisionalSightings::Sighting sighting{0, setups.PlaceOf(set), 0, 0, std::nan("")};
        measurement->ObjectID(&sighting.id);
        sighting.target = pointOf(*target, targetRecord);
        // Only a sighting of a merged point without a shape takes its backsight azimuth (see
        // AddProvisionalSights), and only a backsight's record holds one: the others are not
        // asked for it, as the asking makes an object.
        double azimuth = 0.0;
        if (targetRecord && !found.points.Get(sighting.target).positioned && storage &&
            storage->HasLayerValue(kSlotBacksightAzimuth) == S_OK)
          if (auto oriented = measurement.As<IBacksightAzimuth>();
              oriented && oriented->BacksightAzimuth(&azimuth) == S_OK)
            sighting.azimuth = azimuth;
        for (uint32_t setup : setupsOfMeasurement) {
          sighting.setup = setup;
          found.sightings.Add(sighting);
        }
        return S_OK;
      });
  return FAILED(hr) ? hr : S_OK;
}

HRESULT TLDataExMerger::AddProvisionalSights(ProvisionalPass& pass, ProvisionalSetups& setups,
                                             uint32_t station, uint32_t stationRow,
                                             bool stationPlaced, bool* oriented,
                                             ITrackCancel* tracker) {
  ProvisionalSightings& found = *pass.found;
  bool backsightChecked = false;
  uint32_t backsightRow = 0;
  for (auto at = found.current.begin(); at != found.current.end(); ++at) {
    const ProvisionalSightings::Sighting& sighting = *at;
    if (!KeepGoing(tracker)) return E_ABORT;
    uint32_t targetRow = 0;
    bool placed = false;
    HRESULT met = ProvisionalCoordinateOf(pass, sighting.target, false, &targetRow, &placed);
    if (FAILED(met)) return met;
    if (met != S_OK) continue;
    // The first placed point a placed station sights orients it: its measured distance must
    // agree with the coordinates, or the setup would be turned by a guess. The first of the
    // setup's measurements of it that has a distance is compared: a BK or 07 record has none, and
    // the BD, SS or 09 record after it measures the distance.
    if (placed && stationPlaced && backsightChecked && targetRow != backsightRow &&
        targetRow != stationRow)
      pass.checks = true;
    if (placed && stationPlaced && !backsightChecked) {
      backsightChecked = true;
      backsightRow = targetRow;
      com::ComPtr<ISurveyCoordinate> stationView = setups.ViewOf(stationRow);
      com::ComPtr<ISurveyCoordinate> backsightView = setups.ViewOf(targetRow);
      if (!stationView || !backsightView) return E_UNEXPECTED;
      auto other = at;
      int32_t handed = 0;  // the last measurement handed: the one that disagrees
      const std::optional<std::string> disagreement = pass.policy.BacksightDisagreement(
          stationView.Get(), backsightView.Get(), [&]() -> com::ComPtr<IDataObject> {
            for (; other != found.current.end(); ++other) {
              if (other->target != sighting.target) continue;
              const ProvisionalSetups::Held measurement{other->id, other->set};
              handed = other->id;
              ++other;
              return setups.ObjectOf(measurement);
            }
            return nullptr;
          });
      if (disagreement) {
        LogMessage(NotOrientedByBacksight(
                       PointNameOf(ObjectAt(found.points.Get(station).place).Get()),
                       PointNameOf(ObjectAt(found.points.Get(sighting.target).place).Get()),
                       *disagreement, LineWords(pass.lines.Get(), handed)),
                   1);
        return S_FALSE;
      }
      setups.MarkChecked();
      pass.checks = pass.checks || pass.table.Get(stationRow).hasHeight;
    }
    // A backsight without a position is sighted along the azimuth its book gives.
    if (!placed && stationPlaced && !std::isnan(sighting.azimuth)) {
      if (std::optional<uint32_t> mark =
              PointAlongAzimuth(pass.table, stationRow, sighting.azimuth)) {
        targetRow = *mark;
        placed = true;
      }
    }
    *oriented = *oriented || placed;
    setups.AddSight({sighting.id, sighting.set}, targetRow, placed);
    // On a station the method places, once it is placed.
    if (!placed && !stationPlaced && !std::isnan(sighting.azimuth))
      setups.MarkAzimuthSight(sighting.azimuth);
  }
  return S_OK;
}

HRESULT TLDataExMerger::ProvisionalCoordinateOf(ProvisionalPass& pass, uint32_t found, bool station,
                                                uint32_t* row, bool* placed) {
  ProvisionalSightings::Point seen = pass.found->points.Get(found);
  if (seen.row == ProvisionalSightings::kNone) {
    if (seen.record == MergeRecords::kNone) return S_FALSE;
    // The sightings were found by the shapes as they are.
    std::optional<std::pair<double, double>> position;
    if (seen.positioned) position.emplace(seen.easting, seen.northing);
    // An unplaced station stays unnamed, even when it is met later as a target.
    const bool named = !station || position;
    seen.row = pass.table.Add(seen.record, named, position);
    pass.found->points.Set(found, seen);
  }
  // The height a placed point shows is the one its shots' heights are computed from: a station's
  // is read as it is met, with those of the next stations; a target's with the others once the
  // method ran, where a sight of it is checked in height.
  if (station) pass.stationHeights.GiveTo(pass.table, seen.row);
  const ProvisionalPoints::Point point = pass.table.Get(seen.row);
  *row = seen.row;
  *placed = point.placed;
  if (!*placed) pass.compute = true;
  return S_OK;
}

HRESULT TLDataExMerger::WriteProvisionalPositions(ProvisionalPass& pass) {
  com::ComPtr<ISurveyFacet> facet = m_spTargetSurvey.As<ISurveyFacet>();
  // One shape carries every position: a survey point takes its values, not the shape.
  com::ComPtr<IPoint> point;
  if (FAILED(com::CreateObject(geometry::kClsidPoint, &point)) || !point) return E_UNEXPECTED;
  point->SetSpatialReference(pass.table.Reference());
  const com::ComPtr<IZAware> aware = point.As<IZAware>();
  const com::Variant asked(true);  // the third value the check takes, as its callers give it
  for (uint32_t row = 0; row < pass.table.size(); ++row) {
    const ProvisionalPoints::Point met = pass.table.Get(row);
    if (met.placed || met.record == ProvisionalPoints::kNoRecord || !met.hasPosition) continue;
    const com::ComPtr<IUnknown> stored = pass.table.SurveyPoint(row);
    auto own = stored ? stored.As<ITLSurveyPoint>() : nullptr;
    if (!own) continue;
    const double z = met.height;
    const bool hasHeight = met.hasHeight;
    point->PutCoords(met.easting, met.northing);
    if (aware) aware->SetZAware(hasHeight ? VARIANT_TRUE : VARIANT_FALSE);
    if (hasHeight) point->SetZ(z);
    // Made once for the check and the point's values.
    const com::Variant x(met.easting), y(met.northing);
    // Without the survey facet no position passes the check.
    if (!facet || FAILED(facet->CheckPosition(x, y, asked))) continue;
    // The computed position is the point's own: its easting, northing and height (through the
    // point's interface, with which a point waiting in its merger keeps them in its slots).
    own->SetEasting(x);
    own->SetNorthing(y);
    if (hasHeight) own->SetHeight(com::Variant(z));
    // The point's merge stores it with its shape and copies the shape into its data object.
    com::ComPtr<ISurveyGraphicsObject> graphics = stored.As<ISurveyGraphicsObject>();
    if (!graphics) continue;
    if (HRESULT hr = graphics->SetShape(point.Get()); FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace survey
