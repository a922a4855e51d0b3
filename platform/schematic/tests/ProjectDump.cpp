/*
 * Writes a schematic project as indented plain text, which lets two projects be compared as
 * strings. DumpProject prints the parts of the project itself and hands its element and diagram
 * types to Dumper, which appends to the same stream. Items turns the one-based COM lists into
 * vectors, while NameOf and ValueText turn objects and variants into text. Effects, named user
 * data and library symbols are looked up by fixed codes, keys and names, so values outside those
 * tables do not show. A failure caught by ThrowIfFailed leaves as an exception, and no partial
 * text is returned.
 */
#include "ProjectDump.h"

#include <sstream>

#include "com/ClassIdentifier.h"
#include "com/ComError.h"
#include "com/PropertySet.h"
#include "com/SafeArray.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserDataKey.h"

namespace schematic::testing {
namespace {

using com::ComPtr;
using com::ThrowIfFailed;

// Copies a COM list into a vector of owning pointers, in the list's own order. The lists count
// from 1, so a count of 3 reads items 1, 2 and 3. A null list gives an empty vector, which lets
// callers loop over an optional list without testing it first.
template <class IItem, class IList>
std::vector<ComPtr<IItem>> Items(IList* list) {
  std::vector<ComPtr<IItem>> items;
  if (!list) return items;
  LONG count = 0;
  ThrowIfFailed(list->Count(&count));
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<IItem> item;
    ThrowIfFailed(list->Item(i, item.ReleaseAndGetAddressOf()));
    items.push_back(item);
  }
  return items;
}

template <class I>
std::string NameOf(I* object) {
  if (!object) return "<none>";
  com::Bstr name;
  ThrowIfFailed(object->Name(&name));
  return name.str();
}

// The variant type goes in front of the value, so equal-looking values of different types stay
// apart: the long 5 gives "vt3:5" and the string 5 gives "vt8:5".
std::string ValueText(const com::Variant& v) {
  std::ostringstream out;
  out << "vt" << v.vt << ":";
  if (v.vt == VT_UNKNOWN || v.vt == VT_DISPATCH) {
    ComPtr<IUnknown> object = v.punkVal;
    // The interfaces are tried in turn and the first that answers decides the text. An object that
    // answers to none of them prints as "object", so two such objects look alike in a dump.
    if (auto set = object.As<IPropertySet>()) {
      // Names and values come back as two parallel arrays, where the same index belongs together.
      // These arrays are read from 0, unlike the lists that Items reads from 1.
      com::Variant names, values;
      ThrowIfFailed(set->GetAllValues(&names, &values));
      LONG count = 0;
      ThrowIfFailed(set->Count(&count));
      out << "{";
      for (LONG i = 0; i < count; ++i) {
        com::Variant name, value;
        ThrowIfFailed(names.parray->GetElement({i}, &name));
        ThrowIfFailed(values.parray->GetElement({i}, &value));
        // Calling itself for the value lets property sets inside sets come out as nested braces. A
        // set held as VT_UNKNOWN with one long named A equal to 1 gives "vt13:{A=vt3:1;}".
        out << name.bstrVal.str() << "=" << ValueText(value) << ";";
      }
      out << "}";
    } else if (auto id = object.As<IClassIdentifier>()) {
      com::Variant text;
      ThrowIfFailed(id->Value(&text));
      out << "uid " << com::ToText(text);
    } else if (auto source = object.As<IVxDataSource>()) {
      // The name is enough here, because DumpProject prints the connections of the project's data
      // sources in their own section.
      out << "datasource " << NameOf(source.Get());
    } else if (object.As<IVxValueObject>()) {
      out << "diagram class";
    } else {
      out << "object";
    }
  } else if (v.vt != VT_EMPTY && v.vt != VT_NULL) {
    // The invariant locale keeps numbers and dates the same on machines with other regional
    // settings. Empty and null variants skip this step and show just their type, "vt0:" and
    // "vt1:".
    out << com::ToText(v, LOCALE_INVARIANT);
  }
  return out.str();
}

// Holds the stream by reference, so the stream must outlive it. DumpProject writes to that same
// stream between calls, and the lines therefore come out in the order of the calls.
class Dumper {
 public:
  explicit Dumper(std::ostringstream& out) : out_(out) {}

  // Prints the effects set on an object, in the order of kCodes and not in the order they were
  // set. The object must answer to IEffectOwner. A code that is not set leaves no line, so a
  // changed dump tells a missing effect from one with an empty value.
  void Effects(const std::string& indent, IUnknown* object) {
    // Effect codes used by the designer; a dump reads each through IsEffectSet.
    auto owner = ComPtr<IUnknown>(object).As<IEffectOwner>();
    for (LONG code : kCodes) {
      VARIANT_BOOL set = VARIANT_FALSE;
      ThrowIfFailed(owner->IsEffectSet(code, &set));
      if (!set) continue;
      com::Variant value;
      ThrowIfFailed(owner->GetEffect(code, &value));
      out_ << indent << "effect " << code << " " << ValueText(value) << "\n";
    }
  }
  // These effects come from a list that can be walked, so they are printed with whatever code they
  // carry and are not limited to kCodes.
  void SubSymbolEffects(const std::string& indent, IVxSubSymbolEffectList* list) {
    for (auto& e : Items<IVxSubSymbolEffect>(list)) {
      com::Bstr name;
      LONG code = 0;
      com::Variant value;
      ThrowIfFailed(e->SubSymbolName(&name));
      ThrowIfFailed(e->Code(&code));
      ThrowIfFailed(e->Value(&value));
      out_ << indent << "subsymbol " << name.str() << " " << code << " " << ValueText(value)
           << "\n";
    }
  }
  // A null list prints nothing, while an empty one prints its label and a colon. The dump thus
  // keeps "no list" apart from "a list without fields".
  void FieldNames(const std::string& indent, const char* what, IVxFieldNameList* list) {
    if (!list) return;
    out_ << indent << what << ":";
    for (auto& f : Items<IVxFieldName>(list)) out_ << " " << NameOf(f.Get());
    out_ << "\n";
  }
  // Unlike FieldNames, this prints its label even for a null list, so a null and an empty list
  // look the same here.
  void QueryParameters(const std::string& indent, IVxQueryParameters* list) {
    out_ << indent << "query parameters:";
    for (auto& p : Items<IVxQueryParameter>(list)) {
      VARIANT_BOOL isText = VARIANT_FALSE;
      ThrowIfFailed(p->IsText(&isText));
      out_ << " " << NameOf(p.Get()) << (isText ? "(text)" : "");
    }
    out_ << "\n";
  }

  // Prints the part that element types and diagram types have in common: data source, query,
  // parameters, identifier fields, named values and attributes. ElementType and DiagramType both
  // call it right after their own heading line.
  void ObjectType(const std::string& indent, IVxObjectType* type) {
    ComPtr<IVxDataSource> source;
    ThrowIfFailed(type->DataSource(source.ReleaseAndGetAddressOf()));
    com::Bstr query;
    ThrowIfFailed(type->Query(&query));
    out_ << indent << "data source " << NameOf(source.Get()) << " query '" << query.str() << "'\n";
    ComPtr<IVxQueryParameters> parameters;
    ThrowIfFailed(type->QueryParameters(parameters.ReleaseAndGetAddressOf()));
    QueryParameters(indent, parameters.Get());
    ComPtr<IVxFieldNameList> fields;
    ThrowIfFailed(type->IdentifierFields(fields.ReleaseAndGetAddressOf()));
    FieldNames(indent, "identifier fields", fields.Get());
    auto values = ComPtr<IUnknown>(type).As<IVxUserDataValues>();
    for (const char* key : kKeys) {
      com::Variant value;
      // A missing key is an ordinary case, so the result is compared with S_OK instead of being
      // passed to ThrowIfFailed, and the key is left out of the dump.
      if (values->GetValue(UserDataKey(key).Get(), &value) == S_OK)
        out_ << indent << "named " << key << " " << ValueText(value) << "\n";
    }
    ComPtr<IVxAttributeList> attributes;
    ThrowIfFailed(type->Attributes(attributes.ReleaseAndGetAddressOf()));
    for (auto& a : Items<IVxAttribute>(attributes.Get())) Attribute(indent + "  ", a.Get());
  }

  // Writes a heading common to the attribute kinds, then the details of the kind at hand.
  void Attribute(const std::string& indent, IVxAttribute* a) {
    LONG kind = 0;
    ThrowIfFailed(a->Kind(&kind));
    out_ << indent << "attribute " << NameOf(a) << " kind " << kind << "\n";
    com::Bstr text;
    ComPtr<IUnknown> object(a);
    // The interface that answers picks the branch; the kind number is printed but not used for the
    // choice. An attribute that answers to none of these interfaces keeps just its heading line.
    if (auto c = object.As<IVxConstantAttribute>()) {
      ThrowIfFailed(c->Value(&text));
      out_ << indent << "  value '" << text.str() << "'\n";
    } else if (auto f = object.As<IVxFieldAttribute>()) {
      ComPtr<IVxFieldNameList> names;
      ThrowIfFailed(f->FieldNames(names.ReleaseAndGetAddressOf()));
      FieldNames(indent + "  ", "fields", names.Get());
    } else if (auto f = object.As<IVxFormattedAttribute>()) {
      ThrowIfFailed(f->Format(&text));
      ComPtr<IVxAttributeList> parameters;
      ThrowIfFailed(f->Parameters(parameters.ReleaseAndGetAddressOf()));
      out_ << indent << "  format '" << text.str() << "' with";
      // The owner is printed with the parameter, since attributes of two types may share a name.
      // An attribute Length owned by Pipes reads "Pipes.Length".
      for (auto& p : Items<IVxAttribute>(parameters.Get())) {
        ComPtr<IVxObjectType> owner;
        ThrowIfFailed(p->Owner(owner.ReleaseAndGetAddressOf()));
        out_ << " " << NameOf(owner.Get()) << "." << NameOf(p.Get());
      }
      out_ << "\n";
    } else if (auto f = object.As<IVxFunctionAttribute>()) {
      com::Bstr set;
      ThrowIfFailed(f->FunctionName(&text));
      ThrowIfFailed(f->AttributeSetName(&set));
      out_ << indent << "  function '" << text.str() << "' of '" << set.str() << "'\n";
      ComPtr<IVxFieldNameList> names;
      ThrowIfFailed(f->Parameters(names.ReleaseAndGetAddressOf()));
      FieldNames(indent + "  ", "parameters", names.Get());
    } else if (auto g = object.As<IVxGeometryAttribute>()) {
      LONG coordinate = 0;
      ThrowIfFailed(g->FieldName(&text));
      ThrowIfFailed(g->CoordinateType(&coordinate));
      out_ << indent << "  field '" << text.str() << "' coordinate " << coordinate << "\n";
    } else if (auto q = object.As<IVxQueryAttribute>()) {
      ComPtr<IVxDataSource> source;
      com::Bstr query;
      ThrowIfFailed(q->DataSource(source.ReleaseAndGetAddressOf()));
      ThrowIfFailed(q->FieldName(&text));
      ThrowIfFailed(q->Query(&query));
      out_ << indent << "  query '" << query.str() << "' field '" << text.str() << "' on "
           << NameOf(source.Get()) << "\n";
      // The attribute has a query of its own, apart from that of its type, so its parameters are
      // printed one level deeper in the same layout.
      ComPtr<IVxQueryParameters> parameters;
      ThrowIfFailed(q->QueryParameters(parameters.ReleaseAndGetAddressOf()));
      QueryParameters(indent + "  ", parameters.Get());
    } else if (auto p = object.As<IVxPropertySetAttribute>()) {
      com::Bstr field;
      ThrowIfFailed(p->TypeText(&text));
      ThrowIfFailed(p->FieldName(&field));
      out_ << indent << "  type '" << text.str() << "' field '" << field.str() << "'\n";
    }
  }

  // Prints one element type with what hangs from it. Models are given by name, since DumpProject
  // prints the project's models with their effects in sections of their own.
  void ElementType(IVxElementType* e) {
    LONG kind = 0;
    VARIANT_BOOL group = VARIANT_FALSE;
    ComPtr<IVxElementType> parent;
    ThrowIfFailed(e->Kind(&kind));
    ThrowIfFailed(e->IsElementGroup(&group));
    ThrowIfFailed(e->Parent(parent.ReleaseAndGetAddressOf()));
    out_ << "element type " << NameOf(e) << " kind " << kind << (group ? " group" : "")
         << " parent " << NameOf(parent.Get()) << "\n";
    ObjectType("  ", e);
    Effects("  ", e);
    ComPtr<IVxSubSymbolEffectList> subs;
    ThrowIfFailed(e->SubSymbolEffects(subs.ReleaseAndGetAddressOf()));
    SubSymbolEffects("  ", subs.Get());
    auto poles = ComPtr<IUnknown>(e).As<IPoleEffectOwner>();
    ComPtr<IVxFlagModelList> flags;
    ThrowIfFailed(e->FlagModels(flags.ReleaseAndGetAddressOf()));
    // Pole effects are kept by the element type under the name of the flag model. They are
    // separate from the effects of the flag model itself, so the same code may appear in both
    // places with different values.
    for (auto& f : Items<IVxFlagModel>(flags.Get())) {
      out_ << "  flag model " << NameOf(f.Get()) << "\n";
      for (LONG code : kCodes) {
        VARIANT_BOOL set = VARIANT_FALSE;
        com::Bstr pole(NameOf(f.Get()));
        // The codes are the same table that Effects reads, but the calls also take the pole's
        // name, so the loop is written out here.
        ThrowIfFailed(poles->IsPoleEffectSet(pole, code, &set));
        if (!set) continue;
        com::Variant value;
        ThrowIfFailed(poles->GetPoleEffect(pole, code, &value));
        out_ << "    pole effect " << code << " " << ValueText(value) << "\n";
      }
    }
    ComPtr<IVxPatternModelList> patterns;
    ThrowIfFailed(e->PatternModels(patterns.ReleaseAndGetAddressOf()));
    for (auto& p : Items<IVxPatternModel>(patterns.Get()))
      out_ << "  pattern model " << NameOf(p.Get()) << "\n";
    ComPtr<IVxPropertyList> properties;
    ThrowIfFailed(e->Properties(properties.ReleaseAndGetAddressOf()));
    for (auto& p : Items<IVxProperty>(properties.Get())) Property(p.Get());
    ComPtr<IVxPropertyList> associated;
    ThrowIfFailed(e->AssociatedProperties("", associated.ReleaseAndGetAddressOf()));
    for (auto& p : Items<IVxProperty>(associated.Get())) {
      ComPtr<IVxAttribute> attribute;
      ThrowIfFailed(p->Attribute(attribute.ReleaseAndGetAddressOf()));
      out_ << "  associated property " << NameOf(p.Get()) << "\n";
    }
    ComPtr<IVxUserDataList> userData;
    ThrowIfFailed(e->AssociatedUserDatas("", userData.ReleaseAndGetAddressOf()));
    for (auto& u : Items<IVxUserData>(userData.Get())) {
      ComPtr<IVxAttribute> attribute;
      ThrowIfFailed(e->GetUserDataAttribute(NameOf(u.Get()), attribute.ReleaseAndGetAddressOf()));
      out_ << "  user data " << NameOf(u.Get()) << " -> " << NameOf(attribute.Get()) << "\n";
    }
  }

  // Prints a property, the effects set on it and, where it has them, its filters with their own
  // effects and pattern models.
  void Property(IVxProperty* p) {
    LONG kind = 0;
    ComPtr<IVxFlagModel> flag;
    ComPtr<IVxAttribute> attribute;
    ThrowIfFailed(p->Kind(&kind));
    ThrowIfFailed(p->FlagModel(flag.ReleaseAndGetAddressOf()));
    ThrowIfFailed(p->Attribute(attribute.ReleaseAndGetAddressOf()));
    out_ << "  property " << NameOf(p) << " kind " << kind << " flag model " << NameOf(flag.Get())
         << " attribute " << NameOf(attribute.Get()) << "\n";
    ComPtr<IUnknown> object(p);
    // Only a typed property names a single effect code that it drives; for others the line is left
    // out.
    if (auto typed = object.As<IVxTypedProperty>()) {
      LONG code = 0;
      ThrowIfFailed(typed->EffectCode(&code));
      out_ << "    drives effect " << code << "\n";
    }
    Effects("    ", p);
    // Stays null for a property that is neither bounded nor discrete. Items turns that into an
    // empty vector, and no filter lines follow.
    ComPtr<IVxFilterList> filters;
    if (auto bounded = object.As<IVxBoundedProperty>())
      ThrowIfFailed(bounded->Filters(filters.ReleaseAndGetAddressOf()));
    if (auto discrete = object.As<IVxDiscreteProperty>())
      ThrowIfFailed(discrete->Filters(filters.ReleaseAndGetAddressOf()));
    for (auto& f : Items<IVxFilter>(filters.Get())) {
      // The stored position is printed beside the name, so a changed position shows even if the
      // list returns the filters in the same order.
      LONG position = 0;
      ThrowIfFailed(f->Position(&position));
      out_ << "    filter " << position << " " << NameOf(f.Get()) << "\n";
      Effects("      ", f.Get());
      ComPtr<IVxSubSymbolEffectList> subs;
      ThrowIfFailed(f->SubSymbolEffects(subs.ReleaseAndGetAddressOf()));
      SubSymbolEffects("      ", subs.Get());
      ComPtr<IVxPatternModelList> patterns;
      ThrowIfFailed(f->PatternModels(patterns.ReleaseAndGetAddressOf()));
      for (auto& m : Items<IVxPatternModel>(patterns.Get()))
        out_ << "      pattern model " << NameOf(m.Get()) << "\n";
    }
  }

  // Prints a diagram type: the part shared with element types, the names of its associated element
  // types, then the rules and algorithms kept in its diagram class.
  void DiagramType(IVxDiagramType* d) {
    ComPtr<IVxDiagramType> parent;
    ThrowIfFailed(d->Parent(parent.ReleaseAndGetAddressOf()));
    out_ << "diagram type " << NameOf(d) << " parent " << NameOf(parent.Get()) << "\n";
    ObjectType("  ", d);
    ComPtr<IVxElementTypeSet> associated;
    ThrowIfFailed(d->AssociatedElementTypes(associated.ReleaseAndGetAddressOf()));
    for (auto& e : Items<IVxElementType>(associated.Get()))
      out_ << "  associated " << NameOf(e.Get()) << "\n";
    // The stored rules and algorithm settings of its diagram class.
    com::Variant value;
    // A diagram type without a stored diagram class ends the method just below. Output that does
    // not depend on that class has to be written before this point, or it would be lost for such
    // types.
    auto values = ComPtr<IUnknown>(d).As<IVxUserDataValues>();
    if (values->GetValue(UserDataKey("_DiagramClass").Get(), &value) != S_OK || !value.punkVal)
      return;
    auto rules = value.punkVal.As<IVxStoredRuleSource>();
    // The rules are read through a cursor kept by the source. Resetting it makes the dump begin at
    // the first rule, even if someone has read from the same source before.
    ThrowIfFailed(rules->Reset());
    ComPtr<IVxStoredRule> rule;
    // The end of the rules is told by a result other than S_OK, so Next is compared directly. The
    // pointer lets go of the previous rule before it receives the next.
    while (rules->Next(rule.ReleaseAndGetAddressOf()) == S_OK) {
      ComPtr<IClassIdentifier> ruleClass;
      ComPtr<IPropertySet> settings;
      VARIANT_BOOL active = VARIANT_FALSE;
      ThrowIfFailed(rule->RuleClass(ruleClass.ReleaseAndGetAddressOf()));
      ThrowIfFailed(rule->Settings(settings.ReleaseAndGetAddressOf()));
      ThrowIfFailed(rule->IsActive(&active));
      // Wrapping both objects in variants reuses ValueText: the class prints as a "uid" and the
      // settings as name and value pairs.
      out_ << "  stored rule " << ValueText(com::Variant(ruleClass)) << " "
           << ValueText(com::Variant(settings)) << (active ? " active" : "") << "\n";
    }
    ComPtr<IPropertySet> algorithms;
    ThrowIfFailed(
        value.punkVal.As<IVxStoredAlgorithms>()->Algorithms(algorithms.ReleaseAndGetAddressOf()));
    // A diagram class without algorithm settings gives a null set, which is left out.
    if (algorithms) out_ << "  algorithms " << ValueText(com::Variant(algorithms)) << "\n";
  }

  // The effect codes looked up for objects, poles and project highlights. The order here is the
  // order of the lines, so adding, dropping or moving a code can change the text in all three
  // places. It is public because DumpProject reads it as well.
  static constexpr LONG kCodes[] = {-1227, 1000, 1006, 1009, 1011, 1021, 1047, 1048, 1060,
                                    1061,  1062, 1074, 1077, 1078, 1174, 1227, 2056};
  // The user data keys looked up on element and diagram types, printed in this order.
  // "_DiagramClass" is not among them, as DiagramType reads it separately and goes through its
  // contents.
  static constexpr const char* kKeys[] = {"_BuilderCLSID", "_BuilderPropertySet", "_ObjectClassID",
                                          "_ObjectClassDS", "Note"};

 private:
  std::ostringstream& out_;
};

}  // namespace

// Prints the project section by section in a fixed order. Within a section, items follow the order
// in which the project lists them and are not sorted, so two dumps are equal only if those orders
// agree too.
std::string DumpProject(IVxProject* project) {
  std::ostringstream out;
  Dumper d(out);
  out << "parameters\n";
  d.Effects("  ", project);
  out << "highlights\n";
  // Highlight effects have their own pair of calls on the project, so this repeats the loop of
  // Effects instead of calling it. Effects has already printed the project's ordinary ones under
  // "parameters".
  for (LONG code : Dumper::kCodes) {
    VARIANT_BOOL set = VARIANT_FALSE;
    ThrowIfFailed(project->IsHighlightEffectSet(code, &set));
    if (!set) continue;
    com::Variant value;
    ThrowIfFailed(project->GetHighlightEffect(code, &value));
    out << "  effect " << code << " " << ValueText(value) << "\n";
  }
  ComPtr<IVxDataSourceList> sources;
  ThrowIfFailed(project->DataSources(sources.ReleaseAndGetAddressOf()));
  for (auto& s : Items<IVxDataSource>(sources.Get())) {
    VARIANT_BOOL autoOpen = VARIANT_FALSE;
    com::Bstr connection;
    ThrowIfFailed(s->AutoOpen(&autoOpen));
    ThrowIfFailed(s->ConnectionString(&connection));
    out << "data source " << NameOf(s.Get()) << (autoOpen ? " auto" : "") << " '"
        << connection.str() << "'\n";
  }
  ComPtr<IVxFlagModelList> flags;
  ThrowIfFailed(project->FlagModels(flags.ReleaseAndGetAddressOf()));
  for (auto& f : Items<IVxFlagModel>(flags.Get())) {
    out << "flag model " << NameOf(f.Get()) << "\n";
    // The model's own effects, before an element type adds pole effects for it.
    d.Effects("  ", f.Get());
  }
  ComPtr<IVxPatternModelList> patterns;
  ThrowIfFailed(project->PatternModels(patterns.ReleaseAndGetAddressOf()));
  for (auto& p : Items<IVxPatternModel>(patterns.Get())) {
    LONG kind = 0;
    com::Bstr text;
    ThrowIfFailed(p->Kind(&kind));
    ThrowIfFailed(p->Text(&text));
    out << "pattern model " << NameOf(p.Get()) << " kind " << kind << " '" << text.str() << "'\n";
    d.Effects("  ", p.Get());
  }
  ComPtr<IVxUserAttributeSetList> attributeSets;
  ThrowIfFailed(project->UserAttributeSets(attributeSets.ReleaseAndGetAddressOf()));
  for (auto& s : Items<IVxUserAttributeSet>(attributeSets.Get()))
    out << "user attribute set " << NameOf(s.Get()) << "\n";
  ComPtr<IVxUserProcedureSetList> procedureSets;
  ThrowIfFailed(project->UserProcedureSets(procedureSets.ReleaseAndGetAddressOf()));
  for (auto& s : Items<IVxUserProcedureSet>(procedureSets.Get())) {
    com::Bstr library;
    ThrowIfFailed(s->LibraryName(&library));
    out << "user procedure set " << NameOf(s.Get()) << " library '" << library.str() << "'\n";
  }
  for (const char* name : {"Arrow", "Valve"}) {
    ComPtr<IVxLibrarySymbol> symbol;
    ThrowIfFailed(project->GetSymbol(name, symbol.ReleaseAndGetAddressOf()));
    // Symbols are asked for by name, not listed. A name for which the project returns no symbol
    // leaves no line, and symbols with other names do not appear.
    if (!symbol) continue;
    ComPtr<IVxSubSymbolList> subs;
    ThrowIfFailed(symbol->SubSymbols(subs.ReleaseAndGetAddressOf()));
    out << "symbol " << NameOf(symbol.Get()) << " with";
    for (auto& sub : Items<IVxLibrarySymbol>(subs.Get())) out << " " << NameOf(sub.Get());
    out << "\n";
  }
  ComPtr<IVxElementTypeSet> elementTypes;
  ThrowIfFailed(project->ElementTypes(elementTypes.ReleaseAndGetAddressOf()));
  for (auto& e : Items<IVxElementType>(elementTypes.Get())) d.ElementType(e.Get());
  ComPtr<IVxDiagramTypeSet> diagramTypes;
  ThrowIfFailed(project->DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  for (auto& t : Items<IVxDiagramType>(diagramTypes.Get())) d.DiagramType(t.Get());
  auto edit = ComPtr<IUnknown>(project).As<IVxProjectEdit>();
  ComPtr<IVxValueList> diagrams;
  ThrowIfFailed(edit->StoredDiagrams(diagrams.ReleaseAndGetAddressOf()));
  LONG count = 0;
  ThrowIfFailed(diagrams->Count(&count));
  // The stored diagrams are a list of plain values and not of objects, so Items cannot read it.
  // The walk is the same, from 1 up to and including the count.
  for (LONG i = 1; i <= count; ++i) {
    com::Variant name;
    ThrowIfFailed(diagrams->Item(i, &name));
    out << "diagram " << com::ToText(name) << "\n";
  }
  ComPtr<IVxObjectList> behaviors;
  ThrowIfFailed(edit->Behaviors(behaviors.ReleaseAndGetAddressOf()));
  // The list hands out bare IUnknown pointers, so the behavior interface has to be asked for on
  // each item.
  for (auto& item : Items<IUnknown>(behaviors.Get())) {
    auto b = item.As<IVxBehavior>();
    com::Bstr event, objectType;
    LONG metaType = 0;
    ThrowIfFailed(b->EventName(&event));
    ThrowIfFailed(b->MetaType(&metaType));
    ThrowIfFailed(b->ObjectTypeName(&objectType));
    out << "behavior " << event.str() << " " << metaType << " '" << objectType.str() << "'";
    ComPtr<IVxCommand> command;
    ThrowIfFailed(b->Command(command.ReleaseAndGetAddressOf()));
    // The command is optional. Without one the line ends after the object type's name, which
    // differs from a command whose name and parameter are empty, shown as two pairs of quotes.
    if (command) {
      com::Bstr name, parameter;
      ThrowIfFailed(command->Name(&name));
      ThrowIfFailed(command->Parameter(&parameter));
      out << " command '" << name.str() << "' '" << parameter.str() << "'";
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace schematic::testing
