// SurveyDataset: a survey dataset of a geodatabase file, with its surveys, survey classes and
// stored objects. An object or survey read from the file is one object while it is held.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "ObjectCache.h"
#include "SurveyStore.h"
#include "com/Object.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/Devices.h"
#include "surveycore/SurveyDatasetInterfaces.h"

struct ITrackCancel;

namespace surveycore {

class SurveyObjectCore;
class Survey;

class SurveyDataset
    : public com::ComObject<ISurveyDataset, ISurveyClassContainer, IVersionedObject, IGeoDataset,
                            IFeatureClassConnectivity, IDeviceService> {
 public:
  SurveyDataset(com::ComPtr<IDataWorkspace> workspace, std::shared_ptr<gdb::Database> db,
                std::string name);
  ~SurveyDataset() override;

  // ISurveyDataset
  HRESULT Name(com::Bstr* name) override;
  HRESULT Workspace(IDataWorkspace** workspace) override;
  HRESULT Surveys(const com::Bstr& whereClause, IEnumSurvey** surveys) override;
  HRESULT CreateSurvey(const com::Bstr& prefix, const com::Bstr& name, ISurvey** survey) override;
  HRESULT InsertCache(int32_t mode, IInsertCache** cache) override;
  // ISurveyClassContainer
  HRESULT ClassesOfKind(int32_t kind, IEnumSurveyClass** classes) override;
  // IVersionedObject
  HRESULT IsRegisteredAsVersioned(VARIANT_BOOL* versioned) override;
  HRESULT RegisterAsVersioned(VARIANT_BOOL versioned) override;
  // IGeoDataset
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT Extent(IEnvelope** extent) override;
  // IFeatureClassConnectivity: feature classes are known by name
  HRESULT IsRegistered(IUnknown* featureClass, VARIANT_BOOL* registered) override;
  HRESULT Register(IUnknown* featureClass) override;

  // IDeviceService (Devices.cpp)
  HRESULT AddDevice(int32_t type, const com::Variant& parameters, int32_t* id) override;
  HRESULT AddDeviceSetup(int32_t primaryID, int32_t secondaryID, int32_t* id) override;
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT DeviceSetups(const com::Variant& ids, IEnumDeviceSetup** setups) override;

  SurveyStore& Store() { return store_; }
  const com::ComPtr<ISpatialReference>& Reference() const { return reference_; }
  // A point in the dataset's spatial reference.
  com::ComPtr<IPoint> MakePoint(double x, double y) const;
  bool InDomain(double x, double y) const;

  // Throw com::ComError (E_FAIL) for an id the dataset does not hold.
  com::ComPtr<ISurvey> SurveyByID(int32_t id);
  com::ComPtr<ISurveyObject> ObjectByID(int32_t id);
  // The objects of a kind with these ids, their rows and those of the objects they relate to
  // read in one pass rather than one by one.
  std::vector<com::ComPtr<ISurveyObject>> ObjectsByID(int32_t kind,
                                                      const std::vector<int32_t>& ids);
  // The heights of these coordinates, each as its object gives it where one is made, else as
  // stored, read together; those without one are left out.
  std::unordered_map<int32_t, double> CoordinateHeights(const std::vector<int32_t>& ids);
  // The survey point that holds a stored coordinate as a part (role 3); null for none.
  com::ComPtr<ISurveyObject> PointOfCoordinate(int32_t coordinateID);
  // What one write stores, in order: objects, or the rows of new objects that wait without
  // one, each related only to objects stored before it was set aside.
  class Waiting {
   public:
    virtual size_t size() const = 0;
    // The object at `i`; null where only its row waits.
    virtual SurveyObjectCore* ObjectAt(size_t i) const = 0;
    // Of the row at `i`: whether it is drawn as it is written (see DrawnAsMade).
    virtual bool RowDrawnAsMade(size_t i) const = 0;
    // How many relations the rows hold together.
    virtual size_t RowRelations() const = 0;
    // The row at `i`, asked in order; its oid is not read.
    virtual void ReadRow(size_t i, ObjectRow& row) = 0;
    // Told, once the write is done, the id the row at `i` is stored under.
    virtual void RowStored(size_t i, int32_t id) = 0;

   protected:
    ~Waiting() = default;
  };
  // Writes the objects all or none. An object related to one that is neither stored nor among
  // them is refused (E_FAIL), as is a value that cannot be stored. A write of more than one
  // block of rows asks `tracker` after each block, and a stop fails it (E_ABORT).
  void StoreObjects(const std::vector<SurveyObjectCore*>& objects);
  void StoreObjects(Waiting& objects, ITrackCancel* tracker = nullptr);
  // Whether a new setup or measurement can be drawn as it is made: the points it is drawn from
  // (a setup's station in role 1, a measurement's too and its target in role 2) are points
  // stored before its write, which change within the write only as a point moves or is
  // renamed, and such a point redraws every row drawn from it.
  static bool DrawnAsMade(const SurveyObjectCore& object);
  // The object stored under `row.oid`: the one held, else one made from the row, its
  // aggregated values set aside where `setAside` (see SurveyObjectCore::LoadValues). Throws
  // com::ComError for a row related to an object the dataset does not hold.
  com::ComPtr<ISurveyObject> ObjectOfRow(const ObjectRow& row, bool setAside = false);

  // The objects of a kind stored anew into a survey since the dataset was opened.
  int64_t StoredAnew(int32_t surveyID, int32_t kind) const;
  // A merge took a new point of the survey for the stored point of its name.
  void CountMatchedPoint(int32_t surveyID) { ++matchedPoints_[surveyID]; }
  int64_t MatchedPoints(int32_t surveyID) const;

  void ForgetObject(const SurveyObjectCore* object) { objects_.Forget(object); }
  // The object held under its id, if any; Hold holds a stored object made outside the dataset.
  SurveyObjectCore* HeldObject(int32_t id) const { return objects_.Find(id); }
  void Hold(SurveyObjectCore* object) { objects_.Put(object); }
  void ForgetSurvey(int32_t id) { surveys_.erase(id); }

 private:
  // Null for an id the dataset does not hold. Throws com::ComError for an object related to one
  // it does not hold.
  com::ComPtr<ISurveyObject> StoredObject(int32_t id);
  // Reads the rows of the objects of a kind with these ids, and of the objects they relate to,
  // into readAhead_: those of objects not held yet.
  void ReadAhead(int32_t kind, std::span<const int32_t> ids);

  com::ComPtr<IDataWorkspace> workspace_;
  SurveyStore store_;
  com::ComPtr<ISpatialReference> reference_;
  // Objects and surveys handed out, not counted: each leaves as it goes.
  ObjectCache objects_;
  std::map<int32_t, ISurvey*> surveys_;
  // Rows ObjectsByID read ahead, each taken as ObjectByID makes its object.
  std::unordered_map<int32_t, ObjectRow> readAhead_;
  // Counted as they are written, by survey and kind: an import's summary reads nothing back.
  std::map<std::pair<int32_t, int32_t>, int64_t> storedAnew_;
  std::map<int32_t, int64_t> matchedPoints_;
};

}  // namespace surveycore
