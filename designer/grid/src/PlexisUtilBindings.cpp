/*
 * Binds a diagram type to its builder, data source, query and basic attributes, and reports which
 * fields or object class a schematic element refers to. SetupDiagramTypeQuery does the writing,
 * using NewFieldNameList for each field list it hands over. GetReferencedFields reads the other
 * way, turning field lists or attribute settings into comma-separated text. GetObjectClassName
 * resolves a class id to a name by searching the workspace behind the data source. The state used
 * from outside is the controller's project, the program's schematic dataset and the application's
 * open forms.
 */
#include "grid/PlexisUtilBindings.h"

#include <optional>
#include <vector>

#include "ModelCalls.h"
#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "foundation/DatasetManager.h"
#include "foundation/Start.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"
#include "grid/ControlManager.h"
#include "grid/IProjectEditor.h"
#include "grid/ModelTree.h"
#include "grid/PlexisUtil.h"
#include "grid/PlexisUtilBuilders.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace designer::PlexisUtil {

namespace {

constexpr const char* kPropertySetFieldPrefix = "Feature_";
constexpr const char* kDomainNamesPrefix = "USE_DOMAIN_CODE_NAMES";

// A field attribute `name` reading `field`; left alone when it cannot be created.
void CreateFieldAttribute(IVxDiagramType& diagramType, const char* name, const char* field) {
  // The two steps fail differently: a refused creation returns at once, while a failure to set the
  // field names is thrown inside the Quietly call. The returned bool only satisfies Quietly; it is
  // not looked at here.
  Quietly<bool>(false, [&] {
    com::ComPtr<IVxAttribute> attribute;
    if (FAILED(diagramType.CreateAttribute(name, kVxFieldAttribute,
                                           attribute.ReleaseAndGetAddressOf())))
      return false;
    com::ThrowIfFailed(Viewed<IVxFieldAttribute>(designer::Required(attribute.Get()))
                           ->SetFieldNames(NewFieldNameList({field}).Get()));
    return true;
  });
}

void RefreshOpenProjectEditor() {
  Quietly<bool>(false, [] {
    for (ui::Form* form : ui::App().Forms()) {
      // Open forms of other kinds fail the cast and are passed over. The loop stops after the
      // first project editor, so further ones are not refreshed.
      auto* editor = dynamic_cast<IProjectEditor*>(form);
      if (!editor) continue;
      designer::Required(editor->MdlTree()).RefreshTree();
      break;
    }
    return true;
  });
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  // The comma depends on the text so far, not on the position: "A", "B" gives "A,B", while a
  // leading empty name adds no comma, so "", "A" gives "A".
  for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

template <class List, class Item>
std::string JoinedNames(List* list) {
  std::vector<std::string> names;
  // A null list reads the same as an empty one, so callers may pass on whatever the COM getter
  // left in their pointer.
  if (!list) return {};
  ForEachItem<Item>(*list, [&](Item& item) {
    com::Bstr name;
    com::ThrowIfFailed(item.Name(&name));
    names.push_back(name.str());
  });
  return Joined(names);
}

std::string FieldNamesOf(IVxFieldNameList* list) {
  return JoinedNames<IVxFieldNameList, IVxFieldName>(list);
}

std::string WithoutPrefix(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
}

std::string PropertySetField(const std::string& text) {
  // The second prefix is removed only behind the first: "Feature_USE_DOMAIN_CODE_NAMESRoad"
  // becomes "Road" and "Feature_Road" becomes "Road", but "USE_DOMAIN_CODE_NAMESRoad" is returned
  // unchanged.
  if (text.compare(0, std::string(kPropertySetFieldPrefix).size(), kPropertySetFieldPrefix) != 0)
    return text;
  return WithoutPrefix(WithoutPrefix(text, kPropertySetFieldPrefix), kDomainNamesPrefix);
}

// `read` is a pointer to one of the text getters of interface I, so a single body serves the
// constant, geometry, query and property set attributes.
template <class I, class Read>
std::string Text(IUnknown& attribute, Read read) {
  com::Bstr text;
  com::ThrowIfFailed((Viewed<I>(attribute).Get()->*read)(&text));
  return text.str();
}

// The kind decides which interface the attribute is viewed as, so a new kind needs its own case
// here; until then it gives an empty text. `queryText` matters for query attributes alone,
// choosing the query itself over the field name.
std::string AttributeFields(IVxAttribute& attribute, bool queryText) {
  LONG kind = 0;
  com::ThrowIfFailed(attribute.Kind(&kind));
  switch (kind) {
    case kVxConstantAttribute:
      return Text<IVxConstantAttribute>(attribute, &IVxConstantAttribute::Value);
    case kVxFieldAttribute: {
      com::ComPtr<IVxFieldNameList> fields;
      com::ThrowIfFailed(
          Viewed<IVxFieldAttribute>(attribute)->FieldNames(fields.ReleaseAndGetAddressOf()));
      return FieldNamesOf(fields.Get());
    }
    case kVxFormattedAttribute: {
      com::ComPtr<IVxAttributeList> parameters;
      com::ThrowIfFailed(Viewed<IVxFormattedAttribute>(attribute)->Parameters(
          parameters.ReleaseAndGetAddressOf()));
      // The parameters of a formatted attribute are attributes themselves, so this lists attribute
      // names, where the function case below lists field names.
      return JoinedNames<IVxAttributeList, IVxAttribute>(parameters.Get());
    }
    case kVxFunctionAttribute: {
      com::ComPtr<IVxFieldNameList> parameters;
      com::ThrowIfFailed(
          Viewed<IVxFunctionAttribute>(attribute)->Parameters(parameters.ReleaseAndGetAddressOf()));
      return FieldNamesOf(parameters.Get());
    }
    case kVxGeometryAttribute:
      return Text<IVxGeometryAttribute>(attribute, &IVxGeometryAttribute::FieldName);
    case kVxQueryAttribute:
      return queryText ? Text<IVxQueryAttribute>(attribute, &IVxQueryAttribute::Query)
                       : Text<IVxQueryAttribute>(attribute, &IVxQueryAttribute::FieldName);
    case kVxPropertySetAttribute:
      return PropertySetField(
          Text<IVxPropertySetAttribute>(attribute, &IVxPropertySetAttribute::FieldName));
    default:
      return {};
  }
}

// The text of the name in `names` whose object class id is `id` ("" when the text cannot be
// read), or nothing. Names whose id cannot be read are passed over; a failing reset or next
// ends the search.
std::optional<std::string> FindClassName(IEnumDatasetNames& names, int32_t id) {
  // An enumerator keeps its position between calls, so without the reset a search could start past
  // the wanted name.
  if (FAILED(names.Reset())) return std::nullopt;
  com::ComPtr<IDatasetNameInfo> name;
  while (names.Next(name.ReleaseAndGetAddressOf()) == S_OK && name) {
    auto identity = As<IObjectClassIdentity>(name.Get());
    int32_t classId = 0;
    // The first name with the id decides the result, even if its text then cannot be read.
    if (!identity || FAILED(identity->ObjectClassID(&classId)) || classId != id) continue;
    com::Bstr text;
    return SUCCEEDED(name->Name(&text)) ? text.str() : std::string();
  }
  return std::nullopt;
}

com::ComPtr<IEnumDatasetNames> NamesOfKind(IDataWorkspace& workspace, int32_t kind) {
  com::ComPtr<IEnumDatasetNames> names;
  // Null stands for a failed request, which lets callers treat the kind as having no names and go
  // on.
  if (FAILED(workspace.DatasetNames(kind, names.ReleaseAndGetAddressOf()))) return nullptr;
  return names;
}

// Looks one level down, through the feature classes inside each feature dataset. A dataset that
// cannot list its classes is skipped rather than ending the search.
std::optional<std::string> FindInFeatureDatasets(IDataWorkspace& workspace, int32_t id) {
  auto datasets = NamesOfKind(workspace, gdb::kDatasetFeatureDataset);
  if (!datasets || FAILED(datasets->Reset())) return std::nullopt;
  com::ComPtr<IDatasetNameInfo> dataset;
  while (datasets->Next(dataset.ReleaseAndGetAddressOf()) == S_OK && dataset) {
    auto container = As<IDatasetNameObject>(dataset.Get());
    com::ComPtr<IEnumDatasetNames> members;
    if (!container || FAILED(container->FeatureClassNames(members.ReleaseAndGetAddressOf())) ||
        !members)
      continue;
    if (auto found = FindClassName(*members, id)) return found;
  }
  return std::nullopt;
}

}  // namespace

// Failures in the builder, data source, identifier or query steps are thrown and leave the earlier
// settings in place, as nothing is rolled back. The two field attributes and the tree refresh come
// last and go through Quietly.
void SetupDiagramTypeQuery(IVxDiagramType* diagramType, ControlManager& controller,
                           bool networkDatasetBuilder, bool refreshTree) {
  IVxDiagramType& type = designer::Required(diagramType);
  com::ComPtr<com::ClassIdentifier> builder;
  com::ThrowIfFailed(com::MakeObject(&builder));
  com::ThrowIfFailed(builder->SetValue(
      com::Variant(networkDatasetBuilder ? kNetworkDatasetBuilder : kGeometricNetworkBuilder)));
  SetBuilderCLSID(&type, builder.Get());

  com::ComPtr<IVxDataSource> current;
  // A project without such a data source answers none, or a failure: either gives none.
  if (FAILED(designer::Required(controller.VxProject().Get())
                 .GetDataSource("CURRENTDS", current.ReleaseAndGetAddressOf())))
    current = nullptr;
  // Called with null as well, so a type set up in a project without "CURRENTDS" does not keep an
  // earlier data source.
  com::ThrowIfFailed(type.SetDataSource(current.Get()));
  com::ThrowIfFailed(type.SetIdentifierFields(NewFieldNameList({"NAME"}).Get()));

  LONG datasetNumber = 0;
  com::ThrowIfFailed(
      designer::Required(
          designer::Required(Start::Program().g_oSchematicObjectMgr.get()).SchematicDataset().Get())
          .DatasetNumber(&datasetNumber));
  com::Bstr name;
  com::ThrowIfFailed(type.Name(&name));
  // The table name joins the dataset number and the type's name: number 5 and name "Main" give
  // "SELECT * FROM SCH5D_Main". The name is read at this moment, so renaming the type later does
  // not change the query text set here.
  com::ThrowIfFailed(
      type.SetQuery("SELECT * FROM SCH" + std::to_string(datasetNumber) + "D_" + name.str()));

  CreateFieldAttribute(type, "DIAGRAMCLASSID", "DIAGRAMCLASSID");
  // The attribute and its field differ in name here: DIAGRAMOBJECTID takes its value from the ID
  // field.
  CreateFieldAttribute(type, "DIAGRAMOBJECTID", "ID");
  if (refreshTree) RefreshOpenProjectEditor();
}

std::string GetReferencedFields(IUnknown* object, bool queryText) {
  if (!object) return {};
  // Object types are tested first and answer with their identifier fields; `queryText` has no
  // effect on them. An object that is neither an object type nor an attribute gives an empty text,
  // as null does.
  if (auto objectType = As<IVxObjectType>(object)) {
    com::ComPtr<IVxFieldNameList> fields;
    com::ThrowIfFailed(objectType->IdentifierFields(fields.ReleaseAndGetAddressOf()));
    return FieldNamesOf(fields.Get());
  }
  if (auto attribute = As<IVxAttribute>(object)) return AttributeFields(*attribute, queryText);
  return {};
}

// Builds a new list with one field name object per text, in the given order and with duplicates
// kept. An empty input gives an empty list, not null.
com::ComPtr<IVxFieldNameList> NewFieldNameList(const std::vector<std::string>& names) {
  com::ComPtr<IVxFieldNameList> list;
  com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldNameList, &list));
  for (const std::string& name : names) {
    com::ComPtr<IVxFieldName> field;
    com::ThrowIfFailed(com::CreateObject(schematic::kClsidVxFieldName, &field));
    com::ThrowIfFailed(field->SetName(name));
    com::ThrowIfFailed(list->Add(field.Get()));
  }
  return list;
}

std::string GetObjectClassName(IUnknown* objectType) {
  return Quietly<std::string>({}, [&]() -> std::string {
    auto dataSource = GetObjectClassDS(objectType);
    const int32_t id = GetObjectClassID(objectType);
    // Ids of zero or below count as "no class", so the workspace is not searched for them.
    if (!dataSource || id <= 0) return {};
    com::ComPtr<IUnknown> connection;
    com::ThrowIfFailed(dataSource->Connection(connection.ReleaseAndGetAddressOf()));
    auto workspace = As<IDataWorkspace>(connection.Get());
    if (!workspace) return {};
    // Tables are searched before feature classes, and the feature datasets only when neither has
    // the id, since that search opens a further enumerator for each dataset.
    for (int32_t kind : {gdb::kDatasetTable, gdb::kDatasetFeatureClass}) {
      if (auto names = NamesOfKind(*workspace, kind))
        if (auto found = FindClassName(*names, id)) return *found;
    }
    return FindInFeatureDatasets(*workspace, id).value_or(std::string());
  });
}

}  // namespace designer::PlexisUtil
