/*
 * Keeps the points of a provisional pass as rows of plain values and shows them as coordinate
 * objects through a few reusable views. Add numbers the rows from 0; a view holds just a row
 * number and the shared table, so its getters read the row as it stands at the call and later
 * changes show at once. Views refuse every setter, so computed values reach a row through the
 * table's Set. The reference and the merge records must be set before a view is asked for its
 * spatial reference or name.
 */
#include "ProvisionalPoints.h"

#include "MergeRecords.h"
#include "com/Object.h"
#include "survey/types/SurveyPointInfo.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey {
namespace {

// A value as a coordinate gives it: VT_R8, or empty where there is none.
HRESULT GiveValue(bool given, double value, com::Variant* out) {
  // An unknown value is a success with an empty variant, so a caller has to look at the variant's
  // type: a known 0.0 comes back as VT_R8.
  if (!out) return E_POINTER;
  *out = given ? com::Variant(value) : com::Variant();
  return S_OK;
}

}  // namespace

uint32_t ProvisionalPoints::Add(uint32_t record, bool named,
                                std::optional<std::pair<double, double>> position) {
  Point point;
  point.record = record;
  point.named = named;
  // Tells a position that came with the point, which ForgetComputed spares, from one a run
  // computes later.
  point.placed = position.has_value();
  if (position) {
    point.easting = position->first;
    point.northing = position->second;
    point.hasPosition = true;
  }
  points_.Reach(size_);
  points_.Set(size_, point);
  // The cell is written at the old size, and that number is returned: the first point gets row 0
  // and leaves the size at 1.
  return size_++;
}

void ProvisionalPoints::ForgetComputed() {
  for (uint32_t row = 0; row < size_; ++row) {
    Point point = points_.Get(row);
    // A placed row keeps its position and any height; a row with nothing computed is skipped,
    // which saves writing it back.
    if (point.placed || (!point.hasPosition && !point.hasHeight)) continue;
    // The old easting and northing stay in the row but no longer count: readers must go by the
    // flag.
    point.hasPosition = false;
    point.hasHeight = false;
    point.height = 0.0;  // nothing of a forgotten height is left to read
    points_.Set(row, point);
  }
}

com::ComPtr<IUnknown> ProvisionalPoints::SurveyPoint(uint32_t row) const {
  const uint32_t record = Get(row).record;
  // kNoRecord has to be ruled out before At, as it is no row of the merge records.
  return record == kNoRecord || !records_ ? nullptr : records_->At(record).SurveyPoint();
}

// A row as a coordinate: its values, the survey's spatial reference and the survey point's name.
// It carries no accuracy, date or result object.
class ProvisionalPointViews::View final
    : public com::ComObject<ISurveyCoordinate, ISurveyPointInfo, IProvisionalPoint> {
 public:
  // The table is given once, when the view is made; a view shows one row after another.
  void ShowIn(std::shared_ptr<ProvisionalPoints> points) { points_ = std::move(points); }
  // Whoever still holds the view would see its values turn into the new row's, which is why ViewOf
  // reuses only views nobody else holds.
  void Show(uint32_t row) { row_ = row; }

  HRESULT PointPlace(int32_t* place) override {
    if (!place) return E_POINTER;
    *place = static_cast<int32_t>(row_);
    return S_OK;
  }

  HRESULT PointName(com::Bstr* name) override {
    if (!name) return E_FAIL;
    *name = com::Bstr();
    // Tested before the survey point is fetched, since its merger may have to make the point
    // again. An unnamed row, a mark and an object that is no ITLSurveyPoint all give S_OK with an
    // empty name.
    if (!Get().named) return S_OK;
    com::ComPtr<IUnknown> stored = points_->SurveyPoint(row_);
    if (auto named = stored ? stored.As<ITLSurveyPoint>() : nullptr) named->Name(name);
    return S_OK;
  }

  HRESULT GetObjectIDs(int32_t* objectID, int32_t* classID) override {
    if (!objectID || !classID) return E_POINTER;
    *objectID = 0;
    *classID = 0;
    return S_OK;
  }
  HRESULT SpatialReference(ISpatialReference** reference) override {
    if (!reference) return E_POINTER;
    *reference = nullptr;
    ISpatialReference* own = points_->Reference();
    if (!own) return E_FAIL;
    // QueryInterface adds the reference that the caller releases.
    return own->QueryInterface(ISpatialReference::kIid, reinterpret_cast<void**>(reference));
  }
  HRESULT Easting(com::Variant* value) override {
    // One copy of the row supplies both flag and value, so the two belong together.
    const ProvisionalPoints::Point point = Get();
    return GiveValue(point.hasPosition, point.easting, value);
  }
  HRESULT Northing(com::Variant* value) override {
    const ProvisionalPoints::Point point = Get();
    return GiveValue(point.hasPosition, point.northing, value);
  }
  HRESULT Height(com::Variant* value) override {
    const ProvisionalPoints::Point point = Get();
    return GiveValue(point.hasHeight, point.height, value);
  }
  // The method writes its positions into the table.
  HRESULT SetEasting(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT SetNorthing(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT SetHeight(const com::Variant&) override { return E_NOTIMPL; }

  HRESULT Date(com::Variant* value) override { return GiveValue(false, 0.0, value); }
  HRESULT SetDate(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT CopyFrom(ISurveyCoordinate*) override { return E_NOTIMPL; }
  // The standard deviations fail and leave the argument untouched, whereas M0 and the Q values
  // succeed with an empty variant.
  HRESULT StdDevPosition(com::Variant*) override { return E_FAIL; }
  HRESULT StdDevHeight(com::Variant*) override { return E_FAIL; }
  HRESULT SetStdDevPosition(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT SetStdDevHeight(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT M0(com::Variant* value) override { return GiveValue(false, 0.0, value); }
  HRESULT Qxx(com::Variant* value) override { return GiveValue(false, 0.0, value); }
  HRESULT Qxy(com::Variant* value) override { return GiveValue(false, 0.0, value); }
  HRESULT Qxz(com::Variant* value) override { return GiveValue(false, 0.0, value); }
  HRESULT Qyy(com::Variant* value) override { return GiveValue(false, 0.0, value); }
  HRESULT Qyz(com::Variant* value) override { return GiveValue(false, 0.0, value); }
  HRESULT Qzz(com::Variant* value) override { return GiveValue(false, 0.0, value); }
  HRESULT SetM0(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT SetQxx(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT SetQxy(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT SetQxz(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT SetQyy(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT SetQyz(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT SetQzz(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT CopyStdDevFrom(IStdDevSurveyCoordinate*) override { return E_NOTIMPL; }

 private:
  ProvisionalPoints::Point Get() const { return points_->Get(row_); }

  std::shared_ptr<ProvisionalPoints> points_;
  uint32_t row_ = 0;
};

ProvisionalPointViews::ProvisionalPointViews(std::shared_ptr<ProvisionalPoints> points)
    : points_(std::move(points)) {}
// Defined here, where View is complete: destroying the kept pointers releases views, and the
// header only declares the class.
ProvisionalPointViews::~ProvisionalPointViews() = default;

com::ComPtr<ISurveyCoordinate> ProvisionalPointViews::ViewOf(uint32_t row) {
  // A view only this one holds shows the row; else a new one, kept for reuse.
  com::ComPtr<View> view;
  for (const com::ComPtr<View>& held : views_) {
    // AddRef returns the new count: one for the list and one for this test make 2, so nobody else
    // holds the view. One still in a caller's hands gives at least 3 and is passed over.
    const bool free = held->AddRef() == 2;
    held->Release();
    if (free) {
      view = held;
      break;
    }
  }
  if (!view) {
    if (FAILED(com::MakeObject(&view))) return nullptr;
    view->ShowIn(points_);
    // With four kept views all in use, a fifth is made and works alike but is not kept; it goes
    // when its last holder releases it.
    if (views_.size() < kKept) views_.push_back(view);
  }
  // Done for new and reused views alike, as a reused one still points at its former row.
  view->Show(row);
  return com::ComPtr<ISurveyCoordinate>(view.Get());
}

}  // namespace survey
