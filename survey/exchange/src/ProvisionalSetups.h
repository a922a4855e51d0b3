// ProvisionalSetups: the setups a provisional pass hands Calcora's provisional coordinates method,
// as a point setup container that makes each point setup when the method asks for it. The pass
// keeps per measurement only its set, its identifier and its target's row in the table of points
// (ProvisionalPoints.h), which the container gives the method as IProvisionalPointTable: a large
// book's measurement data objects would otherwise all stay alive until the computation ends. A
// point setup's measurements are fetched one at a time as the method reads them, so that each
// set hands the object it made last again rather than a new one for every measurement, and each
// set's units (those of its fields, which all its measurements give) are asked for once. The
// method reads a point setup's sights as plain values too (survey/types/ProvisionalSights.h). The
// measurements wait in a spill file behind a window: they are added and read setup by setup.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ProvisionalPoints.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Object.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "surveycore/DataObjectSet.h"
#include "surveycore/ScalarReferenceInterfaces.h"
#include "surveycore/SpillPages.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

// Makes a Calcora object by class identifier; null when it cannot be made.
template <class I>
com::ComPtr<I> MakeCalcoraObject(REFCLSID clsid) {
  com::ComPtr<I> made;
  CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, I::kIid, made.ReleaseAndGetVoidAddress());
  return made;
}

class ProvisionalSetups : public com::ComObject<IPointSetupContainer, IProvisionalPointTable> {
 public:
  // A data object as a set of this container and its identifier there.
  struct Held {
    int32_t id = 0;
    uint32_t set = 0;
  };

  // The place of `set` among the sets held; the set is held from then on.
  uint32_t PlaceOf(IDataObjectSet* set);
  // The points the setups stand on and sight, by row.
  ProvisionalPoints& Points() { return held_->views.Points(); }
  // A coordinate object of the point at `row`.
  com::ComPtr<ISurveyCoordinate> ViewOf(uint32_t row) { return held_->views.ViewOf(row); }

  // Starts a setup: its instrument setup data object, standing on the point at `row`.
  void BeginSetup(Held setup, uint32_t row, bool placed);
  // A measurement data object of the setup begun last, sighting the point at `target`.
  void AddSight(Held measurement, uint32_t target, bool placed);
  // The setup begun last was checked against its backsight as it was added.
  void MarkChecked() { setups_.back().checked = true; }
  // The sight added last is a backsight without a position whose book gives its azimuth, on a
  // station without one yet: it is sighted along the azimuth once the station is placed.
  void MarkAzimuthSight(double azimuth);
  // Ends the setup begun last: kept, or forgotten with its measurements. A kept setup that
  // `places` no point (its station and every target have a position) is only judged: the method
  // is not given it.
  void EndSetup(bool keep, bool places);
  // The setups kept so far; the last one's place is KeptSetups() - 1.
  size_t KeptSetups() const { return setups_.size(); }
  // The measurement data object of a sight.
  com::ComPtr<IDataObject> ObjectOf(Held measurement) const;
  // Whether a target of the kept setup at `place` has a position (after the method ran).
  bool AnyTargetPlaced(size_t place) const;
  // The kept setup at `place`: its instrument setup data object, its station's row, whether the
  // station had a position before the method ran, and whether it was dropped.
  Held SetupOf(size_t place) const { return setups_[place].setup; }
  uint32_t StationOf(size_t place) const { return setups_[place].point; }
  bool StationPlaced(size_t place) const { return setups_[place].placed; }
  bool Dropped(size_t place) const { return setups_[place].dropped; }
  bool Checked(size_t place) const { return setups_[place].checked; }
  // A sight of a kept setup: its place among all sights, its measurement, its target's row and
  // whether the target had a position before the method ran.
  struct SightOf {
    size_t index;
    Held measurement;
    uint32_t target;
    bool placed;
    bool heightDropped;  // it gives its target no height
  };
  // Calls `visit(sight)` for the sights of the kept setup at `place` in their order, but those
  // dropped, until it answers false.
  template <class Visit>
  void ForEachSight(size_t place, Visit&& visit) const {
    for (size_t i = setups_[place].firstSight; i < EndSight(place); ++i) {
      const Sight sight = held_->sights.Get(i);
      if (sight.dropped) continue;
      if (!visit(Of(i, sight))) return;
    }
  }
  // The sight at `index` among all sights, dropped or not.
  SightOf SightAt(size_t index) const { return Of(index, held_->sights.Get(index)); }
  // Takes the kept setup at `place` out of the method's next run: it places nothing.
  void Drop(size_t place);
  // Takes the sight at `index` of the kept setup at `place` out of the method's next run: it
  // neither orients the setup's later sights nor places its target.
  void DropSight(size_t place, size_t index);
  // Gives the dropped sight at `index` back to the method's next run.
  void RestoreSight(size_t index);
  // The sight at `index` gives its target no height in the method's next runs.
  void DropSightHeight(size_t index);
  // The sights of the kept setup at `place` give their targets no height in the method's next
  // runs: one of them disagrees in height with a point whose height is known.
  void DropHeights(size_t place);
  bool HeightsDropped(size_t place) const { return setups_[place].heightsDropped; }
  // The azimuth sights waiting for their stations, as (setup's place, sight's index, azimuth).
  struct AzimuthSight {
    size_t place;
    size_t index;
    double azimuth;
  };
  const std::vector<AzimuthSight>& AzimuthSights() const { return azimuthSights_; }
  // The waiting azimuth sight at `which` of AzimuthSights() sights the placed point at `target`
  // from now on.
  void SightAlongAzimuth(size_t which, uint32_t target);

  // IPointSetupContainer: a view of the pass; only the merger fills it.
  HRESULT Item(int32_t index, IPointSetup** pointSetup) override;
  HRESULT Count(int32_t* count) override;
  HRESULT Insert(int32_t, IUnknown*) override { return E_NOTIMPL; }
  HRESULT Remove(int32_t) override { return E_NOTIMPL; }
  HRESULT Clear() override { return E_NOTIMPL; }

  // IProvisionalPointTable
  HRESULT PointCount(int32_t* count) override;
  HRESULT PointValues(int32_t place, ProvisionalPointValues* values) override;
  HRESULT SetPointPosition(int32_t place, double easting, double northing,
                           const double* height) override;

 private:
  // Twelve bytes: a large book has millions.
  struct Sight {
    uint32_t target = 0;  // its row in the points
    int32_t id = 0;
    uint32_t set : 29;
    uint32_t placed : 1;
    uint32_t dropped : 1;
    uint32_t heightDropped : 1;
  };
  static_assert(sizeof(Sight) == 12);
  struct Setup {
    uint32_t point = 0;
    Held setup;
    bool placed = false;
    bool dropped = false;
    bool checked = false;         // against its backsight, as it was added
    bool sightsDropped = false;   // some of its sights are out of the method's runs
    bool heightsDropped = false;  // its sights give no heights
    size_t firstSight = 0;
  };
  // The units of a measurement set's fields as its first measurement read gives them: the hz
  // angle's, the v angle's, the slope distance's and the rod height's, each with its result.
  struct SetUnits {
    bool read = false;
    bool given = false;    // the measurements answer IPolarMeasurementUnitDef
    bool offsets = false;  // and IPolarMeasurementOffsets
    HRESULT results[4] = {};
    com::ComPtr<IScalarReference> units[4];
  };
  // The sets (with their units, by the same place), the sights and the points, shared with the
  // measurements of the point setups made.
  struct HeldObjects {
    // The sights of the setups begun and of the one being added.
    static constexpr size_t kWindowPages = 16;

    std::vector<com::ComPtr<IDataObjectSet>> sets;
    std::vector<std::shared_ptr<SetUnits>> units;
    surveycore::SpillCells<Sight> sights{kWindowPages};
    size_t sightCount = 0;
    ProvisionalPointViews views{std::make_shared<ProvisionalPoints>()};
  };
  class Measurements;
  class MeasurementView;

  static SightOf Of(size_t index, const Sight& sight) {
    return {index, Held{sight.id, sight.set}, sight.target, sight.placed != 0,
            sight.heightDropped != 0};
  }
  // Any setup's next point setup is made anew.
  void Changed() {
    made_ = nullptr;
    madeIndex_ = -1;
  }

  // A new point setup of Calcora's for `setup`, with its measurements in the order met.
  HRESULT Make(const Setup& setup, size_t endSight, com::ComPtr<IPointSetup>* made) const;
  // The end of the sights of the kept setup at `place`.
  size_t EndSight(size_t place) const;

  std::shared_ptr<HeldObjects> held_ = std::make_shared<HeldObjects>();
  std::vector<Setup> setups_;
  // The places of the kept setups the method is given, in order: those that place a point and
  // are not dropped.
  std::vector<uint32_t> given_;
  std::vector<AzimuthSight> azimuthSights_;
  // The point setup handed out last: the method asks for the first one twice.
  int32_t madeIndex_ = -1;
  com::ComPtr<IPointSetup> made_;
};

}  // namespace survey
