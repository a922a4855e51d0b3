/*
 * Turns a project into numbered rows by walking it from its root. Save deletes the dataset's old
 * rows, then passes a single Writer through the helpers; the Writer alone hands out object and
 * value numbers, so the order of calls decides them. Each row goes both to the database and to a
 * fingerprint, which Save returns at the end. Data sources and models are written before types,
 * and types before links, behaviors and diagrams, so these references by name point back to
 * earlier rows.
 */
#include "ProjectStore.h"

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
#include "VxProject.h"
#include "com/Guid.h"
#include "gdb/DataSource.h"
#include "gdb/Database.h"

namespace schematic {
namespace {

// Holds the two prepared inserts and the running counters of one save. Use one Writer for the
// whole save: a second would start its numbers again at 1 and repeat the first one's oids within
// the same dataset.
class Writer {
 public:
  Writer(gdb::Database& db, long dataset)
      : dataset_(dataset),
        objects_(db.Prepare("INSERT INTO VX_OBJECTS(dataset, oid, owner, kind, name) "
                            "VALUES(?, ?, ?, ?, ?)")),
        values_(db.Prepare("INSERT INTO VX_VALUES(dataset, oid, seq, field, part, code, value) "
                           "VALUES(?, ?, ?, ?, ?, ?, ?)")) {}

  // Returns the new row's number, which callers pass as `oid` for its values and as `owner` for
  // its children, so a parent has to be written before them. The first object gets 1, which leaves
  // 0 free to mean no owner, as the root uses it.
  long Object(long owner, const char* kind, const std::string& name) {
    long oid = ++lastOid_;
    // The prepared statement serves every object row, so it is reset before new values are bound.
    objects_.Reset();
    objects_.BindAll(
        {com::Variant(static_cast<int32_t>(dataset_)), com::Variant(static_cast<int32_t>(oid)),
         com::Variant(static_cast<int32_t>(owner)), com::Variant(kind), com::Variant(name)});
    objects_.Run();
    written_.AddObject(oid, owner, kind, name);
    return oid;
  }

  // The sequence number runs on through the whole dataset and does not start again for each
  // object: if the root writes two values and the next object one, that one gets 3. `part` and
  // `code` stay empty and 0 for fields that need neither.
  void Value(long oid, const char* field, const com::Variant& value, const std::string& part = {},
             LONG code = 0) {
    values_.Reset();
    values_.BindAll({com::Variant(static_cast<int32_t>(dataset_)),
                     com::Variant(static_cast<int32_t>(oid)),
                     com::Variant(static_cast<int32_t>(++seq_)), com::Variant(field),
                     com::Variant(part), com::Variant(static_cast<int32_t>(code))});
    // Encoded once, so the stored blob and the bytes given to the fingerprint are the same.
    // BindAll fills the first six parameters and the blob is bound separately as the seventh.
    const std::vector<uint8_t> bytes = EncodeValue(value);
    values_.BindBlob(7, bytes);
    values_.Run();
    written_.AddValue(oid, seq_, field, part, code, bytes);
  }

  // Writes one row for each entry in the table's own order, all under one field name and told
  // apart by the effect code.
  void Effects(long oid, const char* field, const EffectTable& table) {
    for (const auto& e : table.Entries()) Value(oid, field, e.value, {}, e.code);
  }
  // Like Effects, but the entry's name goes into `part`, so one code can occur under several
  // names.
  void NamedEffects(long oid, const char* field, const NamedEffectTable& table) {
    for (const auto& e : table.Entries()) Value(oid, field, e.value, e.name, e.code);
  }
  // A null list writes nothing. A list that exists first writes a `true` row with an empty part,
  // then its names with the part "item", so an empty list (one row) differs from no list (no
  // rows). Two names give three rows.
  void FieldNames(long oid, const char* field, IVxFieldNameList* list) {
    if (!list) return;
    Value(oid, field, com::Variant(true));
    for (auto& item : ListItems<IVxFieldName>(list)) {
      com::Bstr name;
      com::ThrowIfFailed(item->Name(&name));
      Value(oid, field, com::Variant(name), "item");
    }
  }
  // Uses the same leading `true` row as FieldNames. The code column carries the text flag: 1 for a
  // text parameter, 0 for another.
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
    // Covers both a parameter without an owner and one whose type has left its project, since
    // `project` stays null in either case.
    if (!project) return;
    com::Bstr ownerName, name;
    com::ThrowIfFailed(owner->Name(&ownerName));
    com::ThrowIfFailed(parameter->Name(&name));
    // A parameter "Label" of an element type "Pump" is stored as "Pump", the separator and
    // "Label", with the part "ElementType". The part tells which sort of type the first name
    // belongs to.
    Value(oid, "Parameter",
          com::Variant(ownerName.str() + ProjectStore::kNameSeparator + name.str()),
          owner.As<IVxElementType>() ? "ElementType" : "DiagramType");
  }
  // Keeps just the name, since Save writes the source itself as an object under the root. A type
  // or attribute without a source gets no row.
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

// Writes what element types and diagram types have in common. It is a template because it calls
// the same methods on either class. The caller must have written the type's own row first and pass
// its number as `oid`.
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
  // Attributes become child objects of the type, numbered in list order, and their values hang on
  // `aoid`, not on `oid`.
  for (const auto& a : type.AttributeItems()) {
    Attribute& at = *a;
    long aoid = w.Object(oid, "Attribute", at.NameText());
    LONG kind = 0;
    com::ThrowIfFailed(at.Kind(&kind));
    w.Value(aoid, "Kind", com::Variant(static_cast<int32_t>(kind)));
    com::Bstr text;
    // The Kind row is written for every attribute and decides which fields follow it. A kind with
    // no case here leaves just that row.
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
      // The function's parameters are field names, so they go under "FieldNames" as a field
      // attribute's do, and not under "Parameter", which the formatted kind uses.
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
      // The source, query and parameters use the same field names as the type's own; the object
      // number `aoid` keeps the two apart.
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

// Writes the symbol before its sub-symbols, because they need its number as owner. If symbol A
// with sub-symbols B and C is the next object after oid 10, A gets 11, B gets 12 and C gets 13,
// the last two with owner 11.
void WriteSymbol(Writer& w, long owner, LibrarySymbol& symbol) {
  long oid = w.Object(owner, "Symbol", symbol.NameText());
  for (auto& sub : symbol.SubSymbolItems()) WriteSymbol(w, oid, *sub);
}

}  // namespace

ContentFingerprint ProjectStore::Save(gdb::Database& db, long dataset, VxProject& project) {
  const com::Variant number(static_cast<int32_t>(dataset));
  // Both tables are emptied for this dataset before the Writer starts again at oid 1; otherwise
  // rows of an earlier save would mix with new ones under the same numbers. Rows of other datasets
  // stay.
  db.Run("DELETE FROM VX_OBJECTS WHERE dataset = ?", {number});
  db.Run("DELETE FROM VX_VALUES WHERE dataset = ?", {number});
  Writer w(db, dataset);
  // Gets oid 1 and owner 0. The top-level objects below take it as their owner.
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
    // The class id tells which kind of source this is. A source that does not offer IPersist, or
    // whose GetClassID fails, is still stored, just without a Kind row.
    if (auto persist = source.As<IPersist>(); persist && SUCCEEDED(persist->GetClassID(&kind)))
      w.Value(oid, "Kind", com::Variant(com::GuidToString(kind)));
    w.Value(oid, "AutoOpen", com::Variant(autoOpen != VARIANT_FALSE));
    // Connection texts are stored without their passwords, which would be kept in the clear.
    w.Value(oid, "ConnectionString",
            com::Variant(gdb::ConnectionTextWithoutPassword(connection.str())));
    // Only this library's own source class has a stored connection text, so another implementation
    // of the interface fails the cast and gets no such row. An empty text is left out as well.
    if (auto* own = dynamic_cast<schematic::DataSource*>(source.Get()))
      if (std::string text = own->StoredConnectionText(); !text.empty())
        w.Value(oid, "ConnectionText", com::Variant(text));
  }
  // The inner Object call is finished before Effects begins, so the model's row and number exist
  // before its values. A model without effects still has its object row.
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
  // A user attribute set is stored by its name alone, with no value rows.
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
    // The parent is given by name, not by number. A type without one has no Parent row.
    if (e->ParentPtr()) w.Value(oid, "Parent", com::Variant(e->ParentPtr()->NameText()));
    WriteObjectType(w, oid, *e);
    w.Effects(oid, "Effect", e->Effects());
    w.NamedEffects(oid, "SubSymbolEffect", e->SubSymbolEffectTable());
    w.NamedEffects(oid, "PoleEffect", e->PoleEffects());
    // One row for each use: the model's name is the value and the code it is used under goes into
    // the code column.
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
      // Filters get rising numbers in position order. A discrete value or a pair of bounds needs
      // no field of its own: Property sets them in the filter's effect table under 1060, 1061 and
      // 1062, so they go out with its effects.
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
    // A second object under the element type's name but of another kind. It is written even when
    // the type has no associations.
    long oid = w.Object(root, "ElementTypeLinks", e->NameText());
    for (auto& a : e->PropertyAssociations()) {
      // A property that has lost its owner is stored with an empty type name, so its value begins
      // with the separator. Otherwise property "State" of type "Pump", linked to attribute
      // "Status", gives "Pump", the separator and "State", with the part "Status".
      std::string owner = a.property->Owner() ? a.property->Owner()->NameText() : "";
      w.Value(oid, "PropertyAssociation",
              com::Variant(owner + ProjectStore::kNameSeparator + a.property->NameText()),
              a.attributeName);
    }
    // The value is the key name of the user's item, and the attribute it is linked to goes into
    // the part.
    for (auto& a : e->UserDataAssociations())
      w.Value(oid, "UserDataAssociation", com::Variant(NamedValues::KeyName(a.item.Get())),
              a.attributeName);
  }
  for (auto& d : project.DiagramTypeItems()) {
    long oid = w.Object(root, "DiagramType", d->NameText());
    if (d->ParentPtr()) w.Value(oid, "Parent", com::Variant(d->ParentPtr()->NameText()));
    WriteObjectType(w, oid, *d);
    // One row for each associated element type, by name; those types have been written above.
    for (auto& e : d->AssociationItems()) w.Value(oid, "Associated", com::Variant(e->NameText()));
  }
  // Command names and parameters are kept verbatim.
  for (auto& b : project.BehaviorItems()) {
    long oid = w.Object(root, "Behavior", b->EventText());
    w.Value(oid, "MetaType", com::Variant(static_cast<int32_t>(b->MetaTypeCode())));
    w.Value(oid, "ObjectTypeName", com::Variant(b->ObjectTypeText()));
    // A behavior without a command gets neither command row, which sets it apart from one whose
    // command has empty texts.
    if (VxCommand* command = b->CommandPtr()) {
      w.Value(oid, "CommandName", com::Variant(command->NameText()));
      w.Value(oid, "CommandParameter", com::Variant(command->ParameterText()));
    }
  }
  // Just the diagram's name and the name of its diagram type are written here.
  for (auto& d : project.StoredDiagramItems()) {
    long oid = w.Object(root, "Diagram", d.name);
    w.Value(oid, "DiagramType", com::Variant(d.type->NameText()));
  }
  // Taken after the last row, since an earlier copy would leave out whatever was written later.
  return w.Written();
}

}  // namespace schematic
