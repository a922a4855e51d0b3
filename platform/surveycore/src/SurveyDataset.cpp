/*
 * Keeps a survey dataset's stored rows and the objects made from them in step. Opening goes
 * through a map of datasets by file and name, so that one object serves each pair and its caches
 * are shared by its callers. Reads look first among the objects already made, then among rows read
 * ahead, then in the store; an object made from a row brings its related objects with it. Writes
 * come through the insert cache or a Waiting source and end in one all-or-nothing StoreObjects,
 * which gives out ids before it writes rows. The caches and counts take in new objects only once
 * that write has held.
 */
#include "SurveyDataset.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>

#include "ListEnumerator.h"
#include "Survey.h"
#include "SurveyClass.h"
#include "SurveyObject.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"
#include "gdb/ResultCodes.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceText.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/SurveyDataset.h"
#include "win/RegistryStore.h"

namespace surveycore {
namespace {

constexpr const char* kSurveyDatasetSource = "SurveyDataset";

// Open datasets by file and name, not counted: each leaves the map as it goes.
std::map<std::pair<std::string, std::string>, SurveyDataset*>& OpenDatasets() {
  // Made at the first call. The pointers hold no reference, so an entry is good only while its
  // dataset lives; the destructor takes it out.
  static std::map<std::pair<std::string, std::string>, SurveyDataset*> open;
  return open;
}

// Stores objects of its dataset; fails on demand as "InsertCache.Store", object by object.
class InsertCacheObject : public com::ComObject<IInsertCache> {
 public:
  explicit InsertCacheObject(SurveyDataset* dataset) : dataset_(dataset) {}

  HRESULT Store(IUnknown* object) override { return StoreAll(1, &object); }

  // Takes objects up to the first refused one. Of five objects whose third belongs to another
  // dataset, the first two are stored, the last two are not looked at, and E_INVALIDARG comes
  // back.
  HRESULT StoreAll(int32_t count, IUnknown* const* objects) override {
    if (count < 0 || (count > 0 && !objects)) return E_INVALIDARG;
    // The objects before the first refused one are stored, as by one Store each.
    std::vector<SurveyObjectCore*> cores;
    // Kept apart from the result of the write: the objects collected before a refusal are still
    // stored, and the refusal is returned after that.
    HRESULT refused = S_OK;
    for (int32_t i = 0; i < count && SUCCEEDED(refused); ++i) {
      if (FAILED(refused = com::InjectedResult("InsertCache.Store"))) break;
      SurveyObjectCore* core = CoreOf(objects[i]);
      if (!core || &core->Dataset() != dataset_.Get())
        refused = E_INVALIDARG;
      else
        cores.push_back(core);
    }
    if (cores.empty()) return refused;
    // A failed write gives new objects their id 0 back, so the same objects can be given again one
    // by one. An object related to a new one later in the list can pass in the joint write and yet
    // fail alone, as its related object then has no id.
    if (HRESULT hr = com::ComCall([&] { dataset_->StoreObjects(cores); }); FAILED(hr)) {
      // The one write stored none: one at a time, up to the one that fails.
      for (SurveyObjectCore* core : cores)
        if (HRESULT one = com::ComCall([&] { dataset_->StoreObjects({core}); }); FAILED(one))
          return one;
    }
    // S_OK where each object was taken, also when the joint write failed but the single ones all
    // held.
    return refused;
  }

 private:
  // Holds a reference, so the dataset stays open as long as a cache made from it is in use.
  com::ComPtr<SurveyDataset> dataset_;
};

// The id a new object holds in a write from when the write meets it until its id is known.
constexpr int32_t kMetInWrite = -1;

// The objects of a write as they were given.
class GivenObjects : public SurveyDataset::Waiting {
 public:
  // Keeps a reference to the caller's list, not a copy: the list must outlive this object.
  explicit GivenObjects(const std::vector<SurveyObjectCore*>& objects) : objects_(objects) {}

  size_t size() const override { return objects_.size(); }
  SurveyObjectCore* ObjectAt(size_t i) const override { return objects_[i]; }
  // Each place here has an object, so the row methods have nothing to tell; they are there because
  // a write also accepts sources that hold bare rows.
  bool RowDrawnAsMade(size_t) const override { return false; }
  size_t RowRelations() const override { return 0; }
  void ReadRow(size_t, ObjectRow&) override {}
  void RowStored(size_t, int32_t) override {}

 private:
  const std::vector<SurveyObjectCore*>& objects_;
};

}  // namespace

com::ComPtr<ISurveyDataset> CreateSurveyDataset(IDataWorkspace* workspace, const std::string& name,
                                                ISpatialReference* reference) {
  std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(workspace);
  SurveyStore::CreateDataset(*db, name, geometry::ToStorageText(reference));
  // Opened by name like an existing one, so that a new dataset too enters the map of open datasets
  // before anyone uses it.
  com::ComPtr<ISurveyDataset> dataset = OpenSurveyDataset(workspace, name);
  // Where the geodatabase keeps versions (a server's) its survey datasets are versioned: merged
  // in edit sessions that save after reconciles.
  if (com::ComPtr<IDataWorkspace>(workspace).As<IVersionedWorkspace>())
    com::ThrowIfFailed(dataset.As<IVersionedObject>()->RegisterAsVersioned(VARIANT_TRUE));
  return dataset;
}

bool RemoveEmptySurveyDataset(gdb::Database& db, const std::string& name) {
  return SurveyStore::RemoveEmptyDataset(db, name);
}

com::ComPtr<ISurveyDataset> OpenSurveyDataset(IDataWorkspace* workspace, const std::string& name) {
  std::shared_ptr<gdb::Database> db = gdb::ConnectionOf(workspace);
  if (!SurveyStore::DatasetExists(*db, name))
    throw com::ComError(gdb::kObjectNotFound, "The survey dataset '" + name + "' does not exist",
                        kSurveyDatasetSource);
  // Runs before the map is looked at, so also for a dataset that is already open.
  SurveyStore::EnsureTables(*db);
  // The key has the same two parts as in the constructor and destructor. If one of the three were
  // built otherwise, a second object with its own caches could arise for one dataset.
  auto it = OpenDatasets().find({db->Path(), name});
  if (it != OpenDatasets().end()) return com::ComPtr<ISurveyDataset>(it->second);
  com::ComPtr<SurveyDataset> made;
  // The constructor enters the new dataset in the map, so nothing is added here.
  com::ThrowIfFailed(com::MakeObject(&made, com::ComPtr<IDataWorkspace>(workspace), db, name));
  return com::ComPtr<ISurveyDataset>(made.Get());
}

SurveyDataset::SurveyDataset(com::ComPtr<IDataWorkspace> workspace,
                             std::shared_ptr<gdb::Database> db, std::string name)
    : workspace_(std::move(workspace)), store_(std::move(db), std::move(name)) {
  reference_ = geometry::FromStorageText(store_.SpatialReferenceText());
  // Comes last, so that a constructor that throws while reading the reference leaves no pointer to
  // a dead object in the map.
  OpenDatasets()[{store_.Db().Path(), store_.DatasetName()}] = this;
}

SurveyDataset::~SurveyDataset() {
  OpenDatasets().erase({store_.Db().Path(), store_.DatasetName()});
}

HRESULT SurveyDataset::Name(com::Bstr* name) {
  return com::Out(name, com::Bstr(store_.DatasetName()));
}

HRESULT SurveyDataset::Workspace(IDataWorkspace** workspace) {
  if (HRESULT hr = com::CheckOut(workspace); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataset.Workspace"); FAILED(hr)) return hr;
  return workspace_.CopyTo(workspace);
}

HRESULT SurveyDataset::Surveys(const com::Bstr& whereClause, IEnumSurvey** surveys) {
  if (HRESULT hr = com::CheckOut(surveys); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataset.Surveys"); FAILED(hr)) return hr;
  return com::ComCall([&] {
    std::vector<com::ComPtr<ISurvey>> found;
    // Goes through SurveyByID, so that a survey already made is given out again instead of a
    // second object for the same row.
    for (const SurveyRow& row : store_.Surveys(whereClause.str()))
      found.push_back(SurveyByID(row.oid));
    return ListEnumerator<IEnumSurvey, ISurvey>::Make(std::move(found), surveys);
  });
}

HRESULT SurveyDataset::CreateSurvey(const com::Bstr& prefix, const com::Bstr& name,
                                    ISurvey** survey) {
  if (HRESULT hr = com::CheckOut(survey); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataset.CreateSurvey"); FAILED(hr)) return hr;
  *survey = nullptr;
  // The insert gives only an id; the survey is then read back by it, so its prefix and name are
  // the ones the store holds.
  return com::ComCall(
      [&] { return SurveyByID(store_.InsertSurvey(prefix.str(), name.str())).CopyTo(survey); });
}

// The mode has no effect: each call makes a new cache that stores through this dataset.
HRESULT SurveyDataset::InsertCache(int32_t /*mode*/, IInsertCache** cache) {
  if (HRESULT hr = com::CheckOut(cache); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataset.InsertCache"); FAILED(hr)) return hr;
  return com::CreateInstance<InsertCacheObject>(nullptr, IInsertCache::kIid,
                                                reinterpret_cast<void**>(cache), this);
}

HRESULT SurveyDataset::ClassesOfKind(int32_t kind, IEnumSurveyClass** classes) {
  if (HRESULT hr = com::CheckOut(classes); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataset.ClassesOfKind"); FAILED(hr)) return hr;
  std::vector<com::ComPtr<ISurveyClass>> found;
  com::ComPtr<ISurveyClass> surveyClass;
  // A kind for which no class can be made gives an empty list, not an error.
  if (SUCCEEDED(MakeSurveyClass(this, kind, surveyClass.ReleaseAndGetAddressOf())))
    found.push_back(surveyClass);
  return ListEnumerator<IEnumSurveyClass, ISurveyClass>::Make(std::move(found), classes);
}

HRESULT SurveyDataset::IsRegisteredAsVersioned(VARIANT_BOOL* versioned) {
  if (HRESULT hr = com::CheckOut(versioned); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataset.IsRegisteredAsVersioned"); FAILED(hr))
    return hr;
  return com::ComCall([&] { *versioned = store_.Versioned() ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT SurveyDataset::RegisterAsVersioned(VARIANT_BOOL versioned) {
  // Any value but VARIANT_FALSE turns versioning on, so a caller's 1 counts as true like
  // VARIANT_TRUE's -1.
  return com::ComCall([&] { store_.SetVersioned(versioned != VARIANT_FALSE); });
}

HRESULT SurveyDataset::SpatialReference(ISpatialReference** reference) {
  if (HRESULT hr = com::CheckOut(reference); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataset.SpatialReference"); FAILED(hr)) return hr;
  return reference_.CopyTo(reference);
}

HRESULT SurveyDataset::Extent(IEnvelope** extent) {
  if (HRESULT hr = com::CheckOut(extent); FAILED(hr)) return hr;
  return com::ComCall([&] {
    com::ComPtr<IEnvelope> envelope;
    com::ThrowIfFailed(com::CreateObject(geometry::kClsidEnvelope, &envelope));
    com::ThrowIfFailed(envelope->SetSpatialReference(reference_.Get()));
    // Without stored points the envelope is returned as it was created, with the dataset's spatial
    // reference but no coordinates set.
    if (const std::optional<gdb::GeometryEnvelope> points = store_.PointExtent())
      com::ThrowIfFailed(
          envelope->PutCoords(points->minX, points->minY, points->maxX, points->maxY));
    return envelope.CopyTo(extent);
  });
}

namespace {
// Gets the name by which a feature class is registered. Throws for null or for an object without
// IDataset, so callers run it inside ComCall, which turns that into a result code.
std::string DatasetName(IUnknown* featureClass) {
  com::ComPtr<IDataset> dataset;
  com::Bstr name;
  if (!featureClass ||
      FAILED(featureClass->QueryInterface(IDataset::kIid, dataset.ReleaseAndGetVoidAddress())))
    throw com::ComError(E_INVALIDARG, "Not a feature class", kSurveyDatasetSource);
  com::ThrowIfFailed(dataset->Name(&name));
  return name.str();
}
}  // namespace

HRESULT SurveyDataset::IsRegistered(IUnknown* featureClass, VARIANT_BOOL* registered) {
  if (HRESULT hr = com::CheckOut(registered); FAILED(hr)) return hr;
  if (HRESULT hr = com::InjectedResult("SurveyDataset.IsRegistered"); FAILED(hr)) return hr;
  return com::ComCall([&] {
    *registered =
        store_.FeatureClassRegistered(DatasetName(featureClass)) ? VARIANT_TRUE : VARIANT_FALSE;
  });
}

HRESULT SurveyDataset::Register(IUnknown* featureClass) {
  if (HRESULT hr = com::InjectedResult("SurveyDataset.Register"); FAILED(hr)) return hr;
  return com::ComCall([&] { store_.RegisterFeatureClass(DatasetName(featureClass)); });
}

com::ComPtr<IPoint> SurveyDataset::MakePoint(double x, double y) const {
  com::ComPtr<IPoint> point;
  com::ThrowIfFailed(com::CreateObject(geometry::kClsidPoint, &point));
  com::ThrowIfFailed(point->PutCoords(x, y));
  com::ThrowIfFailed(point->SetSpatialReference(reference_.Get()));
  return point;
}

// The bounds belong to the domain: with x from 0 to 100, both 0 and 100 are inside. Without a
// reference or a readable domain no point is inside, and NaN fails each comparison.
bool SurveyDataset::InDomain(double x, double y) const {
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  if (!reference_ || FAILED(reference_->GetDomain(&xMin, &xMax, &yMin, &yMax))) return false;
  return x >= xMin && x <= xMax && y >= yMin && y <= yMax;
}

// Gives the survey object already known for the id, else makes one from its row and remembers it.
// Throws where the store has no such row.
com::ComPtr<ISurvey> SurveyDataset::SurveyByID(int32_t id) {
  auto it = surveys_.find(id);
  if (it != surveys_.end()) return com::ComPtr<ISurvey>(it->second);
  std::optional<SurveyRow> row = store_.Survey(id);
  if (!row)
    throw com::ComError(E_FAIL, "The survey dataset holds no such survey", kSurveyDatasetSource);
  com::ComPtr<Survey> survey;
  com::ThrowIfFailed(com::MakeObject(&survey, this, row->oid, row->prefix, row->name));
  surveys_[id] = survey.Get();
  return com::ComPtr<ISurvey>(survey.Get());
}

// For callers that need the object to exist; StoredObject returns null for a missing id instead.
com::ComPtr<ISurveyObject> SurveyDataset::ObjectByID(int32_t id) {
  com::ComPtr<ISurveyObject> object = StoredObject(id);
  if (!object)
    throw com::ComError(E_FAIL, "The survey dataset holds no such object", kSurveyDatasetSource);
  return object;
}

// Looks where it is cheapest first. An object already made must win over its row, as it may carry
// changes not yet stored and as two objects for one id would drift apart.
com::ComPtr<ISurveyObject> SurveyDataset::StoredObject(int32_t id) {
  if (SurveyObjectCore* held = objects_.Find(id)) return com::ComPtr<ISurveyObject>(held->Self());
  std::optional<ObjectRow> row;
  if (auto ahead = readAhead_.find(id); ahead != readAhead_.end()) {
    // The row leaves the read-ahead map before its object is made, because making it can come back
    // here for related objects and change the map.
    row = std::move(ahead->second);
    readAhead_.erase(ahead);
  } else {
    row = store_.ReadObject(id);
  }
  if (!row) return {};
  row->oid = id;
  return ObjectOfRow(*row);
}

// Makes the object of a row and, through StoredObject, the objects it relates to, which in turn
// bring theirs.
com::ComPtr<ISurveyObject> SurveyDataset::ObjectOfRow(const ObjectRow& row, bool setAside) {
  if (SurveyObjectCore* held = objects_.Find(row.oid))
    return com::ComPtr<ISurveyObject>(held->Self());
  com::ComPtr<ISurveyObject> object;
  com::ThrowIfFailed(
      CreateSurveyObject(this, row.survey, row.kind, object.ReleaseAndGetAddressOf()));
  SurveyObjectCore* core = CoreOf(object.Get());
  core->SetOid(row.oid);
  // Entered before the relations are followed: where two objects relate to each other, the second
  // finds the first here. Entered later, the two would make each other without end.
  objects_.Put(core);
  core->LoadValues(row.values, setAside);
  core->SetPosition(row.position);
  for (const RelationRow& relation : row.relations) {
    // Another program may have deleted a row without the file's triggers taking its relations.
    com::ComPtr<ISurveyObject> related = StoredObject(relation.related);
    if (!related)
      throw com::ComError(E_FAIL,
                          "The row " + std::to_string(row.oid) + " of the table '" +
                              store_.Tables().ofKind[row.kind] + "' is related in '" +
                              store_.Tables().relations + "' to the object " +
                              std::to_string(relation.related) +
                              ", which the survey dataset does not hold",
                          kSurveyDatasetSource);
    // Appended in the order of the row, which must be kept: where several relations share a role,
    // DrawnAsMade goes by the first.
    core->AppendRelation({SurveyObjectCore::Held(CoreOf(related.Get())), relation.role});
  }
  return object;
}

// Returns the objects in the order of the ids; an id given twice gives the same object twice. One
// missing id makes the whole call throw.
std::vector<com::ComPtr<ISurveyObject>> SurveyDataset::ObjectsByID(
    int32_t kind, const std::vector<int32_t>& ids) {
  // Each object is made by class identifier: the registry is looked at once for them all.
  win::RegistryOperation registryOperation;
  // Read ahead a batch at a time: the rows wait in memory only until their objects are made.
  constexpr size_t kBatch = 4096;
  std::vector<com::ComPtr<ISurveyObject>> objects;
  objects.reserve(ids.size());
  // 10000 ids are read as batches of 4096, 4096 and 1808.
  for (size_t from = 0; from < ids.size(); from += kBatch) {
    const std::span<const int32_t> batch(ids.data() + from, std::min(kBatch, ids.size() - from));
    try {
      ReadAhead(kind, batch);
      for (int32_t id : batch) objects.push_back(ObjectByID(id));
    } catch (...) {
      // Rows left from a failed batch must not stay: a later StoredObject would take them for
      // current though the store may have changed since.
      readAhead_.clear();
      throw;
    }
    // Rows may be left even on success, and would grow stale in the same way.
    readAhead_.clear();
  }
  return objects;
}

// Fills the read-ahead map with the rows of the ids and of the objects they relate to directly.
// Relations further out are read one by one as StoredObject meets them.
void SurveyDataset::ReadAhead(int32_t kind, std::span<const int32_t> ids) {
  std::vector<int32_t> unread, related;
  for (int32_t id : ids)
    if (!objects_.Contains(id)) unread.push_back(id);
  for (ObjectRow& row : store_.ReadObjects(kind, std::move(unread))) {
    // Gathered before the row is moved into the map, which empties its list of relations.
    for (const RelationRow& relation : row.relations)
      if (!objects_.Contains(relation.related)) related.push_back(relation.related);
    readAhead_.emplace(row.oid, std::move(row));
  }
  // A relation names an id but no kind, so the table of each kind is asked for the whole list.
  if (!related.empty())
    for (const KindTable& table : KindTables())
      for (ObjectRow& row : store_.ReadObjects(table.kind, related))
        readAhead_.emplace(row.oid, std::move(row));
}

// Objects already made answer from memory, so a height changed but not stored yet is the one
// given; the rest are read from the store together. An id without a usable height is missing from
// the result, so callers must look for it rather than expect 0.
std::unordered_map<int32_t, double> SurveyDataset::CoordinateHeights(
    const std::vector<int32_t>& ids) {
  std::unordered_map<int32_t, double> heights;
  std::vector<int32_t> unmade;
  for (int32_t id : ids) {
    SurveyObjectCore* made = objects_.Find(id);
    if (!made) {
      unmade.push_back(id);
      continue;
    }
    const auto coordinate = com::ComPtr<ISurveyObject>(made->Self()).As<ISurveyCoordinate>();
    // The height may come as another type, such as text, and is converted to a double. One that is
    // empty, does not convert or is NaN is left out.
    com::Variant height, number;
    if (coordinate && SUCCEEDED(coordinate->Height(&height)) && !height.IsEmpty() &&
        SUCCEEDED(VariantChangeType(&number, &height, 0, VT_R8)) && !std::isnan(number.dblVal))
      heights.emplace(id, number.dblVal);
  }
  heights.merge(store_.HeightsOf(std::move(unmade)));
  return heights;
}

// Id 0 stands for no coordinate. Where several points hold the coordinate in role 3, the first the
// store lists is taken.
com::ComPtr<ISurveyObject> SurveyDataset::PointOfCoordinate(int32_t coordinateID) {
  if (coordinateID == 0) return {};
  const std::vector<int32_t> holders = store_.HoldersOf(coordinateID, 3, kSurveyPointKind);
  return holders.empty() ? com::ComPtr<ISurveyObject>() : ObjectByID(holders.front());
}

// Tells whether a measurement or setup can be drawn while its row is written, which needs each
// point it is drawn from to be stored before this write. Otherwise, as with a measurement from a
// point added in the same write, StoreObjects marks it kNow instead of kNowDrawn.
bool SurveyDataset::DrawnAsMade(const SurveyObjectCore& object) {
  const int32_t lastRole = object.Kind() == kMeasurementKind ? 2 : 1;
  if (object.Kind() != kMeasurementKind && object.Kind() != kSetupKind) return false;
  // Indexed by role, with place 0 unused. Only the first relation of a role counts; later ones in
  // the same role are passed over.
  bool met[3] = {false, false, false};
  for (const SurveyObjectCore::Relation& relation : object.Relations()) {
    if (relation.role < 1 || relation.role > lastRole || met[relation.role]) continue;
    met[relation.role] = true;
    // A stored point held by its id was stored before the write: it is read to draw from.
    if (!relation.object) {
      if (relation.point) continue;
      return false;  // a stored measurement, held by its id
    }
    const SurveyObjectCore* end = relation.object.Get();
    if (end->Oid() == 0 || end->Oid() == kMetInWrite || end->Kind() != kSurveyPointKind)
      return false;
  }
  // Also reached where no relation has one of these roles.
  return true;
}

void SurveyDataset::StoreObjects(const std::vector<SurveyObjectCore*>& objects) {
  GivenObjects given(objects);
  StoreObjects(given);
}

// Writes objects and bare rows together: marks the new ones, reserves and gives out ids, writes
// rows in blocks, then redraws and indexes. The tracker is asked only for more than 256 objects:
// 256 are written without a question, 257 are asked about after each of two blocks.
void SurveyDataset::StoreObjects(Waiting& objects, ITrackCancel* tracker) {
  // How each object is written: an object given twice is made at its first place only.
  std::vector<SurveyStore::Made> how(objects.size(), SurveyStore::Made::kBefore);
  auto made = [&](size_t i) { return how[i] != SurveyStore::Made::kBefore; };
  int32_t firstId = 0;
  // Counted as written, taken in once the write holds.
  std::map<std::pair<int32_t, int32_t>, int64_t> anew;
  try {
    AllOrNothing(store_.Db(), [&] {
      // New objects take their ids first, so that the others may name them. Each is marked as
      // it is met, so that it is met once. A waiting row is a new object.
      size_t count = 0;
      size_t relations = objects.RowRelations();
      for (size_t i = 0; i < objects.size(); ++i) {
        SurveyObjectCore* object = objects.ObjectAt(i);
        if (!object) {
          how[i] =
              objects.RowDrawnAsMade(i) ? SurveyStore::Made::kNowDrawn : SurveyStore::Made::kNow;
          ++count;
          continue;
        }
        relations += object->Relations().size();
        // A nonzero id means stored before or already met in this write; either way the place
        // stays kBefore, so a second mention takes no new id.
        if (object->Oid() != 0) continue;
        how[i] = DrawnAsMade(*object) ? SurveyStore::Made::kNowDrawn : SurveyStore::Made::kNow;
        object->SetOid(kMetInWrite);
        ++count;
      }
      store_.HoldSpatialIndexes(objects.size(), relations);
      // The ids follow one another from firstId, and three later loops count them off in the same
      // order. With firstId 100 and a new object, a stored one and a waiting row, the new object
      // gets 100 and the row 101.
      firstId = store_.ReserveIds(count);
      int32_t next = firstId;
      // A pass of its own, since an object may relate to one further down the list, whose id must
      // be known before any row is written.
      for (size_t i = 0; i < objects.size(); ++i) {
        if (!made(i)) continue;
        if (SurveyObjectCore* object = objects.ObjectAt(i)) object->SetOid(next);
        ++next;
      }
      // A few objects' values at a time: all of them at once would hold the values twice over.
      constexpr size_t kObjectsPerWrite = 256;
      RowsToRedraw redraw;
      std::vector<ObjectRow> rows;
      // Starts over: the writing loop counts the same ids again, because a waiting row cannot keep
      // the id meant for it.
      next = firstId;
      // 600 objects go as blocks of 256, 256 and 88.
      for (size_t first = 0; first < objects.size(); first += kObjectsPerWrite) {
        const size_t end = std::min(objects.size(), first + kObjectsPerWrite);
        // The rows of the last write are filled again: their lists keep their room.
        rows.resize(end - first);
        for (size_t i = first; i < end; ++i) {
          ObjectRow& row = rows[i - first];
          if (SurveyObjectCore* object = objects.ObjectAt(i)) {
            row.oid = object->Oid();
            row.survey = object->SurveyID();
            row.kind = object->Kind();
            row.position = object->Position();
            object->ReadValues(row.values, row.names);
            // The row still has the relations of the object that used this place in the block
            // before.
            row.relations.clear();
            for (const SurveyObjectCore::Relation& relation : object->Relations()) {
              // New objects of this write have their ids by now, so 0 means a related object that
              // is neither stored nor part of the write; the whole write is then taken back.
              int32_t related = relation.RelatedId();
              if (related == 0)
                throw com::ComError(E_FAIL, "A related object is not stored in the survey dataset",
                                    kSurveyDatasetSource);
              row.relations.push_back({related, relation.role});
            }
          } else {
            objects.ReadRow(i, row);
            // Set after ReadRow, which fills the row, so that the reserved id is the one that
            // stands.
            row.oid = next;
          }
          // Counts on for objects as well as rows. Skipping the objects would give the next
          // waiting row an id already given out.
          if (made(i)) {
            ++next;
            ++anew[{row.survey, row.kind}];
          }
        }
        store_.WriteObjects(
            rows, std::vector<SurveyStore::Made>(how.begin() + first, how.begin() + end), redraw);
        // A cancel waits a block at most, the last one's too: redrawing and indexing come after.
        if (objects.size() > kObjectsPerWrite && !GoesOn(tracker))
          throw com::ComError(E_ABORT, "The write of the survey objects was cancelled",
                              kSurveyDatasetSource);
      }
      // Fails on demand once every row is written, so that a test sees them taken back.
      com::ThrowIfInjected("SurveyDataset.StoreObjects");
      // Runs once each row is written, as something to redraw may depend on a point from a later
      // block. Still inside the transaction, so a failure here takes the rows back too.
      store_.ReleaseHoldersIndex();
      store_.Redraw(redraw);
      store_.ReleaseSpatialIndexes();
    });
  } catch (...) {
    // Undoes what the transaction does not cover: the held index state and the ids on new objects.
    // Back at 0, they count as new in the next attempt; objects stored before keep their ids.
    store_.ForgetSpatialIndexes();
    for (size_t i = 0; i < objects.size(); ++i)
      if (SurveyObjectCore* object = objects.ObjectAt(i); object && made(i)) object->SetOid(0);
    throw;
  }
  // The write holds from here on. Only now do new objects enter the cache and waiting rows learn
  // their ids, so a failed write leaves no trace in either.
  int32_t id = firstId;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!made(i)) continue;
    if (SurveyObjectCore* object = objects.ObjectAt(i))
      objects_.Put(object);
    else
      objects.RowStored(i, id);
    ++id;
  }
  for (const auto& [surveyAndKind, count] : anew) storedAnew_[surveyAndKind] += count;
}

// Counts what this open dataset object has written anew, not what the tables hold; 0 for a survey
// and kind without such a write.
int64_t SurveyDataset::StoredAnew(int32_t surveyID, int32_t kind) const {
  auto it = storedAnew_.find({surveyID, kind});
  return it == storedAnew_.end() ? 0 : it->second;
}

int64_t SurveyDataset::MatchedPoints(int32_t surveyID) const {
  auto it = matchedPoints_.find(surveyID);
  return it == matchedPoints_.end() ? 0 : it->second;
}

int64_t PointsMatchedByName(ISurveyDataset* dataset, int32_t surveyID) {
  // Null or another implementation of the interface fails the cast and counts as no matches.
  const auto* own = dynamic_cast<const SurveyDataset*>(dataset);
  return own ? own->MatchedPoints(surveyID) : 0;
}

void RequireSurveyDatasetName(const gdb::TableLayout& layout, const std::string& name) {
  SurveyStore::RequireDatasetName(layout, name);
}

std::string FreeSurveyName(ISurveyDataset* dataset, const std::string& name, int* from) {
  // Needs the store behind the dataset and has no neutral answer to fall back on, so a foreign
  // dataset is an error here, unlike in the counting functions.
  auto* own = dynamic_cast<SurveyDataset*>(dataset);
  if (!own)
    throw com::ComError(E_INVALIDARG, "The survey dataset is not one of this library's",
                        kSurveyDatasetSource);
  return SurveyStore::FreeSurveyName(own->Store().Db(), own->Store().DatasetName(), name, from);
}

int64_t ObjectsStoredAnew(ISurveyDataset* dataset, int32_t surveyID, int32_t kind) {
  const auto* own = dynamic_cast<const SurveyDataset*>(dataset);
  return own ? own->StoredAnew(surveyID, kind) : 0;
}

int64_t StoredObjectCount(ISurveyDataset* dataset, int32_t surveyID, int32_t kind) {
  auto* own = dynamic_cast<SurveyDataset*>(dataset);
  // Counts by listing the ids in the store, so it includes objects from before the dataset was
  // opened, and its cost grows with their number.
  return own ? static_cast<int64_t>(own->Store().ObjectIds(kind, "", surveyID).size()) : 0;
}

}  // namespace surveycore
