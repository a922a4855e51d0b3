// The data sets and objects the records create.
#include "com/ClassRegistry.h"
#include "gdb/Classes.h"
#include "gdb/FieldInterfaces.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/tds/TdsRawReader.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey::tds {
namespace {

// Makes the survey data sets on demand and the points, setups, measurements and features that the
// record readers put into them. Sets are kept in state_.dataSets by kind, and kind minus one also
// picks the class from this table, so its order must follow the kinds. Points go through a
// registry by name, so later records that name a point get the object made for the first.
// StartSetup builds on both to open the setup that following records refer to, and StoreFeature
// files coded notes in one feature set per code.
constexpr CLSID kSetClasses[] = {CLSID_TLPointDataSet, CLSID_TLCoordDataSet, CLSID_TLQMXMeasDataSet,
                                 CLSID_TLQMXSetupDataSet};

}  // namespace

// The pointer handed out is borrowed: state_.dataSets holds the reference, and the caller must not
// release it.
HRESULT TdsRawReader::GetDataSet(int32_t kind, IDataObjectSet** set) {
  if (kind < kKindPoint || kind > kKindSetup) return E_INVALIDARG;
  com::ComPtr<IDataObjectSet>& kept = state_.dataSets[kind - 1];
  if (!kept) {
    com::ComPtr<IDataObjectSet> made;
    if (FAILED(com::CreateObject(kSetClasses[kind - 1], &made))) return E_UNEXPECTED;
    if (FAILED(state_.container->AddDataSet(made.Get()))) return E_UNEXPECTED;
    if (kind == kKindCoordinate) {
      com::ComPtr<ICoordDataSet> coordinates;
      if (FAILED(made.As(&coordinates)) ||
          FAILED(coordinates->SetSpatialReference(state_.targetSpatialReference.Get())))
        return E_FAIL;
    }
    // Kept only after each step succeeded, so a set that failed halfway is not handed out by a
    // later call.
    kept = made;
  }
  *set = kept.Get();
  return S_OK;
}

HRESULT TdsRawReader::CreateDataObject(int32_t kind, com::ComPtr<IDataObject>* object) {
  // Mostly a set made already.
  IDataObjectSet* set =
      kind >= kKindPoint && kind <= kKindSetup ? state_.dataSets[kind - 1].Get() : nullptr;
  // A kind out of range also arrives here with no set, and GetDataSet turns it away with
  // E_INVALIDARG before the table is indexed.
  if (!set)
    if (HRESULT hr = GetDataSet(kind, &set); FAILED(hr)) return hr;
  if (FAILED(set->CreateDataObject(object->ReleaseAndGetAddressOf())) || !*object)
    return E_UNEXPECTED;
  // Remembers which line a measurement came from. An object that gives no ID is still returned,
  // only without its line.
  if (int32_t id = 0; kind == kKindMeasurement && SUCCEEDED((*object)->ObjectID(&id)))
    state_.measurementLines.Add(id, state_.lineNumber);
  return S_OK;
}

// The kind indexes the sets unchecked, so it must be the valid kind the object was created with.
// The caller's pointer is emptied in every case.
void TdsRawReader::RemoveDataObject(int32_t kind, com::ComPtr<IDataObject>& object) {
  if (object && state_.dataSets[kind - 1])
    state_.dataSets[kind - 1]->RemoveDataObject(object.Get());
  object.Reset();
}

HRESULT TdsRawReader::GetOrCreatePoint(std::string_view name, KnownPoint** point,
                                       com::ComPtr<IDataObject>* object) {
  // One hash serves both the search and, for a new name, the entry added below.
  const uint64_t hash = converters::NameHash(name);
  if (KnownPoint* found = state_.pointRegistry.Find(name, hash)) {
    *point = found;
    IDataObjectSet* set = nullptr;
    if (FAILED(GetDataSet(kKindPoint, &set)) ||
        set->ItemByID(found->id, object->ReleaseAndGetAddressOf()) != S_OK || !*object)
      return E_UNEXPECTED;
    return S_OK;
  }
  if (HRESULT hr = CreateDataObject(kKindPoint, object); FAILED(hr)) return hr;
  com::ComPtr<ITLSurveyPoint> named;
  if (FAILED(object->As(&named)) || FAILED(named->SetName(name))) return E_UNEXPECTED;
  // Registered only once the object has its name, so the registry holds no entry for a point that
  // could not be named.
  KnownPoint known;
  (*object)->ObjectID(&known.id);
  *point = &state_.pointRegistry.Add(name, hash, known);
  return S_OK;
}

// Until the new setup is made and gives its instrument interface, a failure leaves the current
// setup as it was. S_OK comes only when the setup was also linked to its station point.
HRESULT TdsRawReader::StartSetup(std::string_view stationName) {
  if (stationName.empty()) return E_INVALIDARG;
  com::ComPtr<IDataObject> setup;
  if (FAILED(CreateDataObject(kKindSetup, &setup))) return kDropped;
  com::ComPtr<IInstrumentSetup> instrument;
  if (FAILED(setup.As(&instrument))) return kDropped;
  instrument->SetInstrumentHeight(state_.instrumentHeight);
  state_.currentSetup = setup;
  state_.setupState = kSetupOpened;
  KnownPoint* station = nullptr;
  if (FAILED(GetOrCreatePoint(stationName, &station, &state_.currentStationPoint))) return E_FAIL;
  state_.currentStationName = std::string(stationName);
  state_.backsightAzimuth = 0;
  state_.backsightAzimuthGiven = false;
  state_.backsightName.clear();
  // ReadBacksightRecord reuses currentBacksight while a setup is open, so one left from the
  // previous setup would be overwritten by the next BK record.
  state_.currentBacksight.Reset();
  state_.setupBacksight.Reset();
  state_.azimuthState = kAzimuthUndecided;
  state_.setupShots.Clear();
  return setup->AddParent(state_.currentStationPoint.Get(), kRoleStation);
}

// Lets go of the references only: no object is removed from its data set, and setupState and
// instrumentHeight keep their values.
void TdsRawReader::ClearSetup() {
  state_.currentSetup.Reset();
  state_.currentStationPoint.Reset();
  state_.currentStationName.clear();
  state_.currentBacksight.Reset();
  state_.setupBacksight.Reset();
  state_.backsightAzimuth = 0;
  state_.backsightAzimuthGiven = false;
  state_.backsightName.clear();
  state_.azimuthState = kAzimuthUndecided;
  state_.setupShots.Clear();
}

HRESULT TdsRawReader::EnsureTextField(IDataObjectSet* set, const char* name, int32_t* index) {
  com::ComPtr<IDataSetSchema> schema;
  if (FAILED(com::QueryTo(set, &schema))) return E_UNEXPECTED;
  if (schema->FindField(name, index) == S_OK && *index >= 0) return S_OK;
  com::ComPtr<IFieldEdit> field;
  // Nullable because StoreFeature writes the field only for notes with text behind the code.
  if (FAILED(com::CreateObject(gdb::kClsidField, &field)) || FAILED(field->SetName(name)) ||
      FAILED(field->SetType(gdb::kFieldString)) || FAILED(field->SetLength(50)) ||
      FAILED(field->SetIsNullable(VARIANT_TRUE)))
    return E_UNEXPECTED;
  int32_t added = -1;
  if (FAILED(set->AddField(field.As<IField>().Get(), &added))) return E_UNEXPECTED;
  // The index handed out is the one the schema gives for the name, as for a field that was there
  // before, not the one AddField reported.
  if (schema->FindField(name, index) != S_OK || *index < 0) return E_FAIL;
  return S_OK;
}

HRESULT TdsRawReader::FindFeatureSet(std::string_view code, com::ComPtr<IDataObjectSet>* set) {
  com::ComPtr<IEnumDataObjectSet> named;
  if (SUCCEEDED(state_.container->DataSetsByName(code, named.ReleaseAndGetAddressOf())) && named) {
    for (com::ComPtr<IDataObjectSet> candidate;
         named->Next(candidate.ReleaseAndGetAddressOf()) == S_OK && candidate;) {
      // A set of another kind may bear the same name, so the name alone does not decide.
      int32_t kind = 0;
      if (SUCCEEDED(candidate->Kind(&kind)) && kind == kDataSetKindSurveyFeature) {
        *set = candidate;
        return S_OK;
      }
    }
  }
  com::ComPtr<ISvyFeatureDataSet> features;
  if (FAILED(com::CreateObject(CLSID_SvyFeatureDataSet, &features)) || FAILED(features.As(set)) ||
      FAILED((*set)->SetName(code)) || FAILED(state_.container->AddDataSet(set->Get())) ||
      FAILED(features->SetShapeType(geometry::kGeometryPoint)))
    return E_UNEXPECTED;
  return S_OK;
}

HRESULT TdsRawReader::StoreFeature(std::string_view note, KnownPoint& target,
                                   IDataObject* targetObject) {
  // "TREE oak 20 m": the code before the first blank, the attribute text behind it.
  std::string_view code = note, attributes;
  // For "TREE oak 20 m" the blank is at 4, giving "TREE" and "oak 20 m". A note that starts with a
  // blank is not split, as its code would be empty; the whole note is then the code.
  if (const size_t blank = note.find(' '); blank != std::string_view::npos && blank > 0) {
    code = note.substr(0, blank);
    attributes = note.substr(blank + 1);
  }

  TdsImportState::FeatureSet* known = state_.featureSets.Find(code);
  if (!known) {
    com::ComPtr<IDataObjectSet> found;
    if (HRESULT hr = FindFeatureSet(code, &found); FAILED(hr)) return hr;
    // Codes are numbered in order of appearance from 0. A point's codeSet holds this number, so
    // comparing two integers tells whether it already has the code.
    const auto number = static_cast<int32_t>(state_.featureSets.Size());
    known = &state_.featureSets.Add(code, TdsImportState::FeatureSet{found, number});
  }
  IDataObjectSet* set = known->set.Get();

  // The point measured takes the code, and the text behind it as its description, for its layer
  // row, unless its own record describes it.
  if (target.codeSet != kOwnDescription) {
    com::ComPtr<ISurveyPointDescription> described;
    if (FAILED(com::QueryTo(targetObject, &described))) return E_UNEXPECTED;
    // A point noted again under the same code skips SetCode. Under another code it takes the new
    // one, while the feature stored earlier stays in its own set.
    if (target.codeSet != known->number) {
      if (FAILED(described->SetCode(code))) return E_UNEXPECTED;
      target.codeSet = known->number;
    }
    if (!attributes.empty() && FAILED(described->SetDescription(attributes))) return E_UNEXPECTED;
  }

  com::ComPtr<IDataObject> feature;
  if (FAILED(set->CreateDataObject(feature.ReleaseAndGetAddressOf())) || !feature ||
      FAILED(feature->AddParent(targetObject, kRoleOwner)))
    return E_UNEXPECTED;
  // One shape serves the features of this reader: only its ID changes from one to the next, and it
  // names the measured point. No coordinates are set here.
  if (!featureShape_) {
    com::ComPtr<IPoint> made;
    com::ComPtr<IPointIDAware> idAware;
    if (FAILED(com::CreateObject(geometry::kClsidPoint, &made)) || FAILED(made.As(&idAware)) ||
        FAILED(idAware->SetPointIDAware(VARIANT_TRUE)))
      return E_UNEXPECTED;
    featureShape_ = made;
  }
  com::ComPtr<ISurveyFeatureData> featureData;
  if (FAILED(featureShape_->SetID(target.id)) || FAILED(feature.As(&featureData)) ||
      FAILED(featureData->SetGeometry(featureShape_.Get())))
    return E_UNEXPECTED;
  if (!attributes.empty()) {
    // A reference into the cached entry, so the field is looked up or added once per code and
    // later notes use the index directly.
    int32_t& infoField = known->infoField;
    if (infoField < 0)
      if (HRESULT hr = EnsureTextField(set, "Info", &infoField); FAILED(hr)) return hr;
    if (FAILED(feature->PutValue(infoField, std::string(attributes)))) return E_UNEXPECTED;
  }
  return S_OK;
}

}  // namespace survey::tds
