/*
 * Fills a project from the object and value rows that one dataset has in the database, and feeds
 * the same rows to a content fingerprint. Load drives a ProjectLoader through fixed steps: it
 * reads the objects, makes the data sources, reads all values in one pass, then creates and fills
 * the rest. The steps share maps keyed by object id, which lead to each object's values and to the
 * objects already made. References between objects are stored as names and looked up in the
 * project, so what a step refers to must exist by then. Many unresolved names are skipped, but a
 * cycle stops the load.
 */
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
#include "gdb/Database.h"

namespace schematic {
namespace {

// A value that is missing or of another type reads as empty text, so callers need no check of
// their own.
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
  // Walks depth first through the parameters of formatted attributes. An attribute that does not
  // offer the formatted interface, or whose list cannot be read, ends its branch with false. The
  // walk itself has no guard against cycles: it ends because ReadFormatParameters tests each
  // parameter before the list holding it is attached.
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

// One decoded value. The field says what it is, while part and code qualify it by field: part is
// "item" for a list entry, a key for a named value, or the kind of type a format parameter belongs
// to; code is the parameter code of an effect.
struct Row {
  std::string field;
  std::string part;
  LONG code;
  com::Variant value;
};
// Values of one object, in order: a run of the rows read, which stay put.
using Rows = std::span<const Row>;

// The rows are in stored order, so the first match is the one with the lowest seq. The pointer
// leads into the loader's value block and stays valid as long as that block does.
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
// Missing and wrongly typed values read as false, so a caller cannot tell them from a stored
// false. FirstLong does the same with 0.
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

// Returns null when the field has no rows at all. A row whose part is not "item" creates the list
// without adding to it, which lets a stored empty list differ from none.
com::ComPtr<IVxFieldNameList> ReadFieldNames(const Rows& rows, const char* field) {
  com::ComPtr<IVxFieldNameList> list;
  Each(rows, field, [&](const Row& r) {
    if (!list) list = NewList<VxFieldNameList>();
    if (r.part == "item") com::ThrowIfFailed(list->Add(NewFieldName(Text(r.value)).Get()));
  });
  return list;
}

// Follows the same rule as ReadFieldNames: null for no rows, an empty list for a row that is not
// an item. Here each item's code also carries a flag, where anything but 0 counts as true.
com::ComPtr<IVxQueryParameters> ReadQueryParameters(const Rows& rows) {
  com::ComPtr<IVxQueryParameters> list;
  Each(rows, "QueryParameters", [&](const Row& r) {
    if (!list) list = NewList<VxQueryParameters>();
    if (r.part == "item")
      com::ThrowIfFailed(list->Add(NewQueryParameter(Text(r.value), r.code != 0).Get()));
  });
  return list;
}

// Builds an empty project from the rows of its dataset, a section at a time: other objects are
// named by their names, so each section reads what the sections before it made.
class ProjectLoader {
 public:
  ProjectLoader(gdb::Database& db, long dataset, VxProject& project)
      : db_(db), number_(static_cast<int32_t>(dataset)), project_(project) {}

  // The objects' rows, marked in `read`; false when there are none.
  bool ReadObjects(ContentFingerprint& read) {
    // The order by oid matters beyond the fingerprint: later steps go through objects_ in this
    // order, and sub-symbols and filters need their owners to come before them.
    auto select = db_.Prepare(
        "SELECT oid, owner, kind, name FROM VX_OBJECTS WHERE dataset = ? "
        "ORDER BY oid");
    select.Bind(1, number_);
    while (select.Step()) {
      objects_.push_back({static_cast<long>(select.Int64(0)), static_cast<long>(select.Int64(1)),
                          select.Text(2), select.Text(3)});
      const Object& o = objects_.back();
      read.AddObject(o.oid, o.owner, o.kind, o.name);
    }
    return !objects_.empty();
  }

  // Data sources first, of their kinds but without their other values, so references can
  // resolve.
  void MakeDataSources() {
    // The null entries mark which ids are data sources. Other objects store a "Kind" as well, and
    // the query below returns those too, so the map serves to sort them out.
    for (auto& o : objects_)
      if (o.kind == "DataSource") sources_[o.oid] = nullptr;
    std::map<long, std::string> kinds;
    if (!sources_.empty()) {
      auto kindValues = db_.Prepare(
          "SELECT oid, value FROM VX_VALUES WHERE dataset = ? AND field = 'Kind' "
          "ORDER BY oid, seq");
      kindValues.Bind(1, number_);
      while (kindValues.Step()) {
        long oid = static_cast<long>(kindValues.Int64(0));
        if (sources_.count(oid)) kinds[oid] = Text(DecodeValue(kindValues.Blob(1)));
      }
    }
    for (auto& o : objects_) {
      if (o.kind != "DataSource") continue;
      // A data source without a stored kind gets an empty text here, as the map lookup creates the
      // missing entry.
      sources_[o.oid] = MakeStoredDataSource(project_, o.name, kinds[o.oid]);
      project_.DataSourceItems().push_back(sources_[o.oid]);
    }
  }

  // All values in one block, read and decoded in place: a large project makes hundreds of
  // thousands, and copies of them cost more than the reading. Marked in `read`.
  void ReadValues(ContentFingerprint& read) {
    // Data source references inside named values resolve against the project's list.
    DataSourceResolver resolve = [this](const std::string& name) -> com::ComPtr<IUnknown> {
      com::ComPtr<IVxDataSource> found;
      project_.GetDataSource(name, found.ReleaseAndGetAddressOf());
      return found ? com::ComPtr<IUnknown>(found.Get()) : nullptr;
    };
    auto count = db_.Prepare("SELECT COUNT(*) FROM VX_VALUES WHERE dataset = ?");
    count.Bind(1, number_);
    // Used only to reserve space, so that the vectors need not grow and move their rows while
    // being filled. A wrong count would cost time, not correctness, as the spans are taken after
    // the last row is in.
    const size_t total = count.Step() ? static_cast<size_t>(count.Int64(0)) : 0;
    std::vector<long> valueOids;
    valueOids.reserve(total);
    all_.reserve(total);
    auto values = db_.Prepare(
        "SELECT oid, field, part, code, value, seq FROM VX_VALUES WHERE dataset = ? "
        "ORDER BY oid, seq");
    values.Bind(1, number_);
    while (values.Step()) {
      read.AddValue(values.Int64(0), values.Int64(5), values.Text(1), values.Text(2),
                    values.Int64(3), values.BlobView(4));
      // Runs in step with all_: entry i is the id of the object that owns row i. It is needed only
      // until the runs are cut.
      valueOids.push_back(static_cast<long>(values.Int64(0)));
      all_.push_back(Row{values.Text(1), values.Text(2), static_cast<LONG>(values.Int64(3)),
                         DecodeValue(values.Blob(4), resolve)});
    }
    // Ordered by oid, each object's values are one run.
    for (size_t begin = 0, end = 0; begin < all_.size(); begin = end) {
      // Moves end to the first row of another object. With the ids 7, 7, 9 the first run is rows 0
      // to 1 and the second is row 2 alone.
      for (end = begin + 1; end < all_.size() && valueOids[end] == valueOids[begin];) ++end;
      // The span points into all_, so nothing may be added to all_ from here on.
      rows_[valueOids[begin]] = Rows(all_.data() + begin, end - begin);
    }
  }

  // The second half of making the data sources: their settings are ordinary values, which could be
  // read only once the sources existed for values to refer to.
  void RestoreDataSources() {
    for (auto& [oid, source] : sources_) {
      com::ThrowIfFailed(source->SetAutoOpen(FirstBool(rows_[oid], "AutoOpen")));
      com::ThrowIfFailed(source->SetConnectionString(FirstText(rows_[oid], "ConnectionString")));
      // The connection text is restored only on the DataSource class; another implementation of
      // the interface fails the cast and is passed over.
      if (auto* own = dynamic_cast<DataSource*>(source.Get()))
        own->RestoreConnectionText(FirstText(rows_[oid], "ConnectionText"));
    }
  }

  // The project's own values and the objects directly under it, by name.
  void MakeTopObjects() {
    // Element and diagram types are only created here, with name and kind. Their parents and other
    // references wait for later steps, so the stored order of the types does not matter.
    for (auto& o : objects_) {
      const Rows& r = rows_[o.oid];
      if (o.kind == "Project") {
        Each(r, "Parameter",
             [&](const Row& row) { project_.Parameters().Set(row.code, row.value); });
        Each(r, "Highlight",
             [&](const Row& row) { project_.HighlightEffects().Set(row.code, row.value); });
      } else if (o.kind == "FlagModel") {
        com::ComPtr<FlagModel> made;
        com::ThrowIfFailed(com::MakeObject(&made, &project_, o.name));
        Each(r, "Effect", [&](const Row& row) { made->Effects().Set(row.code, row.value); });
        project_.FlagModelItems().push_back(made);
      } else if (o.kind == "PatternModel") {
        com::ComPtr<PatternModel> made;
        com::ThrowIfFailed(
            com::MakeObject(&made, &project_, o.name, FirstLong(r, "Kind"), FirstText(r, "Text")));
        Each(r, "Effect", [&](const Row& row) { made->Effects().Set(row.code, row.value); });
        project_.PatternModelItems().push_back(made);
      } else if (o.kind == "UserAttributeSet") {
        com::ComPtr<UserAttributeSet> made;
        com::ThrowIfFailed(com::MakeObject(&made, &project_, o.name));
        project_.UserAttributeSetItems().push_back(made);
      } else if (o.kind == "UserProcedureSet") {
        com::ComPtr<UserProcedureSet> made;
        com::ThrowIfFailed(com::MakeObject(&made, &project_, o.name));
        com::ThrowIfFailed(made->SetLibraryName(FirstText(r, "Library")));
        project_.UserProcedureSetItems().push_back(made);
      } else if (o.kind == "Symbol") {
        com::ComPtr<LibrarySymbol> made;
        com::ThrowIfFailed(com::MakeObject(&made, o.name));
        // A sub-symbol goes under its owner if that symbol has been made already, which the order
        // by oid provides for owners with a lower id. Otherwise it joins the project's own
        // symbols.
        if (symbols_.count(o.owner))
          symbols_[o.owner]->SubSymbolItems().push_back(made);
        else
          project_.SymbolItems().push_back(made);
        symbols_[o.oid] = made;
      } else if (o.kind == "ElementType") {
        com::ComPtr<ElementType> made;
        com::ThrowIfFailed(com::MakeObject(&made, &project_, o.name, FirstLong(r, "Kind"),
                                           FirstBool(r, "Group") != VARIANT_FALSE));
        project_.AddElementType(made);
        // A plain pointer without a reference: it relies on the project keeping the type for as
        // long as the loader runs.
        elementTypes_[o.oid] = made.Get();
      } else if (o.kind == "DiagramType") {
        com::ComPtr<DiagramType> made;
        com::ThrowIfFailed(com::MakeObject(&made, &project_, o.name));
        project_.AddDiagramType(made);
        diagramTypes_[o.oid] = made.Get();
      }
    }
  }

  // The lambdas below capture `e` (and `d`): variables, as clang 14 captures no structured
  // binding.
  void ReadElementTypes() {
    for (auto& [oid, type] : elementTypes_) {
      ElementType* e = type;
      const Rows& r = rows_[oid];
      ElementType* parent = ElementTypeNamed(FirstText(r, "Parent"));
      // Checked before the link is made, because the walk up the parents would not end in a cycle.
      // If A already has parent B and B now names A, then A descends from B and the load is
      // refused.
      if (parent && parent->DescendsFrom(e)) RefuseStoredCycle(e->NameText());
      e->SetParentPtr(parent);
      ReadObjectType(*e, oid);
      Each(r, "Effect", [&](const Row& row) { e->Effects().Set(row.code, row.value); });
      Each(r, "SubSymbolEffect",
           [&](const Row& row) { e->SubSymbolEffectTable().Set(row.part, row.code, row.value); });
      Each(r, "PoleEffect",
           [&](const Row& row) { e->PoleEffects().Set(row.part, row.code, row.value); });
      Each(r, "FlagModel", [&](const Row& row) {
        com::ComPtr<IVxFlagModel> model;
        project_.GetFlagModel(Text(row.value), model.ReleaseAndGetAddressOf());
        // A name the project has no flag model for is skipped. The row's code goes along with the
        // model.
        if (model) com::ThrowIfFailed(e->AddFlagModel(model.Get(), row.code));
      });
      Each(r, "PatternModel", [&](const Row& row) {
        com::ComPtr<IVxPatternModel> model;
        project_.GetPatternModel(Text(row.value), model.ReleaseAndGetAddressOf());
        if (model) com::ThrowIfFailed(e->AddPatternModel(model.Get()));
      });
    }
  }

  void ReadDiagramTypes() {
    for (auto& [oid, type] : diagramTypes_) {
      DiagramType* d = type;
      const Rows& r = rows_[oid];
      // A diagram type without a parent, or with one the project lacks, stays without a parent.
      if (DiagramType* parent = DiagramTypeNamed(FirstText(r, "Parent"))) {
        if (parent->DescendsFrom(d)) RefuseStoredCycle(d->NameText());
        d->SetParentPtr(parent);
      }
      ReadObjectType(*d, oid);
      Each(r, "Associated", [&](const Row& row) {
        if (ElementType* e = ElementTypeNamed(Text(row.value)))
          d->AssociationItems().emplace_back(e);
      });
    }
  }

  // Attributes, properties and filters, under their owners.
  void ReadMembers() {
    // One pass is enough for properties and their filters, as ReadProperty registers each property
    // for the filters that follow it. A property whose owner is no element type, or a filter whose
    // property has not been read, is left out.
    for (auto& o : objects_) {
      const Rows& r = rows_[o.oid];
      if (o.kind == "Attribute")
        ReadAttribute(o, r);
      else if (o.kind == "Property" && elementTypes_.count(o.owner))
        ReadProperty(o, r);
      else if (o.kind == "Filter" && properties_.count(o.owner))
        ReadFilter(o, r);
    }
  }

  void ReadBehaviors() {
    for (auto& o : objects_) {
      if (o.kind != "Behavior") continue;
      const Rows& r = rows_[o.oid];
      com::ComPtr<Behavior> b;
      com::ThrowIfFailed(com::MakeObject(&b, &project_, o.name, FirstLong(r, "MetaType"),
                                         FirstText(r, "ObjectTypeName")));
      // The presence of a text decides, not its content: an empty command name still gives the
      // behaviour a command, while no stored name leaves it without one.
      if (First(r, "CommandName").vt == VT_BSTR) {
        com::ComPtr<VxCommand> command;
        com::ThrowIfFailed(com::MakeObject(&command));
        com::ThrowIfFailed(command->SetName(FirstText(r, "CommandName")));
        com::ThrowIfFailed(command->SetParameter(FirstText(r, "CommandParameter")));
        com::ThrowIfFailed(b->SetCommand(command.Get()));
      }
      project_.BehaviorItems().push_back(b);
    }
  }

  void ReadDiagrams() {
    for (auto& o : objects_) {
      if (o.kind != "Diagram") continue;
      // A stored diagram needs its type, so one whose type cannot be found is left out of the
      // project.
      if (DiagramType* type = DiagramTypeNamed(FirstText(rows_[o.oid], "DiagramType")))
        project_.StoredDiagramItems().push_back({o.name, com::ComPtr<DiagramType>(type)});
    }
  }

  // A formatted attribute's parameters name attributes of any type, so they follow all of them.
  void ReadFormatParameters() {
    for (const auto& [oid, attribute] : formatted_) {
      Attribute* a = attribute;
      com::ComPtr<IVxAttributeList> parameters = NewList<VxAttributeList>();
      Each(rows_[oid], "Parameter", [&](const Row& row) {
        std::string text = Text(row.value);
        // The text is a type's name, the separator and an attribute's name. The first separator
        // splits it, so the attribute's name may contain another one but the type's name may not.
        size_t split = text.find(ProjectStore::kNameSeparator);
        if (split == std::string::npos) return;
        std::string typeName = text.substr(0, split);
        Attribute* found = nullptr;
        // Element and diagram types are looked up separately, and part tells which of the two the
        // type's name means.
        if (row.part == "ElementType") {
          if (ElementType* e = ElementTypeNamed(typeName))
            found = e->FindOwnAttribute(text.substr(split + 1));
        } else if (DiagramType* d = DiagramTypeNamed(typeName)) {
          found = d->FindOwnAttribute(text.substr(split + 1));
        }
        if (!found) return;
        // If A already has B as a parameter and B now names A, the walk from A arrives at B and
        // the load is refused. An attribute naming itself is caught by the first comparison.
        if (ParametersReach(found, a))
          Refuse(E_FAIL, "The stored attribute '" + a->NameText() +
                             "' is a parameter of itself: the dataset is damaged.");
        com::ThrowIfFailed(parameters->Add(found));
      });
      // Attached only after every entry has passed the check, so the parameter lists in place
      // never form a cycle. It is called even when the list is empty.
      com::ThrowIfFailed(a->SetParameters(parameters.Get()));
    }
  }

  void ReadElementTypeLinks() {
    for (auto& o : objects_) {
      if (o.kind != "ElementTypeLinks") continue;
      // These objects refer to their element type by their own name, not through the owner column.
      // They come after the members because the associations need the properties to exist.
      ElementType* e = ElementTypeNamed(o.name);
      if (!e) continue;
      Each(rows_[o.oid], "PropertyAssociation", [&](const Row& row) {
        std::string text = Text(row.value);
        size_t split = text.find(ProjectStore::kNameSeparator);
        if (split == std::string::npos) return;
        ElementType* owner = ElementTypeNamed(text.substr(0, split));
        // The property is sought on the type named in the row, which need not be the type that
        // holds the association.
        Property* p = owner ? owner->FindOwnProperty(text.substr(split + 1)) : nullptr;
        if (p) e->PropertyAssociations().push_back({p, row.part});
      });
      Each(rows_[o.oid], "UserDataAssociation", [&](const Row& row) {
        // Only the name of the user data is stored, so a new object carrying just that name serves
        // as the key.
        com::ComPtr<VxUserData> key;
        com::ThrowIfFailed(com::MakeObject(&key));
        com::ThrowIfFailed(key->SetName(Text(row.value)));
        e->UserDataAssociations().push_back({key.Get(), row.part});
      });
    }
  }

 private:
  struct Object {
    long oid;
    long owner;
    std::string kind;
    std::string name;
  };

  void ReadAttribute(const Object& o, const Rows& r) {
    LONG kind = FirstLong(r, "Kind");
    AttributeOwner* owner = nullptr;
    std::vector<com::ComPtr<Attribute>>* list = nullptr;
    // The owner's id decides between element and diagram type. An attribute that belongs to
    // neither is dropped without an error.
    if (elementTypes_.count(o.owner)) {
      owner = elementTypes_[o.owner];
      list = &elementTypes_[o.owner]->AttributeItems();
    } else if (diagramTypes_.count(o.owner)) {
      owner = diagramTypes_[o.owner];
      list = &diagramTypes_[o.owner]->AttributeItems();
    } else {
      return;
    }
    com::ComPtr<Attribute> a;
    com::ThrowIfFailed(com::MakeObject(&a, owner, o.name, kind));
    list->push_back(a);
    std::string text = FirstText(r, "Text");
    // Each kind restores just the values that belong to it. A kind not listed keeps only its name
    // and kind.
    switch (kind) {
      case kVxConstantAttribute:
        com::ThrowIfFailed(a->SetValue(text));
        break;
      case kVxFieldAttribute:
        com::ThrowIfFailed(a->SetFieldNames(ReadFieldNames(r, "FieldNames").Get()));
        break;
      case kVxFormattedAttribute:
        com::ThrowIfFailed(a->SetFormat(text));
        // Its parameters may name attributes not read yet, so it is noted here for
        // ReadFormatParameters.
        formatted_.push_back({o.oid, a.Get()});
        break;
      case kVxFunctionAttribute:
        com::ThrowIfFailed(a->SetFunctionName(FirstText(r, "FunctionName")));
        com::ThrowIfFailed(a->SetAttributeSetName(FirstText(r, "AttributeSetName")));
        // SetParameters is also called with an attribute list for formatted attributes; the cast
        // states that field names are meant here.
        com::ThrowIfFailed(a->SetParameters(
            static_cast<IVxFieldNameList*>(ReadFieldNames(r, "FieldNames").Get())));
        break;
      case kVxGeometryAttribute:
        com::ThrowIfFailed(a->SetFieldName(FirstText(r, "FieldName")));
        com::ThrowIfFailed(a->SetCoordinateType(FirstLong(r, "CoordinateType")));
        break;
      case kVxQueryAttribute:
        com::ThrowIfFailed(a->SetDataSource(SourceNamedIn(r).Get()));
        com::ThrowIfFailed(a->SetFieldName(FirstText(r, "FieldName")));
        com::ThrowIfFailed(a->SetQuery(FirstText(r, "Query")));
        // Without stored parameters the setter is not called at all, rather than being called with
        // null.
        if (auto parameters = ReadQueryParameters(r))
          com::ThrowIfFailed(a->SetQueryParameters(parameters.Get()));
        break;
      case kVxPropertySetAttribute:
        com::ThrowIfFailed(a->SetTypeText(text));
        com::ThrowIfFailed(a->SetFieldName(FirstText(r, "FieldName")));
        break;
    }
  }

  void ReadProperty(const Object& o, const Rows& r) {
    ElementType* e = elementTypes_[o.owner];
    com::ComPtr<Property> p;
    com::ThrowIfFailed(
        com::MakeObject(&p, e, o.name, FirstLong(r, "Kind"), FirstLong(r, "EffectCode")));
    Each(r, "Effect", [&](const Row& row) { p->Effects().Set(row.code, row.value); });
    std::string flag = FirstText(r, "FlagModel");
    if (!flag.empty()) {
      com::ComPtr<IVxFlagModel> model;
      project_.GetFlagModel(flag, model.ReleaseAndGetAddressOf());
      // The property takes the project's own model object. An unknown name leaves it without a
      // display flag model.
      if (model) p->DisplayFlagModel() = &project_.OwnFlagModel(model.Get());
    }
    e->PropertyItems().push_back(p);
    properties_[o.oid] = p.Get();
  }

  void ReadFilter(const Object& o, const Rows& r) {
    Property* p = properties_[o.owner];
    com::ComPtr<Filter> f;
    // A filter has no kind of its own in the dataset: it takes that of its property, so the
    // property must be complete first.
    com::ThrowIfFailed(com::MakeObject(&f, p, o.name, p->KindCode()));
    Each(r, "Effect", [&](const Row& row) { f->Effects().Set(row.code, row.value); });
    Each(r, "SubSymbolEffect",
         [&](const Row& row) { f->SubSymbolEffectTable().Set(row.part, row.code, row.value); });
    Each(r, "PatternModel", [&](const Row& row) {
      com::ComPtr<IVxPatternModel> model;
      project_.GetPatternModel(Text(row.value), model.ReleaseAndGetAddressOf());
      if (model) f->PatternModelItems().emplace_back(&project_.OwnPatternModel(model.Get()));
    });
    p->FilterItems().push_back(f);
  }

  // The data source an object's values name, if the project has it.
  com::ComPtr<IVxDataSource> SourceNamedIn(const Rows& r) {
    // Null covers both no name and a name the project does not know; callers pass it on to
    // SetDataSource either way.
    std::string name = FirstText(r, "DataSource");
    if (name.empty()) return nullptr;
    com::ComPtr<IVxDataSource> found;
    project_.GetDataSource(name, found.ReleaseAndGetAddressOf());
    return found;
  }

  template <class Type>
  void ReadObjectType(Type& type, long oid) {
    // Shared by element and diagram types, whose values use the same field names for data source,
    // query, identifier fields and named values. Looking up an object without values adds an empty
    // run, on which the readers give their defaults.
    const Rows& r = rows_[oid];
    com::ThrowIfFailed(type.SetDataSource(SourceNamedIn(r).Get()));
    com::ThrowIfFailed(type.SetQuery(FirstText(r, "Query")));
    if (auto parameters = ReadQueryParameters(r))
      com::ThrowIfFailed(type.SetQueryParameters(parameters.Get()));
    com::ThrowIfFailed(type.SetIdentifierFields(ReadFieldNames(r, "IdentifierFields").Get()));
    Each(r, "NamedValue", [&](const Row& row) { type.Values().Set(row.part, row.value); });
  }

  // Null for a name that is empty or unknown, since the result of the lookup is judged by the
  // returned object alone. The interface is then turned into the project's own class, whose
  // internals the loader needs.
  ElementType* ElementTypeNamed(const std::string& name) {
    com::ComPtr<IVxElementType> found;
    project_.GetElementType(name, found.ReleaseAndGetAddressOf());
    return found ? &project_.OwnElementType(found.Get()) : nullptr;
  }
  DiagramType* DiagramTypeNamed(const std::string& name) {
    com::ComPtr<IVxDiagramType> found;
    project_.GetDiagramType(name, found.ReleaseAndGetAddressOf());
    return found ? &project_.OwnDiagramType(found.Get()) : nullptr;
  }

  gdb::Database& db_;
  const com::Variant number_;
  VxProject& project_;
  std::vector<Object> objects_;
  // The values of every object, of which `rows_` holds each object's run.
  std::vector<Row> all_;
  // References to entries are held while other lookups may add some; a std::map keeps them valid,
  // which a vector or a rehashing container of values by position would not promise.
  std::map<long, Rows> rows_;
  std::map<long, com::ComPtr<IVxDataSource>> sources_;
  std::map<long, com::ComPtr<LibrarySymbol>> symbols_;
  std::map<long, ElementType*> elementTypes_;
  std::map<long, Property*> properties_;
  std::map<long, DiagramType*> diagramTypes_;
  // The formatted attributes with their object ids, in the order read, waiting for their
  // parameters.
  std::vector<std::pair<long, Attribute*>> formatted_;
};

}  // namespace

// Returns false, with the project untouched, when the dataset has no objects. Other failures, such
// as a cycle or a refused value, come as exceptions and may leave the project partly filled, so it
// should start out empty.
bool ProjectStore::Load(gdb::Database& db, long dataset, VxProject& project,
                        ContentFingerprint& read) {
  ProjectLoader load(db, dataset, project);
  read = ContentFingerprint();
  if (!load.ReadObjects(read)) {
    // Nothing was marked on the way, so the fingerprint is taken from the dataset by itself and
    // the caller gets one in this case too.
    read = ContentFingerprint::Read(db, dataset);
    return false;
  }
  // The order is part of the logic: data sources before the values that refer to them, all types
  // before parents and associations, members before the format parameters and links that name
  // them.
  load.MakeDataSources();
  load.ReadValues(read);
  load.RestoreDataSources();
  load.MakeTopObjects();
  load.ReadElementTypes();
  load.ReadDiagramTypes();
  load.ReadMembers();
  load.ReadBehaviors();
  load.ReadDiagrams();
  load.ReadFormatParameters();
  load.ReadElementTypeLinks();
  return true;
}

}  // namespace schematic
