// SchematicObjectMgr: import of feature layers and feature classes as element types, and the
// customisation of the element types an import made under the standard builder.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ProjectDiagramTypes.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "dialogs/PlexisUtilEditors.h"
#include "foundation/PreExistingElementTypes.h"
#include "foundation/Start.h"
#include "foundation/StringService.h"
#include "gdb/Catalog.h"
#include "gdb/DatasetInterfaces.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBindings.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/DataAccessInterfaces.h"
#include "schematic/ImporterInterfaces.h"
#include "tree/SchematicObjectMgr.h"
#include "tree/frmImportObjects.h"
#include "tree/frmVXTree.h"
#include "ui/Application.h"
#include "ui/Constants.h"
#include "ui/MessageBox.h"

namespace designer {

namespace {

// These are numbers of resource strings, handed to GetResString or ResolveResString for the
// status, title, caption and message texts.
constexpr LONG kImportingFeatureLayers = 1053;
constexpr LONG kSelectFeaturesTitle = 13070;
constexpr LONG kImportFromFeatureClasses = 1042;
constexpr LONG kSelectButton = 14102;
constexpr LONG kUnableToImport = 15004;
constexpr LONG kEditCustomBuilderQuery = 12520;

constexpr const char* kInitialXPosition = "InitialXPosition";
constexpr const char* kInitialYPosition = "InitialYPosition";
constexpr const char* kOriginNode = "OriginNode";
constexpr const char* kExtremityNode = "ExtremityNode";
constexpr const char* kInitialListPointsAttribute = "InitialListPoints";
// The spaces on both sides count: Condition looks for this exact text in a query and also pastes
// it between the query and the field name, so a trimmed text would run words together and change
// what is found.
constexpr const char* kWhereClause = " WHERE ";
constexpr const char* kAndClause = " AND ";
constexpr const char* kQueryTestValue = "TestText";

template <class I>
com::ComPtr<I> AsInterface(IUnknown* object) {
  com::ComPtr<I> viewed;
  if (object) object->QueryInterface(I::kIid, viewed.ReleaseAndGetVoidAddress());
  return viewed;
}

// Throws when creation fails, so callers can chain calls on the result without testing it.
template <class I>
com::ComPtr<I> NewObject(const CLSID& clsid) {
  com::ComPtr<I> made;
  com::ThrowIfFailed(com::CreateObject(clsid, &made));
  return made;
}

bool IsNodeLike(LONG kind) {
  return kind == kVxNode || kind == kVxNodeOnLink;
}

// The open project is checked first because the lookup goes through the shared g_oProject pointer;
// without a project this throws the object-not-set error instead of dereferencing null.
com::ComPtr<IVxDiagramType> ProjectDiagramType(const std::string& name) {
  if (!Start::Program().g_oProject) throw com::VbError(com::kVbObjectNotSet);
  com::ComPtr<IVxDiagramType> diagramType;
  com::ThrowIfFailed(
      Start::Program().g_oProject->GetDiagramType(name, diagramType.ReleaseAndGetAddressOf()));
  return diagramType;
}

bool HasStandardBuilder(IVxDiagramType* diagramType) {
  return PlexisUtil::IsBuilderCLSID(diagramType, PlexisUtil::kStandardBuilder);
}

// An attribute that is not there comes back as an empty pointer, which callers treat as a normal
// case, while a failed lookup throws.
com::ComPtr<IVxAttribute> FindAttribute(IVxObjectType& objectType, const char* name) {
  com::ComPtr<IVxAttribute> found;
  com::ThrowIfFailed(objectType.FindAttribute(name, found.ReleaseAndGetAddressOf()));
  return found;
}

LONG KindOf(IVxAttribute& attribute) {
  LONG kind = 0;
  com::ThrowIfFailed(attribute.Kind(&kind));
  return kind;
}

std::string AttributeName(IVxAttribute& attribute) {
  com::Bstr name;
  com::ThrowIfFailed(attribute.Name(&name));
  return name.str();
}

// The referenced fields of an attribute, split at ","; none for "".
std::vector<std::string> FieldsOf(IVxAttribute* attribute) {
  std::vector<std::string> fields;
  const std::string joined = PlexisUtil::GetReferencedFields(attribute);
  if (joined.empty()) return fields;
  size_t start = 0;
  // For "ID,TYPE" the first pass finds the comma at 2, stores "ID" and moves start to 3; the
  // second finds no comma, stores "TYPE" and leaves the loop. In that last pass comma - start is a
  // huge number, which substr cuts to the end of the text. Nothing is trimmed or dropped, so
  // "A,,B" gives an empty field in the middle.
  while (true) {
    const size_t comma = joined.find(',', start);
    fields.push_back(joined.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

// " AND " when the text holds " WHERE " (letter case counting), else " WHERE ".
std::string Condition(const std::string& query, const std::string& field) {
  // The addition alone is returned, for the caller to append. "SELECT * FROM Pipes" with field ID
  // gives " WHERE ID = ?"; once that is appended, field TYPE gives " AND TYPE = ?".
  return (query.find(kWhereClause) != std::string::npos ? kAndClause : kWhereClause) + field +
         " = ?";
}

// Empties what an attribute reads: a field attribute's fields, a query attribute's query.
void ResetAttributeValue(IVxAttribute* attribute) {
  if (!attribute) return;
  switch (KindOf(*attribute)) {
    case kVxFieldAttribute:
      com::ThrowIfFailed(AsInterface<IVxFieldAttribute>(attribute)->SetFieldNames(
          NewObject<IVxFieldNameList>(schematic::kClsidVxFieldNameList).Get()));
      break;
    case kVxQueryAttribute:
      com::ThrowIfFailed(AsInterface<IVxQueryAttribute>(attribute)->SetQuery(""));
      break;
    default:
      break;
  }
}

// A geometry attribute `name` on `field`, in place of an attribute of another kind; one
// already there stays as it is.
void EnsurePositionAttribute(IVxElementType& elementType, const char* name,
                             const std::string& field) {
  auto existing = FindAttribute(elementType, name);
  if (existing && KindOf(*existing) == kVxGeometryAttribute) return;
  // The old attribute goes before the geometry attribute is created, so the element type does not
  // hold two attributes of one name.
  if (existing) com::ThrowIfFailed(elementType.DeleteAttribute(existing.Get()));
  com::ComPtr<IVxAttribute> made;
  com::ThrowIfFailed(
      elementType.CreateAttribute(name, kVxGeometryAttribute, made.ReleaseAndGetAddressOf()));
  auto geometry = AsInterface<IVxGeometryAttribute>(made.Get());
  if (!geometry) throw com::VbError(com::kVbTypeMismatch);
  com::ThrowIfFailed(geometry->SetFieldName(field));
  // Both positions read the same shape field; the coordinate type tells them apart, 0 for
  // InitialXPosition and 1 for the other name.
  com::ThrowIfFailed(geometry->SetCoordinateType(std::string(name) == kInitialXPosition ? 0 : 1));
}

// Whether `query` accepts a text value for the parameter: the data source prepares it and
// opens it with the parameter alone, marked text, and "TestText" as its value. Any failure:
// false.
bool TestElementTypeQuery(IVxElementType* elementType, IVxQueryParameter* parameter,
                          const std::string& query) {
  if (!elementType) return false;
  // Declared outside the try block so that the cursor can be closed after a failure as well as
  // after a successful run.
  com::ComPtr<IVxQueryCursor> prepared;
  bool accepted = false;
  try {
    com::ComPtr<IVxDataSource> dataSource;
    com::ThrowIfFailed(elementType->DataSource(dataSource.ReleaseAndGetAddressOf()));
    if (!dataSource) return false;
    com::ThrowIfFailed(dataSource->PrepareQuery(query, prepared.ReleaseAndGetAddressOf()));
    if (!prepared) return false;
    if (parameter) {
      auto parameters = NewObject<IVxQueryParameters>(schematic::kClsidVxQueryParameters);
      // This changes the caller's own parameter object, which stays marked as text whatever the
      // outcome, so BuildElementTypeQuery sets the flag again from the result.
      com::ThrowIfFailed(parameter->SetIsText(VARIANT_TRUE));
      com::ThrowIfFailed(parameters->Add(parameter));
      auto values = NewObject<IVxValueList>(schematic::kClsidVxValueList);
      com::ThrowIfFailed(values->Add(com::Variant(kQueryTestValue)));
      auto definition = AsInterface<IVxQueryDefinition>(prepared.Get());
      if (!definition) throw com::VbError(com::kVbTypeMismatch);
      // The SQL text and its parameter list go in first, then the value list with one value for
      // the one parameter; both have to be in place before Execute.
      com::ThrowIfFailed(definition->SetSql(query, parameters.Get()));
      com::ThrowIfFailed(prepared->SetParameterValues(values.Get()));
    }
    com::ThrowIfFailed(prepared->Execute());
    accepted = true;
  } catch (const std::exception&) {
    accepted = false;
  }
  if (prepared) prepared->Close();
  // A rejected value is an expected answer here, so its COM error record is cleared and cannot be
  // taken for the cause of a later failure.
  SetErrorInfo(0, nullptr);
  return accepted;
}

// The table an element type's query reads: its associated feature class or table, else its
// name without trailing digits.
std::string QueriedTable(IVxElementType& elementType) {
  std::string table = PlexisUtil::GetObjectClassName(&elementType);
  if (!table.empty()) return table;
  com::Bstr name;
  com::ThrowIfFailed(elementType.Name(&name));
  // Reached for an element type without an associated class or table: one named Node12 reads the
  // table Node.
  return PlexisUtil::StripTrailingDigits(name.str());
}

// The element type's query over its table, with a condition and a parameter per field of the
// diagram type's field attributes; each parameter is marked text when the table takes a text
// value for it.
void BuildElementTypeQuery(IVxElementType* elementType, IVxDiagramType* diagramType) {
  if (!elementType || !diagramType) return;
  const std::string table = QueriedTable(*elementType);
  com::ComPtr<IVxDataSource> dataSource;
  com::ThrowIfFailed(elementType->DataSource(dataSource.ReleaseAndGetAddressOf()));
  // This plain query is the fallback; a data source that offers IVxDataSourceTables replaces it
  // below with its own SQL text for the table.
  std::string query = "SELECT * FROM " + table;
  if (auto tables = AsInterface<IVxDataSourceTables>(dataSource.Get())) {
    com::ComPtr<IVxQueryCursor> cursor;
    com::ThrowIfFailed(tables->GetTable(table, cursor.ReleaseAndGetAddressOf()));
    auto definition = AsInterface<IVxQueryDefinition>(cursor.Get());
    if (!definition) throw com::VbError(com::kVbObjectNotSet);
    com::Bstr text;
    com::ThrowIfFailed(definition->SqlText(&text));
    query = text.str();
  }
  // Set before the attributes are looked at, so the element type has its table query even when
  // there is no attribute collection and the method returns early.
  com::ThrowIfFailed(elementType->SetQuery(query));

  auto attributes = PlexisUtil::GetFieldAttributes(diagramType);
  if (!attributes) return;
  // The base is kept because query grows from attribute to attribute, while the fields are tested
  // one at a time against the base. A test on the grown query would need values for the earlier
  // parameters too.
  const std::string baseQuery = query;
  auto parameters = NewObject<IVxQueryParameters>(schematic::kClsidVxQueryParameters);
  LONG count = 0;
  com::ThrowIfFailed(attributes->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxAttribute> attribute;
    com::ThrowIfFailed(attributes->Item(i, attribute.ReleaseAndGetAddressOf()));
    const std::vector<std::string> fields = FieldsOf(attribute.Get());
    // With the plain query on Pipes and the fields ID and TYPE, the result is SELECT * FROM Pipes
    // WHERE ID = ? AND TYPE = ?. Condition gets the query as grown so far, which is why the second
    // field joins with AND.
    for (const std::string& field : fields) query += Condition(query, field);
    com::ThrowIfFailed(elementType->SetQuery(query));
    if (query.find('?') == std::string::npos) continue;
    const std::string name = AttributeName(*attribute);
    for (const std::string& field : fields) {
      // Parameters are added in the order in which the conditions were appended, so their
      // positions follow the "?" marks. The fields of one attribute share its name, so the name
      // does not tell their parameters apart.
      auto parameter = NewObject<IVxQueryParameter>(schematic::kClsidVxQueryParameter);
      com::ThrowIfFailed(parameter->SetName(name));
      const bool isText = TestElementTypeQuery(elementType, parameter.Get(),
                                               baseQuery + Condition(baseQuery, field));
      com::ThrowIfFailed(parameter->SetIsText(isText ? VARIANT_TRUE : VARIANT_FALSE));
      com::ThrowIfFailed(parameters->Add(parameter.Get()));
    }
  }
  com::ThrowIfFailed(elementType->SetQueryParameters(parameters.Get()));
}

// The chosen catalog objects, or none when the user cancels.
com::ComPtr<IEnumGxObject> BrowseFeatureClasses() {
  auto dialog = NewObject<ICatalogBrowseDialog>(gdb::kClsidCatalogBrowseDialog);
  auto filters = AsInterface<IObjectFilterList>(dialog.Get());
  if (!filters) throw com::VbError(com::kVbTypeMismatch);
  bool first = true;
  // The flag passed with a filter is true for the first one alone, so feature classes carry the
  // mark and tables and containers do not; reordering the list moves the mark as well.
  for (const CLSID& clsid :
       {gdb::kClsidFeatureClassFilter, gdb::kClsidTableFilter, gdb::kClsidContainerFilter}) {
    com::ThrowIfFailed(filters->AddFilter(NewObject<IObjectFilter>(clsid).Get(),
                                          first ? VARIANT_TRUE : VARIANT_FALSE));
    first = false;
  }
  com::ThrowIfFailed(dialog->SetTitle(ResolveResString(
      kSelectFeaturesTitle,
      {com::Variant("#1"), com::Variant(GetResString(kImportFromFeatureClasses))})));
  com::ThrowIfFailed(dialog->SetButtonCaption(GetResString(kSelectButton)));
  com::ThrowIfFailed(dialog->SetAllowMultiSelect(VARIANT_TRUE));
  com::ComPtr<IEnumGxObject> chosen;
  VARIANT_BOOL accepted = VARIANT_FALSE;
  com::ThrowIfFailed(dialog->DoModal(0, chosen.ReleaseAndGetAddressOf(), &accepted));
  // An enumeration that comes with a refusal is dropped, so ImportFeatureClasses can tell a cancel
  // by testing for null.
  return accepted ? chosen : nullptr;
}

// The snapshot of the project's element types before an import under the standard builder.
std::optional<PreExistingElementTypes> SnapshotFor(IVxDiagramType* diagramType) {
  // The empty optional tells both import methods to leave the new element types as the import made
  // them.
  if (!HasStandardBuilder(diagramType)) return std::nullopt;
  PreExistingElementTypes snapshot;
  snapshot.Initialize(Start::Program().g_oProject, nullptr);
  return snapshot;
}

}  // namespace

// Takes the difference between the project as it is now and the snapshot, and customises the new
// element types one by one. A failure leaves the loop as an exception, so the types after the
// failing one keep the state the import gave them.
void SchematicObjectMgr::CustomizeNewElementTypes(const PreExistingElementTypes& snapshot,
                                                  IVxDiagramType* diagramType,
                                                  bool refreshInformation, ui::Form* owner) {
  auto created = snapshot.NewElementTypes(true);
  LONG count = 0;
  com::ThrowIfFailed(created->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    com::ComPtr<IVxElementType> elementType;
    com::ThrowIfFailed(created->Item(i, elementType.ReleaseAndGetAddressOf()));
    CustomizeElementType(elementType.Get(), diagramType, refreshInformation, owner);
  }
}

// Runs the importer on the current dataset and then completes its result. Failures are shown here
// and do not reach the caller. Because imported is declared outside the try block, the return
// value tells whether the importer itself reported success, even when a later step failed.
bool SchematicObjectMgr::ImportFeatureLayers(const std::string& diagramTypeName,
                                             bool refreshInformation, ui::Form* owner) {
  VARIANT_BOOL imported = VARIANT_FALSE;
  if (!schematicDataset_) return false;
  try {
    PlexisUtil::ShowStatusMessage(GetResString(kImportingFeatureLayers));
    auto diagramType = ProjectDiagramType(diagramTypeName);
    // Has to come before Import: element types are recognised as new by comparison with this
    // snapshot.
    auto snapshot = SnapshotFor(diagramType.Get());
    auto importer = NewObject<IVxFeatureImporter>(schematic::kClsidVxFeatureLayerImporter);
    com::ThrowIfFailed(importer->Import(0, schematicDataset_.Get(), diagramTypeName, &imported));
    if (imported) {
      if (snapshot)
        CustomizeNewElementTypes(*snapshot, diagramType.Get(), refreshInformation, owner);
      // Comes after the customisation, which assigns data sources to the new element types.
      AddMissingDataSources();
    }
  } catch (const std::exception& failure) {
    ui::MsgBox(failure.what(), ui::vbExclamation, GetResString(kUnableToImport));
  }
  PlexisUtil::ShowStatusMessage("");
  return imported != VARIANT_FALSE;
}

// Works through two dialogs: the catalog browser picks the objects, then frmImportObjects takes
// them over. Cancelling either one returns false. ImportFeatureLayers handles its failures itself,
// but here they reach the caller as exceptions.
bool SchematicObjectMgr::ImportFeatureClasses(const std::string& diagramTypeName,
                                              bool refreshInformation, ui::Form* owner) {
  auto chosen = BrowseFeatureClasses();
  if (!chosen) return false;
  auto diagramType = ProjectDiagramType(diagramTypeName);
  auto snapshot = SnapshotFor(diagramType.Get());
  frmVXTree& projectEditor = ui::App().DefaultInstance<frmVXTree>();
  auto dialog = std::make_unique<frmImportObjects>();
  dialog->SetContainer(&projectEditor);
  dialog->SetDiagramType(diagramType.Get());
  dialog->SetEnumGxObject(chosen.Get());
  dialog->SetSchematicDataset(schematicDataset_.Get());
  // The form needs its inputs before this call. Being modal, it returns after the user has closed
  // the form, so Canceled can be read right away.
  dialog->Show(ui::vbModal, &projectEditor);
  if (dialog->Canceled()) return false;
  if (snapshot) CustomizeNewElementTypes(*snapshot, diagramType.Get(), refreshInformation, owner);
  AddMissingDataSources();
  return true;
}

// Completes a new element type in a fixed order: data source, identifier list, query, then
// attributes. The data source comes first because the query is built and tested through it. How it
// ends depends on the kind and the feature class: a node-like type with a class takes its
// positions from the shape field, while the others have two attributes emptied and then offered to
// the user for editing.
void SchematicObjectMgr::CustomizeElementType(IVxElementType* elementType,
                                              IVxDiagramType* diagramType, bool refreshInformation,
                                              ui::Form* owner) {
  if (!elementType) throw com::VbError(com::kVbObjectNotSet);
  IVxElementType& type = *elementType;
  com::ThrowIfFailed(type.SetDataSource(PlexisUtil::GetObjectClassDS(elementType).Get()));
  com::ComPtr<IVxFieldNameList> identifier;
  com::ThrowIfFailed(type.IdentifierFields(identifier.ReleaseAndGetAddressOf()));
  // A missing list is replaced by an empty one before EditIdentifier is called for this element
  // type.
  if (!identifier)
    com::ThrowIfFailed(type.SetIdentifierFields(
        NewObject<IVxFieldNameList>(schematic::kClsidVxFieldNameList).Get()));
  BuildElementTypeQuery(elementType, diagramType);
  PlexisUtil::EditQuery(elementType, "", GetResString(kEditCustomBuilderQuery), refreshInformation,
                        owner);
  PlexisUtil::EditIdentifier(elementType, "", "", refreshInformation, owner);

  auto featureClass = PlexisUtil::GetObjectClass(elementType);
  LONG kind = 0;
  com::ThrowIfFailed(type.Kind(&kind));
  // The shape field supplies both coordinates, so nothing is left to ask and the editing at the
  // end is skipped.
  if (IsNodeLike(kind) && featureClass) {
    com::Bstr shapeField;
    com::ThrowIfFailed(featureClass->ShapeFieldName(&shapeField));
    EnsurePositionAttribute(type, kInitialXPosition, shapeField.str());
    EnsurePositionAttribute(type, kInitialYPosition, shapeField.str());
    return;
  }
  if (!IsNodeLike(kind) && !featureClass) {
    if (auto points = FindAttribute(type, kInitialListPointsAttribute))
      com::ThrowIfFailed(type.DeleteAttribute(points.Get()));
  }
  // One pair of steps serves both families: a node-like type without a feature class gets its two
  // positions edited, and a type of another kind gets OriginNode and ExtremityNode edited, with or
  // without a feature class.
  const char* first = IsNodeLike(kind) ? kInitialXPosition : kOriginNode;
  const char* second = IsNodeLike(kind) ? kInitialYPosition : kExtremityNode;
  // Both values are emptied before the first editor opens; an attribute the type does not have is
  // passed over.
  ResetAttributeValue(FindAttribute(type, first).Get());
  ResetAttributeValue(FindAttribute(type, second).Get());
  for (const char* name : {first, second})
    PlexisUtil::EditIdentifier(FindAttribute(type, name).Get(), "", "", refreshInformation, owner);
}

}  // namespace designer
