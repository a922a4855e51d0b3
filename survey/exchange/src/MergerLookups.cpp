// The lookups the merge steps share: survey classes by identifier, survey prefixes of point
// names, surveys by prefix, one SurveyDataMerger per survey, the parts and shapes of points.
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "TLDataExMerger.h"
#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "gdb/FieldInterfaces.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/common/UidConversion.h"
#include "surveycore/CoordinateRule.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyCoordinate.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "win/Text.h"

namespace survey {
namespace {

// The prefix as a text literal of a where clause: each quote doubled, so that a quote in a point
// name read from a field file stays part of the value.
std::string QuotedLiteral(const std::string& text) {
  std::string literal = "'";
  for (char c : text) {
    literal += c;
    if (c == '\'') literal += '\'';
  }
  return literal + "'";
}

// The name of the survey model's first field, which holds a survey's prefix.
HRESULT PrefixFieldName(com::Bstr* name) {
  com::ComPtr<ISurveyModel> model;
  CoCreateInstance(surveycore::kClsidSurveyModel, nullptr, kSurveyCoreContext, ISurveyModel::kIid,
                   model.ReleaseAndGetVoidAddress());
  com::ComPtr<IFields> fields;
  com::ComPtr<IField> first;
  if (!model || FAILED(model->SurveyFields(fields.ReleaseAndGetAddressOf())) || !fields ||
      FAILED(fields->Field(0, first.ReleaseAndGetAddressOf())) || !first)
    return E_FAIL;
  return first->Name(name);
}

}  // namespace

HRESULT TLDataExMerger::FindSurveyClass(int32_t kind, GUID classID, ISurveyClass** surveyClass) {
  if (!surveyClass) return E_INVALIDARG;
  *surveyClass = nullptr;
  if (!m_spTargetSurvey) return E_FAIL;
  com::ComPtr<ISurveyDataset> dataset;
  m_spTargetSurvey->SurveyDataset(dataset.ReleaseAndGetAddressOf());
  com::ComPtr<ISurveyClassContainer> container =
      dataset ? dataset.As<ISurveyClassContainer>() : nullptr;
  if (!container) return E_UNEXPECTED;
  com::ComPtr<IEnumSurveyClass> classes;
  container->ClassesOfKind(kind, classes.ReleaseAndGetAddressOf());
  if (!classes) return E_FAIL;
  classes->Reset();
  com::ComPtr<ISurveyClass> candidate;
  while (classes->Next(candidate.ReleaseAndGetAddressOf()) == S_OK && candidate) {
    com::ComPtr<IUnknown> identifier;
    candidate->Identifier(identifier.ReleaseAndGetAddressOf());
    com::ComPtr<IClassIdentifier> uid = identifier ? identifier.As<IClassIdentifier>() : nullptr;
    if (UIDToGuid(uid.Get()) == classID)
      return candidate->QueryInterface(ISurveyClass::kIid, reinterpret_cast<void**>(surveyClass));
  }
  return E_FAIL;
}

HRESULT TLDataExMerger::SplitPointName(const com::Bstr& fullName, com::Bstr* prefix,
                                       com::Bstr* name) {
  if (!prefix || !name) return E_POINTER;
  *prefix = com::Bstr();
  *name = com::Bstr();
  // Read in place: a book's every point is split.
  const std::string_view full = fullName.str();
  if (full.empty()) return S_OK;
  com::Bstr separator;
  if (m_spImportSettings && FAILED(m_spImportSettings->PrefixSeparator(&separator)))
    separator = com::Bstr();
  const std::string& sep = separator.str();
  const size_t at = sep.empty() ? std::string_view::npos : full.find(sep);
  if (at == std::string_view::npos) {
    *name = com::Bstr(full);
    return S_OK;
  }
  // Only the separator's first character is skipped: a longer separator leaves the rest of it at
  // the start of the name.
  *prefix = com::Bstr(full.substr(0, at));
  *name = com::Bstr(full.substr(at + win::Left(sep, 1).size()));
  return S_OK;
}

HRESULT TLDataExMerger::FindSurveyForPrefix(const com::Bstr& prefix, ISurvey** survey) {
  if (!survey) return E_POINTER;
  *survey = nullptr;
  const std::string key = prefix.str();
  if (key.empty()) {
    if (!m_spTargetSurvey) return E_FAIL;
    return m_spTargetSurvey->QueryInterface(ISurvey::kIid, reinterpret_cast<void**>(survey));
  }
  if (auto cached = m_mapPrefix2Survey.find(key); cached != m_mapPrefix2Survey.end())
    return cached->second->QueryInterface(ISurvey::kIid, reinterpret_cast<void**>(survey));
  if (!m_spTargetSurvey) return E_FAIL;

  com::Bstr field;
  if (FAILED(PrefixFieldName(&field))) return E_FAIL;
  com::ComPtr<ISurveyDataset> dataset;
  m_spTargetSurvey->SurveyDataset(dataset.ReleaseAndGetAddressOf());
  if (!dataset) return E_FAIL;
  com::ComPtr<IEnumSurvey> surveys;
  dataset->Surveys(com::Bstr(field.str() + "=" + QuotedLiteral(key)),
                   surveys.ReleaseAndGetAddressOf());
  if (!surveys) return E_FAIL;
  surveys->Reset();
  com::ComPtr<ISurvey> found;
  if (surveys->Next(found.ReleaseAndGetAddressOf()) != S_OK || !found) return E_FAIL;
  try {
    m_mapPrefix2Survey.emplace(key, found);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  *survey = found.Detach();
  return S_OK;
}

HRESULT TLDataExMerger::GetMergerFromSurvey(SurveyMergerMap& map, ISurvey* survey,
                                            ISurveyDataMerger** merger) {
  if (!merger) return E_POINTER;
  *merger = nullptr;
  auto entry = map.find(com::ComPtr<ISurvey>(survey));
  if (entry == map.end()) {
    // A failed creation is kept as a null entry: the survey gets no merger until the map is
    // emptied.
    com::ComPtr<ISurveyDataMerger> made;
    CoCreateInstance(surveycore::kClsidSurveyDataMerger, nullptr, kSurveyCoreContext,
                     ISurveyDataMerger::kIid, made.ReleaseAndGetVoidAddress());
    try {
      entry = map.emplace(com::ComPtr<ISurvey>(survey), made).first;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  if (!entry->second) return E_UNEXPECTED;
  return entry->second->QueryInterface(ISurveyDataMerger::kIid, reinterpret_cast<void**>(merger));
}

HRESULT TLDataExMerger::GetPointMergerFromSurvey(ISurvey* survey, ISurveyDataMerger** merger) {
  return GetMergerFromSurvey(m_mapSurvey2PointMerger, survey, merger);
}

HRESULT TLDataExMerger::GetCoordinateMergerFromSurvey(ISurvey* survey, ISurveyDataMerger** merger) {
  return GetMergerFromSurvey(m_mapSurvey2CoordMerger, survey, merger);
}

DataObjectPlace PlaceOf(IDataObject* object) {
  DataObjectPlace place;
  com::ComPtr<IDataObjectSet> set;
  if (!object || FAILED(object->DataObjectSet(set.ReleaseAndGetAddressOf())) || !set ||
      FAILED(object->ObjectID(&place.id)))
    return {};
  // The sets live as long as the container that the merge reads, so their address names them.
  place.set = set.Get();
  return place;
}

com::ComPtr<IDataObject> ObjectAt(const DataObjectPlace& place) {
  com::ComPtr<IDataObject> object;
  if (place.set) place.set->ItemByID(place.id, object.ReleaseAndGetAddressOf());
  return object;
}

HRESULT TLDataExMerger::HandleSurveyPointParts(IDataObject* pointData, IUnknown* surveyPoint) {
  if (!pointData) return E_INVALIDARG;
  com::ComPtr<IEnumDataObjectSet> sets;
  if (!m_spDataContainer ||
      FAILED(m_spDataContainer->DataSetsOfKind(kDataSetKindCoordinate,
                                               sets.ReleaseAndGetAddressOf())) ||
      !sets)
    return E_FAIL;
  std::vector<MergeRecord> records;
  com::ComPtr<IDataObjectSet> set;
  while (SUCCEEDED(sets->Next(set.ReleaseAndGetAddressOf())) && set) {
    com::ComPtr<IEnumDataObject> related;
    if (FAILED(set->ObjectsOfParent(pointData, related.ReleaseAndGetAddressOf())) || !related)
      continue;
    com::ComPtr<IDataObject> object;
    while (SUCCEEDED(related->Next(object.ReleaseAndGetAddressOf())) && object) {
      if (!object.As<ISurveyCoordinate>()) continue;
      // Coordinates that were not merged have no record and are left out.
      if (const MergeRecord record = coordinateRecords_.Find(PlaceOf(object.Get())))
        records.push_back(record);
    }
  }
  if (records.empty()) return S_OK;
  // Nearly every point has one coordinate: it is related to by its merger's handle, which names
  // a stored one by its id, without the object made again for it. Several are made to be ordered.
  const MergeRecord* only =
      records.size() == 1 && !records[0].StoredObject() ? &records[0] : nullptr;
  ISurveyDataMergerRelations* byHandle = only ? only->MergerRelations() : nullptr;
  com::ComPtr<IUnknown> first;
  std::vector<com::ComPtr<IUnknown>> more;
  if (!byHandle) {
    for (const MergeRecord& record : records) {
      com::ComPtr<IUnknown> stored = record.SurveyPoint();
      if (!first)
        first = std::move(stored);
      else
        more.push_back(std::move(stored));
    }
    if (!first) return S_OK;
  }
  com::ComPtr<IUnknown> point(surveyPoint);
  if (!point && NewPointOf(com::ComPtr<IDataObject>(pointData), &point) != S_OK) return S_OK;
  com::ComPtr<ISurveyRelationsEdit> relations = point.As<ISurveyRelationsEdit>();
  if (!relations) return E_FAIL;
  if (byHandle) {
    byHandle->AddRelatedTo(point.Get(), only->Handle(), 3);
    return S_OK;
  }
  // The survey core places a point by its first coordinate with a position, and draws its
  // height from its first: the one that places it by the core's rule goes first, and before it a
  // later height given alone that counts rather than its height.
  if (!more.empty()) {
    more.insert(more.begin(), std::move(first));
    std::vector<com::ComPtr<ISurveyCoordinate>> values(more.size());
    for (size_t i = 0; i < more.size(); ++i) values[i] = more[i].As<ISurveyCoordinate>();
    // Whether the coordinate at `later`, given after the one at `earlier`, goes before it.
    auto rather = [&](size_t later, size_t earlier,
                      bool (*rule)(ISurveyCoordinate*, ISurveyCoordinate*)) {
      return values[later] && values[earlier] && rule(values[later].Get(), values[earlier].Get());
    };
    size_t best = 0;
    for (size_t i = 1; i < more.size(); ++i)
      if (rather(i, best, surveycore::PlacesRather)) best = i;
    // The later height given alone, where it counts rather than the placing one's; none past the
    // end.
    const size_t none = more.size();
    size_t raising = none;
    for (size_t i = 0; i < more.size(); ++i)
      if (i != best && values[i] && surveycore::GivesHeightAlone(values[i].Get()) &&
          (raising == none || rather(i, raising, surveycore::CountsRather)))
        raising = i;
    if (raising != none && (raising > best ? !rather(raising, best, surveycore::CountsRather)
                                           : rather(best, raising, surveycore::CountsRather)))
      raising = none;
    std::vector<com::ComPtr<IUnknown>> ordered;
    ordered.reserve(more.size());
    if (raising != none) ordered.push_back(more[raising]);
    ordered.push_back(more[best]);
    for (size_t i = 0; i < more.size(); ++i)
      if (i != best && i != raising) ordered.push_back(std::move(more[i]));
    first = std::move(ordered.front());
    ordered.erase(ordered.begin());
    more = std::move(ordered);
  }
  relations->AddRelated(first.Get(), 3, -1);
  for (const com::ComPtr<IUnknown>& other : more) relations->AddRelated(other.Get(), 3, -1);
  return S_OK;
}

HRESULT TLDataExMerger::GetPointShape(IUnknown* surveyObject, IPoint** point) {
  if (point) *point = nullptr;
  com::ComPtr<IUnknown> object(surveyObject);
  com::ComPtr<ISurveyGraphicsObject> graphics =
      object && object.As<ISurveyPoint>() ? object.As<ISurveyGraphicsObject>() : nullptr;
  if (!graphics) return S_OK;
  com::ComPtr<IGeometry> shape;
  graphics->Shape(shape.ReleaseAndGetAddressOf());
  return PointOfShape(shape.Get(), point);
}

HRESULT TLDataExMerger::GetRecordShape(const MergeRecord& record, IPoint** point) {
  if (point) *point = nullptr;
  if (record.StoredObject() || !record.Merger()) return GetPointShape(record.StoredObject(), point);
  ISurveyDataMergerRelations* relations = record.MergerRelations();
  if (!relations) return GetPointShape(record.SurveyPoint().Get(), point);
  com::ComPtr<IGeometry> shape;
  relations->PointShape(record.Handle(), shape.ReleaseAndGetAddressOf());
  return PointOfShape(shape.Get(), point);
}

HRESULT TLDataExMerger::PointOfShape(IGeometry* shape, IPoint** point) {
  if (!shape) return S_OK;
  VARIANT_BOOL empty = VARIANT_TRUE;
  shape->IsEmpty(&empty);
  if (empty) return S_OK;
  if (point) shape->QueryInterface(IPoint::kIid, reinterpret_cast<void**>(point));
  return S_FALSE;
}

}  // namespace survey
