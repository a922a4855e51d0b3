#include "ProjectStore.h"

#include <map>
#include <span>

#include "Attribute.h"
#include "Behavior.h"
#include "ContentFingerprint.h"
#include "DataSource.h"
#include "DiagramType.h"
#include "ElementType.h"
#include "Filter.h"
#include "FlagModel.h"
#include "LibrarySymbol.h"
#include "ListClasses.h"
#include "PatternModel.h"
#include "Property.h"
#include "UserSet.h"
#include "ValueCodec.h"
#include "ValueLists.h"
#include "VxFieldName.h"
#include "VxProject.h"
#include "VxQueryParameter.h"
#include "VxUserData.h"
#include "com/Guid.h"
#include "gdb/DataSource.h"
#include "gdb/Database.h"

namespace schematic {
namespace {

// Separates an element type's name from a property's name in one value.
constexpr char kNameSeparator = '\x1f';

std::string Text(const com::Variant& v) {
  return v.vt == VT_BSTR ? v.bstrVal.str() : "";
}

// The walks up a type's parents end only at a type without one: a stored cycle is refused
// before it is made, while no other exists yet.
[[noreturn]] void RefuseStoredCycle(const std::string& typeName) {
  Refuse(E_FAIL,
         "The stored type '" + typeName + "' descends from itself: the dataset is damaged.");
}

// A formatted attribute holds its parameters: one that is its own parameter, directly or through
// other formatted ones, would hold itself and format itself without end.
bool ParametersReach(IVxAttribute* from, IVxAttribute* target) {
  if (from == target) return true;
  com::ComPtr<IVxFormattedAttribute> formatted;
  com::ComPtr<IVxAttributeList> parameters;
  LONG count = 0;
  if (FAILED(from->QueryInterface(IVxFormattedAttribute::kIid,
                                  reinterpret_cast<void**>(formatted.ReleaseAndGetAddressOf()))) ||
      FAILED(formatted->Parameters(parameters.ReleaseAndGetAddressOf())) || !parameters ||
      FAILED(parameters->Count(&count)))
    return false;
  for (LONG i = 1; i <= count; ++i) {  // the lists count from 1
    com::ComPtr<IVxAttribute> parameter;
    if (SUCCEEDED(parameters->Item(i, parameter.ReleaseAndGetAddressOf())) && parameter &&
        ParametersReach(parameter.Get(), target))
      return true;
  }
  return false;
}

class Writer {
 public:
  Writer(gdb::Database& db, long dataset)
      : dataset_(dataset),
        objects_(db.Prepare("INSERT INTO VX_OBJECTS(dataset, oid, owner, kind, name) "
                            "VALUES(?, ?, ?, ?, ?)")),
        values_(db.Prepare("INSERT INTO VX_VALUES(dataset, oid, seq, field, part, code, value) "
                           "VALUES(?, ?, ?, ?, ?, ?, ?)")) {}

  long Object(long owner, const char* kind, const std::string& name) {
    long oid = ++lastOid_;
    objects_.Reset();
    objects_.BindAll(
        {com::Variant(static_cast<int32_t>(dataset_)), com::Variant(static_cast<int32_t>(oid)),
         com::Variant(static_cast<int32_t>(owner)), com::Variant(kind), com::Variant(name)});
    objects_.Run();
    written_.AddObject(oid, owner, kind, name);
    return oid;
  }

  void Value(long oid, const char* field, const com::Variant& value, const std::string& part = {},
             LONG code = 0) {
    values_.Reset();
    values_.BindAll({com::Variant(static_cast<int32_t>(dataset_)),
                     com::Variant(static_cast<int32_t>(oid)),
                     com::Variant(static_cast<int32_t>(++seq_)), com::Variant(field),
                     com::Variant(part), com::Variant(static_cast<int32_t>(code))});
    const std::vector<uint8_t> bytes = EncodeValue(value);
    values_.BindBlob(7, bytes);
    values_.Run();
    written_.AddValue(oid, seq_, field, part, code, bytes);
  }

  void Effects(long oid, const char* field, const EffectTable& table) {
    for (const auto& e : table.Entries()) Value(oid, field, e.value, {}, e.code);
  }
  void NamedEffects(long oid, const char* field, const NamedEffectTable& table) {
    for (const auto& e : table.Entries()) Value(oid, field, e.value, e.name, e.code);
  }
  void FieldNames(long oid, const char* field, IVxFieldNameList* list) {
    if (!list) return;
    Value(oid, field, com::Variant(true));
    for (auto& item : ListItems<IVxFieldName>(list)) {
      com::Bstr name;
      com::ThrowIfFailed(item->Name(&name));
      Value(oid, field, com::Variant(name), "item");
    }
  }
  void QueryParameters(long oid, IVxQueryParameters* list) {
    if (!list) return;
    Value(oid, "QueryParameters", com::Variant(true));
    for (auto& item : ListItems<IVxQueryParameter>(list)) {
      com::Bstr name;
      VARIANT_BOOL isText = VARIANT_FALSE;
      com::ThrowIfFailed(item->Name(&name));
      com::ThrowIfFailed(item->IsText(&isText));
      Value(oid, "QueryParameters", com::Variant(name), "item", isText ? 1 : 0);
    }
  }
  // A parameter may be an attribute of another type: kept as the sort and
  // name of its type and its own name. One whose type is gone is left out.
  void FormatParameter(long oid, IVxAttribute* parameter) {
    com::ComPtr<IVxObjectType> owner;
    com::ThrowIfFailed(parameter->Owner(owner.ReleaseAndGetAddressOf()));
    com::ComPtr<IVxProject> project;
    if (owner) com::ThrowIfFailed(owner->Project(project.ReleaseAndGetAddressOf()));
    if (!project) return;
    com::Bstr ownerName, name;
    com::ThrowIfFailed(owner->Name(&ownerName));
    com::ThrowIfFailed(parameter->Name(&name));
    Value(oid, "Parameter", com::Variant(ownerName.str() + kNameSeparator + name.str()),
          owner.As<IVxElementType>() ? "ElementType" : "DiagramType");
  }
  void DataSource(long oid, IVxDataSource* source) {
    if (!source) return;
    com::Bstr name;
    com::ThrowIfFailed(source->Name(&name));
    Value(oid, "DataSource", com::Variant(name));
  }

  const ContentFingerprint& Written() const { return written_; }

 private:
  long dataset_;
  gdb::Statement objects_;
  gdb::Statement values_;
  long lastOid_ = 0;
  long seq_ = 0;
  ContentFingerprint written_;
};

template <class Type>
void WriteObjectType(Writer& w, long oid, Type& type) {
  com::ComPtr<IVxDataSource> source;
  com::ThrowIfFailed(type.DataSource(source.ReleaseAndGetAddressOf()));
  w.DataSource(oid, source.Get());
  com::Bstr query;
  com::ThrowIfFailed(type.Query(&query));
  w.Value(oid, "Query", com::Variant(query));
  com::ComPtr<IVxQueryParameters> parameters;
  com::ThrowIfFailed(type.QueryParameters(parameters.ReleaseAndGetAddressOf()));
  w.QueryParameters(oid, parameters.Get());
  com::ComPtr<IVxFieldNameList> fields;
  com::ThrowIfFailed(type.IdentifierFields(fields.ReleaseAndGetAddressOf()));
  w.FieldNames(oid, "IdentifierFields", fields.Get());
  // Objects of the caller's own live only as long as the project.
  for (const auto& entry : type.Values().Entries())
    if (IsStorable(entry.value)) w.Value(oid, "NamedValue", entry.value, entry.name);
  for (const auto& a : type.AttributeItems()) {
    Attribute& at = *a;
    long aoid = w.Object(oid, "Attribute", at.NameText());
    LONG kind = 0;
    com::ThrowIfFailed(at.Kind(&kind));
    w.Value(aoid, "Kind", com::Variant(static_cast<int32_t>(kind)));
    com::Bstr text;
    switch (kind) {
      case kVxConstantAttribute:
        com::ThrowIfFailed(at.Value(&text));
        w.Value(aoid, "Text", com::Variant(text));
        break;
      case kVxFieldAttribute: {
        com::ComPtr<IVxFieldNameList> names;
        com::ThrowIfFailed(at.FieldNames(names.ReleaseAndGetAddressOf()));
        w.FieldNames(aoid, "FieldNames", names.Get());
        break;
      }
      case kVxFormattedAttribute: {
        com::ThrowIfFailed(at.Format(&text));
        w.Value(aoid, "Text", com::Variant(text));
        com::ComPtr<IVxAttributeList> parameters;
        com::ThrowIfFailed(at.Parameters(parameters.ReleaseAndGetAddressOf()));
        for (auto& p : ListItems<IVxAttribute>(parameters.Get())) w.FormatParameter(aoid, p.Get());
        break;
      }
      case kVxFunctionAttribute: {
        com::ThrowIfFailed(at.FunctionName(&text));
        w.Value(aoid, "FunctionName", com::Variant(text));
        com::ThrowIfFailed(at.AttributeSetName(&text));
        w.Value(aoid, "AttributeSetName", com::Variant(text));
        com::ComPtr<IVxFieldNameList> names;
        com::ThrowIfFailed(at.Parameters(names.ReleaseAndGetAddressOf()));
        w.FieldNames(aoid, "FieldNames", names.Get());
        break;
      }
      case kVxGeometryAttribute: {
        com::ThrowIfFailed(at.FieldName(&text));
        w.Value(aoid, "FieldName", com::Variant(text));
        LONG coordinate = 0;
        com::ThrowIfFailed(at.CoordinateType(&coordinate));
        w.Value(aoid, "CoordinateType", com::Variant(static_cast<int32_t>(coordinate)));
        break;
      }
      case kVxQueryAttribute: {
        com::ComPtr<IVxDataSource> attributeSource;
        com::ThrowIfFailed(at.DataSource(attributeSource.ReleaseAndGetAddressOf()));
        w.DataSource(aoid, attributeSource.Get());
        com::ThrowIfFailed(at.FieldName(&text));
        w.Value(aoid, "FieldName", com::Variant(text));
        com::ThrowIfFailed(at.Query(&text));
        w.Value(aoid, "Query", com::Variant(text));
        com::ComPtr<IVxQueryParameters> attributeParameters;
        com::ThrowIfFailed(at.QueryParameters(attributeParameters.ReleaseAndGetAddressOf()));
        w.QueryParameters(aoid, attributeParameters.Get());
        break;
      }
      case kVxPropertySetAttribute:
        com::ThrowIfFailed(at.TypeText(&text));
        w.Value(aoid, "Text", com::Variant(text));
        com::ThrowIfFailed(at.FieldName(&text));
        w.Value(aoid, "FieldName", com::Variant(text));
        break;
    }
  }
}

void WriteSymbol(Writer& w, long owner, LibrarySymbol& symbol) {
  long oid = w.Object(owner, "Symbol", symbol.NameText());
  for (auto& sub : symbol.SubSymbolItems()) WriteSymbol(w, oid, *sub);
}

struct Row {
  std::string field;
  std::string part;
  LONG code;
  com::Variant value;
};
// Values of one object, in order: a run of the rows read, which stay put.
using Rows = std::span<const Row>;

const Row* FirstRow(Rows rows, const char* field) {
  for (const auto& r : rows)
    if (r.field == field) return &r;
  return nullptr;
}
com::Variant First(Rows rows, const char* field) {
  const Row* r = FirstRow(rows, field);
  return r ? CopyValue(r->value) : com::Variant();
}
std::string FirstText(Rows rows, const char* field) {
  const Row* r = FirstRow(rows, field);
  return r ? Text(r->value) : std::string();
}
VARIANT_BOOL FirstBool(Rows rows, const char* field) {
  const Row* r = FirstRow(rows, field);
  return r && r->value.vt == VT_BOOL ? r->value.boolVal : VARIANT_FALSE;
}
LONG FirstLong(Rows rows, const char* field) {
  const Row* r = FirstRow(rows, field);
  return r && r->value.vt == VT_I4 ? r->value.lVal : 0;
}

template <class Visit>
void Each(Rows rows, const char* field, Visit&& visit) {
  for (const auto& r : rows)
    if (r.field == field) visit(r);
}

com::ComPtr<IVxFieldNameList> ReadFieldNames(const Rows& rows, const char* field) {
  com::ComPtr<IVxFieldNameList> list;
  Each(rows, field, [&](const Row& r) {
    if (!list) list = NewList<VxFieldNameList>();
    if (r.part == "item") com::ThrowIfFailed(list->Add(NewFieldName(Text(r.value)).Get()));
  });
  return list;
}

com::ComPtr<IVxQueryParameters> ReadQueryParameters(const Rows& rows) {
  com::ComPtr<IVxQueryParameters> list;
  Each(rows, "QueryParameters", [&](const Row& r) {
    if (!list) list = NewList<VxQueryParameters>();
    if (r.part == "item")
      com::ThrowIfFailed(list->Add(NewQueryParameter(Text(r.value), r.code != 0).Get()));
  });
  return list;
}

}  // namespace

ContentFingerprint ProjectStore::Save(gdb::Database& db, long dataset, VxProject& project) {
  const com::Variant number(static_cast<int32_t>(dataset));
  db.Run("DELETE FROM VX_OBJECTS WHERE dataset = ?", {number});
  db.Run("DELETE FROM VX_VALUES WHERE dataset = ?", {number});
  Writer w(db, dataset);
  long root = w.Object(0, "Project", "");
  w.Effects(root, "Parameter", project.Parameters());
  w.Effects(root, "Highlight", project.HighlightEffects());
  for (auto& source : project.DataSourceItems()) {
    com::Bstr name, connection;
    VARIANT_BOOL autoOpen = VARIANT_FALSE;
    com::ThrowIfFailed(source->Name(&name));
    com::ThrowIfFailed(source->AutoOpen(&autoOpen));
    com::ThrowIfFailed(source->ConnectionString(&connection));
    long oid = w.Object(root, "DataSource", name.str());
    CLSID kind{};
    if (auto persist = source.As<IPersist>(); persist && SUCCEEDED(persist->GetClassID(&kind)))
      w.Value(oid, "Kind", com::Variant(com::GuidToString(kind)));
    w.Value(oid, "AutoOpen", com::Variant(autoOpen != VARIANT_FALSE));
    // Connection texts are stored without their passwords, which would be kept in the clear.
    w.Value(oid, "ConnectionString",
            com::Variant(gdb::ConnectionTextWithoutPassword(connection.str())));
    if (auto* own = dynamic_cast<schematic::DataSource*>(source.Get()))
      if (std::string text = own->StoredConnectionText(); !text.empty())
        w.Value(oid, "ConnectionText", com::Variant(text));
  }
  for (auto& m : project.FlagModelItems())
    w.Effects(w.Object(root, "FlagModel", m->NameText()), "Effect", m->Effects());
  for (auto& m : project.PatternModelItems()) {
    long oid = w.Object(root, "PatternModel", m->NameText());
    com::Bstr text;
    com::ThrowIfFailed(m->Text(&text));
    w.Value(oid, "Kind", com::Variant(static_cast<int32_t>(m->KindCode())));
    w.Value(oid, "Text", com::Variant(text));
    w.Effects(oid, "Effect", m->Effects());
  }
  for (auto& s : project.UserAttributeSetItems()) w.Object(root, "UserAttributeSet", s->NameText());
  for (auto& s : project.UserProcedureSetItems()) {
    long oid = w.Object(root, "UserProcedureSet", s->NameText());
    com::Bstr library;
    com::ThrowIfFailed(s->LibraryName(&library));
    w.Value(oid, "Library", com::Variant(library));
  }
  for (auto& s : project.SymbolItems()) WriteSymbol(w, root, *s);
  // Element types first: diagram types name them in their associations.
  for (auto& e : project.ElementTypeItems()) {
    long oid = w.Object(root, "ElementType", e->NameText());
    w.Value(oid, "Kind", com::Variant(static_cast<int32_t>(e->KindCode())));
    w.Value(oid, "Group", com::Variant(e->IsGroup()));
    if (e->ParentPtr()) w.Value(oid, "Parent", com::Variant(e->ParentPtr()->NameText()));
    WriteObjectType(w, oid, *e);
    w.Effects(oid, "Effect", e->Effects());
    w.NamedEffects(oid, "SubSymbolEffect", e->SubSymbolEffectTable());
    w.NamedEffects(oid, "PoleEffect", e->PoleEffects());
    for (auto& use : e->FlagModelUses())
      w.Value(oid, "FlagModel", com::Variant(use.model->NameText()), {}, use.code);
    for (auto& m : e->PatternModelItems())
      w.Value(oid, "PatternModel", com::Variant(m->NameText()));
    for (auto& p : e->PropertyItems()) {
      long poid = w.Object(oid, "Property", p->NameText());
      w.Value(poid, "Kind", com::Variant(static_cast<int32_t>(p->KindCode())));
      w.Value(poid, "EffectCode", com::Variant(static_cast<int32_t>(p->ElementEffectCode())));
      if (p->DisplayFlagModel())
        w.Value(poid, "FlagModel", com::Variant(p->DisplayFlagModel()->NameText()));
      w.Effects(poid, "Effect", p->Effects());
      for (auto& f : p->FilterItems()) {
        long foid = w.Object(poid, "Filter", f->NameText());
        w.Effects(foid, "Effect", f->Effects());
        w.NamedEffects(foid, "SubSymbolEffect", f->SubSymbolEffectTable());
        for (auto& m : f->PatternModelItems())
          w.Value(foid, "PatternModel", com::Variant(m->NameText()));
      }
    }
  }
  // Associations name properties of any element type, so they follow all of them.
  for (auto& e : project.ElementTypeItems()) {
    long oid = w.Object(root, "ElementTypeLinks", e->NameText());
    for (auto& a : e->PropertyAssociations()) {
      std::string owner = a.property->Owner() ? a.property->Owner()->NameText() : "";
      w.Value(oid, "PropertyAssociation",
              com::Variant(owner + kNameSeparator + a.property->NameText()), a.attributeName);
    }
    for (auto& a : e->UserDataAssociations())
      w.Value(oid, "UserDataAssociation", com::Variant(NamedValues::KeyName(a.item.Get())),
              a.attributeName);
  }
  for (auto& d : project.DiagramTypeItems()) {
    long oid = w.Object(root, "DiagramType", d->NameText());
    if (d->ParentPtr()) w.Value(oid, "Parent", com::Variant(d->ParentPtr()->NameText()));
    WriteObjectType(w, oid, *d);
    for (auto& e : d->AssociationItems()) w.Value(oid, "Associated", com::Variant(e->NameText()));
  }
  // Command names and parameters are kept verbatim.
  for (auto& b : project.BehaviorItems()) {
    long oid = w.Object(root, "Behavior", b->EventText());
    w.Value(oid, "MetaType", com::Variant(static_cast<int32_t>(b->MetaTypeCode())));
    w.Value(oid, "ObjectTypeName", com::Variant(b->ObjectTypeText()));
    if (VxCommand* command = b->CommandPtr()) {
      w.Value(oid, "CommandName", com::Variant(command->NameText()));
      w.Value(oid, "CommandParameter", com::Variant(command->ParameterText()));
    }
  }
  for (auto& d : project.StoredDiagramItems()) {
    long oid = w.Object(root, "Diagram", d.name);
    w.Value(oid, "DiagramType", com::Variant(d.type->NameText()));
  }
  return w.Written();
}

bool ProjectStore::Load(gdb::Database& db, long dataset, VxProject& project,
                        ContentFingerprint& read) {
  const com::Variant number(static_cast<int32_t>(dataset));
  struct Object {
    long oid;
    long owner;
    std::string kind;
    std::string name;
  };
  std::vector<Object> objects;
  auto select = db.Prepare(
      "SELECT oid, owner, kind, name FROM VX_OBJECTS WHERE dataset = ? "
      "ORDER BY oid");
  select.Bind(1, number);
  read = ContentFingerprint();
  while (select.Step()) {
    objects.push_back({static_cast<long>(select.Int64(0)), static_cast<long>(select.Int64(1)),
                       select.Text(2), select.Text(3)});
    const Object& o = objects.back();
    read.AddObject(o.oid, o.owner, o.kind, o.name);
  }
  if (objects.empty()) {
    read = ContentFingerprint::Read(db, dataset);
    return false;
  }

  // Data source references inside named values resolve against the project's list.
  DataSourceResolver resolve = [&](const std::string& name) -> com::ComPtr<IUnknown> {
    com::ComPtr<IVxDataSource> found;
    project.GetDataSource(name, found.ReleaseAndGetAddressOf());
    return found ? com::ComPtr<IUnknown>(found.Get()) : nullptr;
  };
  // Data sources first, of their kinds but without their other values, so
  // references can resolve.
  std::map<long, com::ComPtr<IVxDataSource>> sources;
  for (auto& o : objects)
    if (o.kind == "DataSource") sources[o.oid] = nullptr;
  std::map<long, std::string> kinds;
  if (!sources.empty()) {
    auto kindValues = db.Prepare(
        "SELECT oid, value FROM VX_VALUES WHERE dataset = ? AND field = 'Kind' "
        "ORDER BY oid, seq");
    kindValues.Bind(1, number);
    while (kindValues.Step()) {
      long oid = static_cast<long>(kindValues.Int64(0));
      if (sources.count(oid)) kinds[oid] = Text(DecodeValue(kindValues.Blob(1)));
    }
  }
  for (auto& o : objects) {
    if (o.kind != "DataSource") continue;
    sources[o.oid] = MakeStoredDataSource(project, o.name, kinds[o.oid]);
    project.DataSourceItems().push_back(sources[o.oid]);
  }

  // All values in one block, read and decoded in place: a large project makes
  // hundreds of thousands, and copies of them cost more than the reading.
  auto count = db.Prepare("SELECT COUNT(*) FROM VX_VALUES WHERE dataset = ?");
  count.Bind(1, number);
  const size_t total = count.Step() ? static_cast<size_t>(count.Int64(0)) : 0;
  std::vector<long> valueOids;
  std::vector<Row> all;
  valueOids.reserve(total);
  all.reserve(total);
  auto values = db.Prepare(
      "SELECT oid, field, part, code, value, seq FROM VX_VALUES WHERE dataset = ? "
      "ORDER BY oid, seq");
  values.Bind(1, number);
  while (values.Step()) {
    read.AddValue(values.Int64(0), values.Int64(5), values.Text(1), values.Text(2), values.Int64(3),
                  values.BlobView(4));
    valueOids.push_back(static_cast<long>(values.Int64(0)));
    all.push_back(Row{values.Text(1), values.Text(2), static_cast<LONG>(values.Int64(3)),
                      DecodeValue(values.Blob(4), resolve)});
  }
  std::map<long, Rows> rows;
  // Ordered by oid, each object's values are one run.
  for (size_t begin = 0, end = 0; begin < all.size(); begin = end) {
    for (end = begin + 1; end < all.size() && valueOids[end] == valueOids[begin];) ++end;
    rows[valueOids[begin]] = Rows(all.data() + begin, end - begin);
  }
  for (auto& [oid, source] : sources) {
    com::ThrowIfFailed(source->SetAutoOpen(FirstBool(rows[oid], "AutoOpen")));
    com::ThrowIfFailed(source->SetConnectionString(FirstText(rows[oid], "ConnectionString")));
    if (auto* own = dynamic_cast<DataSource*>(source.Get()))
      own->RestoreConnectionText(FirstText(rows[oid], "ConnectionText"));
  }

  auto findSource = [&](const Rows& r) -> com::ComPtr<IVxDataSource> {
    std::string name = FirstText(r, "DataSource");
    if (name.empty()) return nullptr;
    com::ComPtr<IVxDataSource> found;
    project.GetDataSource(name, found.ReleaseAndGetAddressOf());
    return found;
  };
  auto readObjectType = [&](auto& type, long oid) {
    const Rows& r = rows[oid];
    com::ThrowIfFailed(type.SetDataSource(findSource(r).Get()));
    com::ThrowIfFailed(type.SetQuery(FirstText(r, "Query")));
    if (auto parameters = ReadQueryParameters(r))
      com::ThrowIfFailed(type.SetQueryParameters(parameters.Get()));
    com::ThrowIfFailed(type.SetIdentifierFields(ReadFieldNames(r, "IdentifierFields").Get()));
    Each(r, "NamedValue", [&](const Row& row) { type.Values().Set(row.part, row.value); });
  };

  std::map<long, com::ComPtr<LibrarySymbol>> symbols;
  std::map<long, ElementType*> elementTypes;
  std::map<long, Property*> properties;
  std::map<long, DiagramType*> diagramTypes;
  std::vector<std::pair<long, Attribute*>> formatted;

  for (auto& o : objects) {
    const Rows& r = rows[o.oid];
    if (o.kind == "Project") {
      Each(r, "Parameter", [&](const Row& row) { project.Parameters().Set(row.code, row.value); });
      Each(r, "Highlight",
           [&](const Row& row) { project.HighlightEffects().Set(row.code, row.value); });
    } else if (o.kind == "FlagModel") {
      com::ComPtr<FlagModel> made;
      com::ThrowIfFailed(com::MakeObject(&made, &project, o.name));
      Each(r, "Effect", [&](const Row& row) { made->Effects().Set(row.code, row.value); });
      project.FlagModelItems().push_back(made);
    } else if (o.kind == "PatternModel") {
      com::ComPtr<PatternModel> made;
      com::ThrowIfFailed(
          com::MakeObject(&made, &project, o.name, FirstLong(r, "Kind"), FirstText(r, "Text")));
      Each(r, "Effect", [&](const Row& row) { made->Effects().Set(row.code, row.value); });
      project.PatternModelItems().push_back(made);
    } else if (o.kind == "UserAttributeSet") {
      com::ComPtr<UserAttributeSet> made;
      com::ThrowIfFailed(com::MakeObject(&made, &project, o.name));
      project.UserAttributeSetItems().push_back(made);
    } else if (o.kind == "UserProcedureSet") {
      com::ComPtr<UserProcedureSet> made;
      com::ThrowIfFailed(com::MakeObject(&made, &project, o.name));
      com::ThrowIfFailed(made->SetLibraryName(FirstText(r, "Library")));
      project.UserProcedureSetItems().push_back(made);
    } else if (o.kind == "Symbol") {
      com::ComPtr<LibrarySymbol> made;
      com::ThrowIfFailed(com::MakeObject(&made, o.name));
      if (symbols.count(o.owner))
        symbols[o.owner]->SubSymbolItems().push_back(made);
      else
        project.SymbolItems().push_back(made);
      symbols[o.oid] = made;
    } else if (o.kind == "ElementType") {
      com::ComPtr<ElementType> made;
      com::ThrowIfFailed(com::MakeObject(&made, &project, o.name, FirstLong(r, "Kind"),
                                         FirstBool(r, "Group") != VARIANT_FALSE));
      project.AddElementType(made);
      elementTypes[o.oid] = made.Get();
    } else if (o.kind == "DiagramType") {
      com::ComPtr<DiagramType> made;
      com::ThrowIfFailed(com::MakeObject(&made, &project, o.name));
      project.AddDiagramType(made);
      diagramTypes[o.oid] = made.Get();
    }
  }

  auto elementTypeNamed = [&](const std::string& name) -> ElementType* {
    com::ComPtr<IVxElementType> found;
    project.GetElementType(name, found.ReleaseAndGetAddressOf());
    return found ? &project.OwnElementType(found.Get()) : nullptr;
  };

  // The lambdas below capture `e` (and `d`): variables, as clang 14 captures no structured binding.
  for (auto& [oid, type] : elementTypes) {
    ElementType* e = type;
    const Rows& r = rows[oid];
    ElementType* parent = elementTypeNamed(FirstText(r, "Parent"));
    if (parent && parent->DescendsFrom(e)) RefuseStoredCycle(e->NameText());
    e->SetParentPtr(parent);
    readObjectType(*e, oid);
    Each(r, "Effect", [&](const Row& row) { e->Effects().Set(row.code, row.value); });
    Each(r, "SubSymbolEffect",
         [&](const Row& row) { e->SubSymbolEffectTable().Set(row.part, row.code, row.value); });
    Each(r, "PoleEffect",
         [&](const Row& row) { e->PoleEffects().Set(row.part, row.code, row.value); });
    Each(r, "FlagModel", [&](const Row& row) {
      com::ComPtr<IVxFlagModel> model;
      project.GetFlagModel(Text(row.value), model.ReleaseAndGetAddressOf());
      if (model) com::ThrowIfFailed(e->AddFlagModel(model.Get(), row.code));
    });
    Each(r, "PatternModel", [&](const Row& row) {
      com::ComPtr<IVxPatternModel> model;
      project.GetPatternModel(Text(row.value), model.ReleaseAndGetAddressOf());
      if (model) com::ThrowIfFailed(e->AddPatternModel(model.Get()));
    });
  }
  auto diagramTypeNamed = [&](const std::string& name) -> DiagramType* {
    com::ComPtr<IVxDiagramType> found;
    project.GetDiagramType(name, found.ReleaseAndGetAddressOf());
    return found ? &project.OwnDiagramType(found.Get()) : nullptr;
  };
  for (auto& [oid, type] : diagramTypes) {
    DiagramType* d = type;
    const Rows& r = rows[oid];
    if (DiagramType* parent = diagramTypeNamed(FirstText(r, "Parent"))) {
      if (parent->DescendsFrom(d)) RefuseStoredCycle(d->NameText());
      d->SetParentPtr(parent);
    }
    readObjectType(*d, oid);
    Each(r, "Associated", [&](const Row& row) {
      if (ElementType* e = elementTypeNamed(Text(row.value))) d->AssociationItems().emplace_back(e);
    });
  }

  // Attributes, properties and filters, under their owners.
  for (auto& o : objects) {
    const Rows& r = rows[o.oid];
    if (o.kind == "Attribute") {
      LONG kind = FirstLong(r, "Kind");
      AttributeOwner* owner = nullptr;
      std::vector<com::ComPtr<Attribute>>* list = nullptr;
      if (elementTypes.count(o.owner)) {
        owner = elementTypes[o.owner];
        list = &elementTypes[o.owner]->AttributeItems();
      } else if (diagramTypes.count(o.owner)) {
        owner = diagramTypes[o.owner];
        list = &diagramTypes[o.owner]->AttributeItems();
      } else {
        continue;
      }
      com::ComPtr<Attribute> a;
      com::ThrowIfFailed(com::MakeObject(&a, owner, o.name, kind));
      list->push_back(a);
      std::string text = FirstText(r, "Text");
      switch (kind) {
        case kVxConstantAttribute:
          com::ThrowIfFailed(a->SetValue(text));
          break;
        case kVxFieldAttribute:
          com::ThrowIfFailed(a->SetFieldNames(ReadFieldNames(r, "FieldNames").Get()));
          break;
        case kVxFormattedAttribute:
          com::ThrowIfFailed(a->SetFormat(text));
          formatted.push_back({o.oid, a.Get()});
          break;
        case kVxFunctionAttribute:
          com::ThrowIfFailed(a->SetFunctionName(FirstText(r, "FunctionName")));
          com::ThrowIfFailed(a->SetAttributeSetName(FirstText(r, "AttributeSetName")));
          com::ThrowIfFailed(a->SetParameters(
              static_cast<IVxFieldNameList*>(ReadFieldNames(r, "FieldNames").Get())));
          break;
        case kVxGeometryAttribute:
          com::ThrowIfFailed(a->SetFieldName(FirstText(r, "FieldName")));
          com::ThrowIfFailed(a->SetCoordinateType(FirstLong(r, "CoordinateType")));
          break;
        case kVxQueryAttribute:
          com::ThrowIfFailed(a->SetDataSource(findSource(r).Get()));
          com::ThrowIfFailed(a->SetFieldName(FirstText(r, "FieldName")));
          com::ThrowIfFailed(a->SetQuery(FirstText(r, "Query")));
          if (auto parameters = ReadQueryParameters(r))
            com::ThrowIfFailed(a->SetQueryParameters(parameters.Get()));
          break;
        case kVxPropertySetAttribute:
          com::ThrowIfFailed(a->SetTypeText(text));
          com::ThrowIfFailed(a->SetFieldName(FirstText(r, "FieldName")));
          break;
      }
    } else if (o.kind == "Property" && elementTypes.count(o.owner)) {
      ElementType* e = elementTypes[o.owner];
      com::ComPtr<Property> p;
      com::ThrowIfFailed(
          com::MakeObject(&p, e, o.name, FirstLong(r, "Kind"), FirstLong(r, "EffectCode")));
      Each(r, "Effect", [&](const Row& row) { p->Effects().Set(row.code, row.value); });
      std::string flag = FirstText(r, "FlagModel");
      if (!flag.empty()) {
        com::ComPtr<IVxFlagModel> model;
        project.GetFlagModel(flag, model.ReleaseAndGetAddressOf());
        if (model) p->DisplayFlagModel() = &project.OwnFlagModel(model.Get());
      }
      e->PropertyItems().push_back(p);
      properties[o.oid] = p.Get();
    } else if (o.kind == "Filter" && properties.count(o.owner)) {
      Property* p = properties[o.owner];
      com::ComPtr<Filter> f;
      com::ThrowIfFailed(com::MakeObject(&f, p, o.name, p->KindCode()));
      Each(r, "Effect", [&](const Row& row) { f->Effects().Set(row.code, row.value); });
      Each(r, "SubSymbolEffect",
           [&](const Row& row) { f->SubSymbolEffectTable().Set(row.part, row.code, row.value); });
      Each(r, "PatternModel", [&](const Row& row) {
        com::ComPtr<IVxPatternModel> model;
        project.GetPatternModel(Text(row.value), model.ReleaseAndGetAddressOf());
        if (model) f->PatternModelItems().emplace_back(&project.OwnPatternModel(model.Get()));
      });
      p->FilterItems().push_back(f);
    }
  }
  for (auto& o : objects) {
    if (o.kind != "Behavior") continue;
    const Rows& r = rows[o.oid];
    com::ComPtr<Behavior> b;
    com::ThrowIfFailed(com::MakeObject(&b, &project, o.name, FirstLong(r, "MetaType"),
                                       FirstText(r, "ObjectTypeName")));
    if (First(r, "CommandName").vt == VT_BSTR) {
      com::ComPtr<VxCommand> command;
      com::ThrowIfFailed(com::MakeObject(&command));
      com::ThrowIfFailed(command->SetName(FirstText(r, "CommandName")));
      com::ThrowIfFailed(command->SetParameter(FirstText(r, "CommandParameter")));
      com::ThrowIfFailed(b->SetCommand(command.Get()));
    }
    project.BehaviorItems().push_back(b);
  }
  for (auto& o : objects) {
    if (o.kind != "Diagram") continue;
    if (DiagramType* type = diagramTypeNamed(FirstText(rows[o.oid], "DiagramType")))
      project.StoredDiagramItems().push_back({o.name, com::ComPtr<DiagramType>(type)});
  }
  for (const auto& [oid, attribute] : formatted) {
    Attribute* a = attribute;
    com::ComPtr<IVxAttributeList> parameters = NewList<VxAttributeList>();
    Each(rows[oid], "Parameter", [&](const Row& row) {
      std::string text = Text(row.value);
      size_t split = text.find(kNameSeparator);
      if (split == std::string::npos) return;
      std::string typeName = text.substr(0, split);
      Attribute* found = nullptr;
      if (row.part == "ElementType") {
        if (ElementType* e = elementTypeNamed(typeName))
          found = e->FindOwnAttribute(text.substr(split + 1));
      } else if (DiagramType* d = diagramTypeNamed(typeName)) {
        found = d->FindOwnAttribute(text.substr(split + 1));
      }
      if (!found) return;
      if (ParametersReach(found, a))
        Refuse(E_FAIL, "The stored attribute '" + a->NameText() +
                           "' is a parameter of itself: the dataset is damaged.");
      com::ThrowIfFailed(parameters->Add(found));
    });
    com::ThrowIfFailed(a->SetParameters(parameters.Get()));
  }
  for (auto& o : objects) {
    if (o.kind != "ElementTypeLinks") continue;
    ElementType* e = elementTypeNamed(o.name);
    if (!e) continue;
    Each(rows[o.oid], "PropertyAssociation", [&](const Row& row) {
      std::string text = Text(row.value);
      size_t split = text.find(kNameSeparator);
      if (split == std::string::npos) return;
      ElementType* owner = elementTypeNamed(text.substr(0, split));
      Property* p = owner ? owner->FindOwnProperty(text.substr(split + 1)) : nullptr;
      if (p) e->PropertyAssociations().push_back({p, row.part});
    });
    Each(rows[o.oid], "UserDataAssociation", [&](const Row& row) {
      com::ComPtr<VxUserData> key;
      com::ThrowIfFailed(com::MakeObject(&key));
      com::ThrowIfFailed(key->SetName(Text(row.value)));
      e->UserDataAssociations().push_back({key.Get(), row.part});
    });
  }
  return true;
}

}  // namespace schematic
