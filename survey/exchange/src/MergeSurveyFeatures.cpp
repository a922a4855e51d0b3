// The feature merge: each survey feature set goes into a feature class named after its shape type
// and feature code ("SFLINE_road_edge"), opened or made with the set's fields and registered with
// the survey dataset; each survey feature becomes one feature with the record's values and a copy
// of its geometry, whose vertices that carry a point ID move onto the survey point the point
// merge made for that point data object.
#include <string>
#include <utility>
#include <vector>

#include "DataSetWalk.h"
#include "StepProgress.h"
#include "TLDataExMerger.h"
#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "gdb/Classes.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/ResultCodes.h"
#include "gdb/RowInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/common/ServerModule.h"
#include "survey/common/UidConversion.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataSetKind.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/SurveyObjectInterfaces.h"
#include "win/StringTable.h"
#include "win/Text.h"

namespace survey {
namespace {

constexpr win::UINT kMergingSurveyFeatures = 4008;
// Longer names are refused: cutting one could name another set's class.
constexpr size_t kLongestFeatureClassName = 511;
// A class name taken by another shape type is tried with "1" to this number appended.
constexpr int kLastFeatureClassNumber = 100;
// The class of simple features.
constexpr GUID kSimpleFeatureClassID = com::GuidLiteral("{52353152-891A-11D0-BEC6-00805F7C4268}");
constexpr int32_t kSimpleFeatureType = 1;
constexpr double kFeatureGridSize = 1000.0;

// Thrown out of the step when the tracker says stop; MergeSurveyFeatures answers E_ABORT.
struct FeatureMergeStopped {};

void TestKeepGoingInFeatureMerge(ITrackCancel* tracker) {
  if (!TLDataExMerger::KeepGoing(tracker)) throw FeatureMergeStopped{};
}

// The class name prefix of a shape type; null for a type that has no feature class.
const char* FeatureClassPrefix(int32_t shapeType) {
  switch (shapeType) {
    case 1:
      return "SFPNT_";
    case 3:
      return "SFLINE_";
    case 4:
      return "SFPOLY_";
    default:
      return nullptr;
  }
}

// `name` with every character of `invalid` made "_"; whole characters are compared, so a
// multi-byte character is never cut.
std::string ReplaceInvalidCharacters(const std::string& name, const std::string& invalid) {
  std::string corrected;
  for (size_t at = 0; at < name.size();) {
    const size_t next = win::ByteOffsetOfCodePoint(std::string_view(name).substr(at), 1) + at;
    const std::string character = name.substr(at, next - at);
    corrected += invalid.find(character) == std::string::npos ? character : "_";
    at = next;
  }
  return corrected;
}

// A new object of `clsid` asked for `I`: E_UNEXPECTED when there is none.
template <class I>
HRESULT CreateSchemaObject(REFCLSID clsid, com::ComPtr<I>* object) {
  CoCreateInstance(clsid, nullptr, kSurveyCoreContext, I::kIid, object->ReleaseAndGetVoidAddress());
  return *object ? S_OK : E_UNEXPECTED;
}

// The puts of one schema object, in order: E_FAIL at the first that fails.
HRESULT AllSucceeded(std::initializer_list<HRESULT> results) {
  for (HRESULT hr : results)
    if (FAILED(hr)) return E_FAIL;
  return S_OK;
}

// Makes feature class `name` of `shapeType` in `reference` with "OBJECTID", "SHAPE" and the set's
// fields. The result of a creation that gives no class is returned as it is, unless it is a
// success code: then E_FAIL, so the step never reports a class it did not get.
HRESULT CreateSurveyFeatureClass(IFeatureWorkspace* workspace, const std::string& name,
                                 int32_t shapeType, ISpatialReference* reference,
                                 IFields* sourceFields, com::ComPtr<IFeatureClass>* made) {
  com::ComPtr<IFieldEdit> oidField;
  if (HRESULT hr = CreateSchemaObject(gdb::kClsidField, &oidField); FAILED(hr)) return hr;
  oidField->SetName("OBJECTID");
  oidField->SetType(gdb::kFieldOID);
  oidField->SetIsNullable(VARIANT_FALSE);

  com::ComPtr<IGeometryDefEdit> definition;
  if (HRESULT hr = CreateSchemaObject(gdb::kClsidGeometryDef, &definition); FAILED(hr)) return hr;
  if (HRESULT hr = AllSucceeded(
          {definition->SetGeometryType(shapeType), definition->SetHasZ(VARIANT_FALSE),
           definition->SetHasM(VARIANT_FALSE), definition->SetSpatialReference(reference),
           definition->SetGridCount(1), definition->SetGridSize(0, kFeatureGridSize)});
      FAILED(hr))
    return hr;
  com::ComPtr<IGeometryDef> geometryDef = definition.As<IGeometryDef>();
  com::ComPtr<IFieldEdit> shapeField;
  if (HRESULT hr = CreateSchemaObject(gdb::kClsidField, &shapeField); FAILED(hr)) return hr;
  if (HRESULT hr = AllSucceeded(
          {shapeField->SetType(gdb::kFieldGeometry), shapeField->SetName("SHAPE"),
           shapeField->SetIsNullable(VARIANT_TRUE), shapeField->SetLength(0),
           geometryDef ? shapeField->SetGeometryDef(geometryDef.Get()) : E_NOINTERFACE});
      FAILED(hr))
    return hr;

  com::ComPtr<IFieldsEdit> fields;
  if (HRESULT hr = CreateSchemaObject(gdb::kClsidFields, &fields); FAILED(hr)) return hr;
  int32_t sourceCount = 0;
  if (FAILED(sourceFields->FieldCount(&sourceCount)) ||
      FAILED(fields->SetFieldCount(sourceCount + 2)) ||
      FAILED(fields->SetField(0, oidField.As<IField>().Get())) ||
      FAILED(fields->SetField(1, shapeField.As<IField>().Get())))
    return E_FAIL;
  for (int32_t i = 0; i < sourceCount; ++i) {
    com::ComPtr<IField> field;
    if (FAILED(sourceFields->Field(i, field.ReleaseAndGetAddressOf())) ||
        FAILED(fields->SetField(i + 2, field.Get())))
      return E_FAIL;
  }

  com::ComPtr<IClassIdentifier> classID;
  if (HRESULT hr = CreateSchemaObject(com::ClassIdentifier::kClsid, &classID); FAILED(hr))
    return hr;
  if (HRESULT hr = GuidToUID(classID.Get(), kSimpleFeatureClassID); FAILED(hr)) return hr;
  HRESULT hr = workspace->CreateFeatureClass(com::Bstr(name), fields.As<IFields>().Get(),
                                             classID.Get(), nullptr, kSimpleFeatureType, "SHAPE",
                                             "", made->ReleaseAndGetAddressOf());
  if (FAILED(hr)) return hr;
  return *made ? S_OK : E_FAIL;
}

// Opens feature class `name`: null when it does not open to a class.
com::ComPtr<IFeatureClass> OpenExistingFeatureClass(IFeatureWorkspace* workspace,
                                                    const std::string& name) {
  com::ComPtr<IFeatureClass> opened;
  if (FAILED(workspace->OpenFeatureClass(com::Bstr(name), opened.ReleaseAndGetAddressOf())))
    return nullptr;
  return opened;
}

// Opens the class named `className` for a set of `shapeType`: one of that type is used, registered
// with the survey dataset first when it is not. For a name that another shape type holds,
// `className` becomes the first free numbered name and no class is given: the caller makes it.
HRESULT OpenFeatureClassOfSet(IFeatureWorkspace* workspace, IFeatureClassConnectivity* connectivity,
                              std::string& className, int32_t shapeType,
                              com::ComPtr<IFeatureClass>* featureClass) {
  *featureClass = OpenExistingFeatureClass(workspace, className);
  if (!*featureClass) return S_OK;
  int32_t classShapeType = 0;
  (*featureClass)->ShapeType(&classShapeType);
  if (classShapeType == shapeType) {
    VARIANT_BOOL registered = VARIANT_FALSE;
    connectivity->IsRegistered(featureClass->Get(), &registered);
    return registered ? S_OK : connectivity->Register(featureClass->Get());
  }
  featureClass->Reset();
  // A numbered class is never reused: each merge makes the next number.
  for (int number = 1; number <= kLastFeatureClassNumber; ++number) {
    const std::string numbered = className + std::to_string(number);
    if (OpenExistingFeatureClass(workspace, numbered)) continue;
    if (win::CodePointCount(numbered) > kLongestFeatureClassName) return E_INVALIDARG;
    className = numbered;
    return S_OK;
  }
  return E_FAIL;
}

// The pairs (field of the set, field of the class) for each set field the class has; a field the
// class lacks is added first.
HRESULT BuildFieldIndexMap(IFeatureClass* featureClass, IFields* sourceFields,
                           std::vector<std::pair<int32_t, int32_t>>* fieldIndexMap) {
  com::ComPtr<IFields> targetFields;
  if (HRESULT hr = featureClass->Fields(targetFields.ReleaseAndGetAddressOf()); FAILED(hr))
    return hr;
  int32_t sourceCount = 0;
  sourceFields->FieldCount(&sourceCount);
  for (int32_t l = 0; l < sourceCount; ++l) {
    com::ComPtr<IField> field;
    com::Bstr fieldName;
    if (FAILED(sourceFields->Field(l, field.ReleaseAndGetAddressOf())) || !field) continue;
    field->Name(&fieldName);
    int32_t index = -1;
    if (FAILED(targetFields->FindField(fieldName, &index)) || index < 0) {
      // The class hands out a copy of its fields: they are read anew after the field is added.
      featureClass->AddField(field.Get());
      index = -1;
      if (FAILED(featureClass->Fields(targetFields.ReleaseAndGetAddressOf())) ||
          FAILED(targetFields->FindField(fieldName, &index)))
        index = -1;
    }
    if (index >= 0) fieldIndexMap->emplace_back(l, index);
  }
  return S_OK;
}

}  // namespace

HRESULT TLDataExMerger::MergeSurveyFeatures(ITrackCancel* tracker) {
  if (stepHook_) return stepHook_(MergeStep::kSurveyFeatures, S_OK);
  try {
    return MergeSurveyFeaturesSteps(tracker);
  } catch (const FeatureMergeStopped&) {
    return E_ABORT;
  }
}

HRESULT TLDataExMerger::MergeSurveyFeaturesSteps(ITrackCancel* tracker) {
  if (!m_spDataContainer || !tracker || !m_spTargetSurvey) return E_FAIL;
  com::ComPtr<ISurveyDataset> dataset;
  m_spTargetSurvey->SurveyDataset(dataset.ReleaseAndGetAddressOf());
  if (!dataset) return E_UNEXPECTED;
  com::ComPtr<IDataWorkspace> workspace;
  dataset->Workspace(workspace.ReleaseAndGetAddressOf());
  com::ComPtr<IFeatureWorkspace> features = workspace ? workspace.As<IFeatureWorkspace>() : nullptr;
  if (!features) return E_UNEXPECTED;

  com::ComPtr<IStepProgressor> progressor = StepProgressorOf(tracker);
  if (progressor) {
    progressor->SetMinRange(0);
    progressor->SetMaxRange(100);
    progressor->SetMessage(com::Bstr(win::LoadString(ResourceModule(), kMergingSurveyFeatures)));
    progressor->SetStepValue(0);
  }

  com::ComPtr<IEnumDataObjectSet> featureSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindSurveyFeature);
  if (!featureSets) return S_OK;
  com::ComPtr<ISQLSyntax> syntax = workspace.As<ISQLSyntax>();
  if (!syntax) return E_UNEXPECTED;
  com::Bstr invalidCharacters;
  syntax->InvalidCharacters(&invalidCharacters);

  com::ComPtr<IDataObjectSet> set;
  while (SUCCEEDED(featureSets->Next(set.ReleaseAndGetAddressOf())) && set) {
    TestKeepGoingInFeatureMerge(tracker);
    if (HRESULT hr = MergeFeatureSet(set.Get(), features.Get(), dataset.Get(),
                                     invalidCharacters.str(), tracker);
        FAILED(hr))
      return hr;
  }
  if (progressor) progressor->SetPosition(100);
  return S_OK;
}

HRESULT TLDataExMerger::MergeFeatureSet(IDataObjectSet* set, IFeatureWorkspace* features,
                                        ISurveyDataset* dataset,
                                        const std::string& invalidCharacters,
                                        ITrackCancel* tracker) {
  // The class name.
  com::Bstr featureCode;
  if (FAILED(set->Name(&featureCode)) || featureCode.IsEmpty()) return S_OK;
  com::ComPtr<ISvyFeatureDataSet> featureSet =
      com::ComPtr<IDataObjectSet>(set).As<ISvyFeatureDataSet>();
  if (!featureSet) return E_UNEXPECTED;
  int32_t shapeType = 0;
  featureSet->ShapeType(&shapeType);
  const char* prefix = FeatureClassPrefix(shapeType);
  if (!prefix) return S_OK;
  std::string code = featureCode.str();
  for (char& c : code)
    if (c == ' ') c = '_';
  const std::string uncorrectedName = prefix + code;
  std::string name = ReplaceInvalidCharacters(uncorrectedName, invalidCharacters);
  const bool corrected = name != uncorrectedName;
  if (win::CodePointCount(name) > kLongestFeatureClassName) return E_INVALIDARG;

  com::ComPtr<IDataSetSchema> schema = com::ComPtr<IDataObjectSet>(set).As<IDataSetSchema>();
  if (!schema) return S_OK;
  com::ComPtr<IFields> sourceFields;
  if (HRESULT hr = schema->Fields(sourceFields.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  com::ComPtr<IFeatureClassConnectivity> connectivity =
      com::ComPtr<ISurveyDataset>(dataset).As<IFeatureClassConnectivity>();
  if (!connectivity) return E_UNEXPECTED;

  com::ComPtr<IFeatureClass> featureClass;
  if (HRESULT hr =
          OpenFeatureClassOfSet(features, connectivity.Get(), name, shapeType, &featureClass);
      FAILED(hr))
    return hr;
  if (!featureClass) {
    com::ComPtr<IGeoDataset> geoDataset = m_spTargetSurvey.As<IGeoDataset>();
    if (!geoDataset) return E_UNEXPECTED;
    com::ComPtr<ISpatialReference> reference;
    geoDataset->SpatialReference(reference.ReleaseAndGetAddressOf());
    if (!reference) return E_UNEXPECTED;
    if (HRESULT hr = CreateSurveyFeatureClass(features, name, shapeType, reference.Get(),
                                              sourceFields.Get(), &featureClass);
        FAILED(hr))
      return hr;
    if (corrected) {
      com::ComPtr<IClassSchemaEdit> schemaEdit = featureClass.As<IClassSchemaEdit>();
      if (!schemaEdit) return E_UNEXPECTED;
      schemaEdit->AlterAliasName(com::Bstr(uncorrectedName));
    }
    if (HRESULT hr = connectivity->Register(featureClass.Get()); FAILED(hr)) return hr;
  }
  TestKeepGoingInFeatureMerge(tracker);
  std::vector<std::pair<int32_t, int32_t>> fieldIndexMap;
  if (HRESULT hr = BuildFieldIndexMap(featureClass.Get(), sourceFields.Get(), &fieldIndexMap);
      FAILED(hr))
    return hr;

  // The features, through one buffered insert cursor.
  com::ComPtr<IFeatureCursor> cursor;
  featureClass->Insert(VARIANT_TRUE, cursor.ReleaseAndGetAddressOf());
  if (!cursor) return S_OK;
  int32_t count = 0;
  set->Count(&count);
  for (int32_t i = 0; i < count; ++i) {
    TestKeepGoingInFeatureMerge(tracker);
    com::ComPtr<IDataObject> object;
    set->Item(i, object.ReleaseAndGetAddressOf());
    com::ComPtr<ISurveyFeatureData> feature = object ? object.As<ISurveyFeatureData>() : nullptr;
    if (!feature) continue;
    com::ComPtr<IFeatureBuffer> buffer;
    if (HRESULT hr = featureClass->CreateFeatureBuffer(buffer.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
    for (const auto& [from, to] : fieldIndexMap) {
      TestKeepGoingInFeatureMerge(tracker);
      com::Variant value;
      object->GetValue(from, &value);
      buffer->SetValue(to, value);
    }
    com::ComPtr<IGeometry> geometry;
    feature->Geometry(geometry.ReleaseAndGetAddressOf());
    com::ComPtr<IClone> source = geometry ? geometry.As<IClone>() : nullptr;
    if (!source) continue;
    com::ComPtr<IClone> copy;
    source->Clone(copy.ReleaseAndGetAddressOf());
    com::ComPtr<IGeometry> shape = copy ? copy.As<IGeometry>() : nullptr;
    if (!shape) return E_UNEXPECTED;
    if (auto aware = shape.As<IPointIDAware>()) aware->SetPointIDAware(VARIANT_TRUE);
    if (auto vertices = shape.As<IPointCollection>()) {
      int32_t vertexCount = 0;
      vertices->PointCount(&vertexCount);
      for (int32_t v = 0; v < vertexCount; ++v) {
        TestKeepGoingInFeatureMerge(tracker);
        com::ComPtr<IPoint> vertex;
        vertices->Point(v, vertex.ReleaseAndGetAddressOf());
        ResolveFeatureVertex(set, vertex.Get());
      }
    } else {
      com::ComPtr<IPoint> point = shape.As<IPoint>();
      if (!point) return E_UNEXPECTED;
      ResolveFeatureVertex(set, point.Get());
    }
    if (FAILED(buffer->SetShape(shape.Get()))) continue;
    com::Variant newID;
    // A feature that cannot be inserted ends the step, so the session can take the set back.
    if (HRESULT hr = cursor->InsertFeature(buffer.Get(), &newID); FAILED(hr)) return hr;
  }
  // A refused flush loses the set's buffered features: it ends the step with its code.
  return cursor->Flush();
}

HRESULT TLDataExMerger::ResolveFeatureVertex(IDataObjectSet* set, IPoint* vertex) {
  if (!set || !vertex) return E_INVALIDARG;
  com::ComPtr<IPointIDAware> aware = com::ComPtr<IPoint>(vertex).As<IPointIDAware>();
  if (!aware) return E_UNEXPECTED;
  int32_t pointID = 0;
  vertex->ID(&pointID);
  if (pointID == 0) return S_OK;

  com::ComPtr<IEnumDataObjectSet> pointSets =
      SetsOfKind(m_spDataContainer.Get(), kDataSetKindSurveyPoint);
  if (!pointSets) return E_FAIL;
  com::ComPtr<IDataObject> pointData;
  com::ComPtr<IDataObjectSet> pointSet;
  while (!pointData && SUCCEEDED(pointSets->Next(pointSet.ReleaseAndGetAddressOf())) && pointSet)
    pointSet->ItemByID(pointID, pointData.ReleaseAndGetAddressOf());
  if (!pointData) return E_FAIL;

  int32_t newID = 0;
  if (const MergeRecord record = RecordOf(pointData.Get())) {
    com::ComPtr<IUnknown> stored;
    if (record.Merger())
      record.Merger()->StoredObject(record.Handle(), stored.ReleaseAndGetAddressOf());
    com::ComPtr<ISurveyPoint> surveyPoint = stored ? stored.As<ISurveyPoint>() : nullptr;
    if (!surveyPoint) return E_UNEXPECTED;
    surveyPoint->PointID(&newID);
    com::ComPtr<ISurveyGraphicsObject> graphics = stored.As<ISurveyGraphicsObject>();
    if (!graphics) return E_UNEXPECTED;
    com::ComPtr<IGeometry> shape;
    graphics->Shape(shape.ReleaseAndGetAddressOf());
    if (com::ComPtr<IPoint> position = shape ? shape.As<IPoint>() : nullptr) {
      double x = 0, y = 0;
      position->X(&x);
      position->Y(&y);
      vertex->SetX(x);
      vertex->SetY(y);
    }
  }
  return vertex->SetID(newID);
}

}  // namespace survey
