/*
 * Builds a project in memory that covers the model's range, then adds the rules and algorithm
 * settings kept with a stored diagram class. Small factory helpers make lists, identifiers and
 * property sets, and the two public functions wire these into the project through its interfaces.
 * FillSampleProject runs first and leaves saving to its caller; AddSampleStoredRules runs after
 * that save and finds its diagram type by name. A failed call throws through ThrowIfFailed, so a
 * half-built sample never passes for a complete one. RoundTripTest searches the resulting dump for
 * names and values set here, so a change here may need one there.
 */
#include "SampleProject.h"

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/PropertySet.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/BehaviorInterfaces.h"
#include "schematic/BuilderInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/Components.h"
#include "schematic/DatasetInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserDataKey.h"

namespace schematic::testing {
namespace {

using com::ComPtr;
using com::ThrowIfFailed;

// A failed creation throws, so callers use the result without checking it.
template <class I>
ComPtr<I> Create(REFCLSID clsid) {
  ComPtr<I> made;
  ThrowIfFailed(com::CreateObject(clsid, &made));
  return made;
}

ComPtr<IVxFieldNameList> FieldNames(std::initializer_list<const char*> names) {
  auto list = Create<IVxFieldNameList>(kClsidVxFieldNameList);
  for (const char* name : names) {
    auto field = Create<IVxFieldName>(kClsidVxFieldName);
    ThrowIfFailed(field->SetName(name));
    ThrowIfFailed(list->Add(field.Get()));
  }
  return list;
}

// Each pair is a parameter name and whether its value is text; the list keeps the order of the
// pairs.
ComPtr<IVxQueryParameters> QueryParameters(std::initializer_list<std::pair<const char*, bool>> ps) {
  auto list = Create<IVxQueryParameters>(kClsidVxQueryParameters);
  for (auto [name, isText] : ps) {
    auto parameter = Create<IVxQueryParameter>(kClsidVxQueryParameter);
    ThrowIfFailed(parameter->SetName(name));
    ThrowIfFailed(parameter->SetIsText(isText ? VARIANT_TRUE : VARIANT_FALSE));
    ThrowIfFailed(list->Add(parameter.Get()));
  }
  return list;
}

// Gives an identifier object made from its brace text, held in a variant as an IUnknown. The cast
// names the interface whose IUnknown goes in; callers that need the identifier itself ask punkVal
// for IClassIdentifier.
com::Variant Uid(const char* text) {
  ComPtr<com::ClassIdentifier> id;
  ThrowIfFailed(com::MakeObject(&id));
  ThrowIfFailed(id->SetValue(com::Variant(text)));
  return com::Variant(ComPtr<IUnknown>(static_cast<IClassIdentifier*>(id.Get())));
}

// Values are variants, so one set can hold another, as the algorithm settings below do.
ComPtr<IPropertySet> Settings(std::initializer_list<std::pair<const char*, com::Variant>> values) {
  ComPtr<com::PropertySet> set;
  ThrowIfFailed(com::MakeObject(&set));
  for (const auto& [name, value] : values) ThrowIfFailed(set->SetValue(name, value));
  return ComPtr<IPropertySet>(set.Get());
}

template <class I>
ComPtr<I> As(IUnknown* object) {
  return ComPtr<IUnknown>(object).As<I>();
}

}  // namespace

// Objects are made before whatever takes their pointer: data sources and models before element
// types, element types before the diagram type that associates them. References by name, such as a
// function attribute's set, are plain text.
void FillSampleProject(IVxProject* project) {
  auto edit = As<IVxProjectEdit>(project);
  // The integer widths are spelled out because the variant's type is part of the content compared:
  // an int16_t gives type 2, an int32_t type 3, and the dump prints that number.
  ThrowIfFailed(project->SetParameter(1074, com::Variant(int16_t{1})));
  ThrowIfFailed(project->SetParameter(1000, com::Variant(int32_t{255})));
  ThrowIfFailed(project->SetParameter(1011, com::Variant(int16_t{3})));
  ThrowIfFailed(project->SetParameter(1077, com::Variant("Arial")));
  ThrowIfFailed(project->SetHighlightEffect(1006, com::Variant(int32_t{65280})));

  ComPtr<IVxDataSource> main, second;
  ThrowIfFailed(edit->CreateDataSource("Main", main.ReleaseAndGetAddressOf()));
  ThrowIfFailed(main->SetAutoOpen(VARIANT_TRUE));
  ThrowIfFailed(main->SetConnectionString("plant.sqlite"));
  // Second gets neither a connection string nor the auto-open flag, so a data source with those
  // left unset is carried over as well.
  ThrowIfFailed(edit->CreateDataSource("Second", second.ReleaseAndGetAddressOf()));

  ComPtr<IVxFlagModel> valve, pole;
  ThrowIfFailed(edit->CreateFlagModel("Valve", valve.ReleaseAndGetAddressOf()));
  ThrowIfFailed(valve->SetEffect(1000, com::Variant(int32_t{12})));
  ThrowIfFailed(valve->SetEffect(1011, com::Variant(int16_t{2})));
  // Pole gets no effects of its own, unlike Valve; the type that uses it sets one for it below.
  ThrowIfFailed(edit->CreateFlagModel("Pole", pole.ReleaseAndGetAddressOf()));
  ComPtr<IVxPatternModel> symbolModel, textModel;
  ThrowIfFailed(edit->CreatePatternModel("Sym", kVxSymbolPatternModel, "A",
                                         symbolModel.ReleaseAndGetAddressOf()));
  ThrowIfFailed(symbolModel->SetEffect(1021, com::Variant("Arrow")));
  ThrowIfFailed(edit->CreatePatternModel("Txt", kVxTextPatternModel, "Label",
                                         textModel.ReleaseAndGetAddressOf()));
  // A null out argument means the new object is not needed here. The function attribute Fn refers
  // to this set by its name, Attrs.
  ThrowIfFailed(edit->CreateUserAttributeSet("Attrs", nullptr));
  ComPtr<IVxUserProcedureSet> procedures;
  ThrowIfFailed(edit->CreateUserProcedureSet("Procs", procedures.ReleaseAndGetAddressOf()));
  ThrowIfFailed(procedures->SetLibraryName("libprocs.so"));
  ComPtr<IVxLibrarySymbol> arrow;
  ThrowIfFailed(edit->CreateSymbol("Arrow", arrow.ReleaseAndGetAddressOf()));
  // Head is named again by the sub-symbol effects of Pipes and of the filter Open, so renaming it
  // here means renaming it there. The test expects both parts in this order, as "symbol Arrow with
  // Head Tail".
  ThrowIfFailed(arrow->CreateSubSymbol("Head", nullptr));
  ThrowIfFailed(arrow->CreateSubSymbol("Tail", nullptr));

  // Each child takes its parent's pointer, so Pipes and Nodes come before Pipe and Node. Node also
  // has another kind than its parent: kVxNodeOnLink under kVxNode.
  ComPtr<IVxElementType> pipes, pipe, nodes, node;
  ThrowIfFailed(edit->CreateElementType("Pipes", kVxLink, nullptr, VARIANT_TRUE,
                                        pipes.ReleaseAndGetAddressOf()));
  ThrowIfFailed(edit->CreateElementType("Pipe", kVxLink, pipes.Get(), VARIANT_FALSE,
                                        pipe.ReleaseAndGetAddressOf()));
  ThrowIfFailed(edit->CreateElementType("Nodes", kVxNode, nullptr, VARIANT_TRUE,
                                        nodes.ReleaseAndGetAddressOf()));
  ThrowIfFailed(edit->CreateElementType("Node", kVxNodeOnLink, nodes.Get(), VARIANT_FALSE,
                                        node.ReleaseAndGetAddressOf()));

  // The test looks for this one as "effect 1174 vt2:1", so both the width and the value count.
  ThrowIfFailed(pipes->SetEffect(1174, com::Variant(int16_t{1})));
  ThrowIfFailed(pipes->SetEffect(1047, com::Variant(int32_t{1})));
  ThrowIfFailed(pipes->SetEffect(1021, com::Variant("Arrow")));
  // A negative effect number with a floating-point value, beside the positive numbers with
  // integers and text.
  ThrowIfFailed(pipes->SetEffect(-1227, com::Variant(2.5)));
  ThrowIfFailed(pipes->SetSubSymbolEffect("Head", 1000, com::Variant(int32_t{7})));
  ThrowIfFailed(pipes->AddFlagModel(valve.Get(), 0));
  ThrowIfFailed(pipes->AddFlagModel(pole.Get(), 2056));
  // The effect is addressed to the flag model by name, so the text must match the Pole attached
  // just above.
  ThrowIfFailed(
      As<IPoleEffectOwner>(pipes.Get())->SetPoleEffect("Pole", 1000, com::Variant(int32_t{9})));
  ThrowIfFailed(pipes->AddPatternModel(symbolModel.Get()));

  ThrowIfFailed(pipe->SetDataSource(main.Get()));
  ThrowIfFailed(pipe->SetQuery("SELECT * FROM pipes WHERE id = ? AND name = ?"));
  // One parameter for each question mark of the query, in the same order: id is not text, name is.
  ThrowIfFailed(pipe->SetQueryParameters(QueryParameters({{"id", false}, {"name", true}}).Get()));
  ThrowIfFailed(pipe->SetIdentifierFields(FieldNames({"ID", "SUBID"}).Get()));

  // CreateAttribute hands back the common interface; what belongs to one kind alone is set through
  // that kind's own interface.
  ComPtr<IVxAttribute> constant, field, formatted, function, geometry, query, propertySet;
  ThrowIfFailed(
      pipe->CreateAttribute("C", kVxConstantAttribute, constant.ReleaseAndGetAddressOf()));
  ThrowIfFailed(As<IVxConstantAttribute>(constant.Get())->SetValue("5"));
  ThrowIfFailed(pipe->CreateAttribute("F", kVxFieldAttribute, field.ReleaseAndGetAddressOf()));
  ThrowIfFailed(As<IVxFieldAttribute>(field.Get())->SetFieldNames(FieldNames({"A", "B"}).Get()));
  ThrowIfFailed(
      pipe->CreateAttribute("Fmt", kVxFormattedAttribute, formatted.ReleaseAndGetAddressOf()));
  auto format = As<IVxFormattedAttribute>(formatted.Get());
  // Four places need four parameters. The list made next gets Pipe's C and F now, and Pipes' C and
  // Network's Title once those exist; only then is it given to the attribute. The dump shows it as
  // "with Pipe.C Pipe.F Pipes.C Network.Title".
  ThrowIfFailed(format->SetFormat("#1-#2-#3-#4"));
  auto parameters = Create<IVxAttributeList>(kClsidVxAttributeList);
  ThrowIfFailed(parameters->Add(constant.Get()));
  ThrowIfFailed(parameters->Add(field.Get()));
  ThrowIfFailed(
      pipe->CreateAttribute("Fn", kVxFunctionAttribute, function.ReleaseAndGetAddressOf()));
  auto fn = As<IVxFunctionAttribute>(function.Get());
  ThrowIfFailed(fn->SetFunctionName("Len"));
  ThrowIfFailed(fn->SetAttributeSetName("Attrs"));
  // A function attribute takes its parameters as names, where the formatted one takes attribute
  // objects.
  ThrowIfFailed(fn->SetParameters(FieldNames({"X"}).Get()));
  ThrowIfFailed(
      pipe->CreateAttribute("G", kVxGeometryAttribute, geometry.ReleaseAndGetAddressOf()));
  ThrowIfFailed(As<IVxGeometryAttribute>(geometry.Get())->SetFieldName("SHAPE"));
  ThrowIfFailed(As<IVxGeometryAttribute>(geometry.Get())->SetCoordinateType(1));
  ThrowIfFailed(pipe->CreateAttribute("Q", kVxQueryAttribute, query.ReleaseAndGetAddressOf()));
  auto q = As<IVxQueryAttribute>(query.Get());
  // Pipe itself reads from Main, so this attribute's source differs from its type's and has to be
  // kept separately.
  ThrowIfFailed(q->SetDataSource(second.Get()));
  ThrowIfFailed(q->SetFieldName("NAME"));
  ThrowIfFailed(q->SetQuery("SELECT NAME FROM owners WHERE id = ?"));
  ThrowIfFailed(q->SetQueryParameters(QueryParameters({{"p1", true}}).Get()));
  ThrowIfFailed(
      pipe->CreateAttribute("PS", kVxPropertySetAttribute, propertySet.ReleaseAndGetAddressOf()));
  ThrowIfFailed(As<IVxPropertySetAttribute>(propertySet.Get())->SetTypeText("Domain"));
  ThrowIfFailed(As<IVxPropertySetAttribute>(propertySet.Get())->SetFieldName("USE_CODE"));

  ComPtr<IVxProperty> status, diameter, label, color;
  ThrowIfFailed(
      pipes->CreateProperty("Status", kVxDiscreteProperty, 1, 0, status.ReleaseAndGetAddressOf()));
  ThrowIfFailed(pipes->CreateProperty("Diameter", kVxBoundedProperty, 2, 0,
                                      diameter.ReleaseAndGetAddressOf()));
  ThrowIfFailed(
      pipes->CreateProperty("Label", kVxTextualProperty, 3, 0, label.ReleaseAndGetAddressOf()));
  // Color passes 1000 as its fourth argument where the other properties pass 0, and it carries an
  // effect of its own.
  ThrowIfFailed(
      pipes->CreateProperty("Color", kVxDirectProperty, 1, 1000, color.ReleaseAndGetAddressOf()));
  ThrowIfFailed(color->SetEffect(1047, com::Variant(int32_t{4})));
  ThrowIfFailed(diameter->SetFlagModel(valve.Get()));
  ComPtr<IVxDiscreteFilter> open;
  auto discrete = As<IVxDiscreteProperty>(status.Get());
  ThrowIfFailed(discrete->CreateDiscreteFilter(1, "Open", com::Variant(int32_t{1}),
                                               open.ReleaseAndGetAddressOf()));
  // The value is an integer 0, which must stay distinct from an empty variant. Nothing is attached
  // to this filter, so its pointer is not asked for, while Open goes on to get a pattern model and
  // a sub-symbol effect.
  ThrowIfFailed(discrete->CreateDiscreteFilter(2, "Closed", com::Variant(int32_t{0}), nullptr));
  ThrowIfFailed(open->AddPatternModel(symbolModel.Get()));
  ThrowIfFailed(open->SetSubSymbolEffect("Head", 1011, com::Variant(int16_t{2})));
  ThrowIfFailed(
      As<IVxBoundedProperty>(diameter.Get())
          ->CreateBoundedFilter(1, "Small", com::Variant(0.0), com::Variant(10.0), nullptr));
  // The property is declared on the parent Pipes, and the child Pipe ties it to its attribute
  // named C.
  ThrowIfFailed(pipe->AssociateProperty(status.Get(), "C"));
  ThrowIfFailed(pipe->AssociateUserData(UserDataKey("UD1").Get(), "F"));

  auto values = As<IVxUserDataValues>(pipe.Get());
  ThrowIfFailed(values->SetValue(UserDataKey("_ObjectClassID").Get(), com::Variant(int32_t{7})));
  // The value is the data source object, not its name. The dump shows "vt13:datasource Main", so
  // reading back must yield an object again.
  ThrowIfFailed(values->SetValue(UserDataKey("_ObjectClassDS").Get(), com::Variant(main)));
  ThrowIfFailed(values->SetValue(
      UserDataKey("_BuilderPropertySet").Get(),
      com::Variant(Settings({{"a", com::Variant(int16_t{1})}, {"b", com::Variant("x")}}))));

  ComPtr<IVxDiagramType> network, subnet;
  ThrowIfFailed(edit->CreateDiagramType("Network", nullptr, network.ReleaseAndGetAddressOf()));
  ThrowIfFailed(edit->CreateDiagramType("SubNet", network.Get(), subnet.ReleaseAndGetAddressOf()));
  ThrowIfFailed(network->Associate(pipe.Get()));
  ThrowIfFailed(network->Associate(node.Get()));
  ComPtr<IVxAttribute> title, groupConstant;
  ThrowIfFailed(
      network->CreateAttribute("Title", kVxConstantAttribute, title.ReleaseAndGetAddressOf()));
  // Parameters of other types, one named as an attribute of the formatted one's own type.
  ThrowIfFailed(
      pipes->CreateAttribute("C", kVxConstantAttribute, groupConstant.ReleaseAndGetAddressOf()));
  // The list now holds two attributes named C, one of Pipe and one of Pipes, so a bare name cannot
  // tell them apart: the owning type has to be kept too.
  ThrowIfFailed(parameters->Add(groupConstant.Get()));
  ThrowIfFailed(parameters->Add(title.Get()));
  ThrowIfFailed(format->SetParameters(parameters.Get()));
  ThrowIfFailed(As<IVxUserDataValues>(network.Get())
                    ->SetValue(UserDataKey("_BuilderCLSID").Get(),
                               Uid("{8ED485A9-8E59-4F29-AE6C-8F4116B4534A}")));
  ThrowIfFailed(edit->CreateDiagram("North", network.Get()));
  ComPtr<IVxBehavior> onLoad;
  ThrowIfFailed(edit->CreateBehavior("VXGOnLoadDiagram", 1, "", onLoad.ReleaseAndGetAddressOf()));
  ComPtr<IVxCommand> container;
  ThrowIfFailed(com::CreateObject(kClsidVxCommand, &container));
  ThrowIfFailed(container->SetName("CommandContainer"));
  // The test expects this text unchanged, including the separators and the empty item between the
  // two commas.
  ThrowIfFailed(
      container->SetParameter("CommandSymmetry#ovraVxNoSymmetry&&commandUser#my.dll#Go[a,,b]"));
  ThrowIfFailed(onLoad->SetCommand(container.Get()));
  // A behavior without a command, beside the one above that has one.
  ThrowIfFailed(edit->CreateBehavior("OnClick", 0, "Pipe", nullptr));
}

// Nothing here calls Save: rules and algorithms are written at once through the stored diagram
// class. The test closes the project straight afterwards and still expects them on reopening.
void AddSampleStoredRules(IVxProject* project) {
  ComPtr<IVxDiagramType> network;
  ThrowIfFailed(project->GetDiagramType("Network", network.ReleaseAndGetAddressOf()));
  com::Variant value;
  ThrowIfFailed(
      As<IVxUserDataValues>(network.Get())->GetValue(UserDataKey("_DiagramClass").Get(), &value));
  // The same object serves three uses: it hosts the rules, is what the rule type below is applied
  // to, and takes the algorithm settings.
  auto host = value.punkVal.As<IVxStoredRuleHost>();
  ComPtr<IVxStoredRule> first, second;
  ThrowIfFailed(host->CreateStoredRule(first.ReleaseAndGetAddressOf()));
  // The identifier lives in a temporary that lasts until the end of the full statement, so the raw
  // pointer is valid during the call.
  ThrowIfFailed(first->SetRuleClass(
      Uid("{1B9FA801-24FF-42D7-9F9E-44E9E4648EA9}").punkVal.As<IClassIdentifier>().Get()));
  ThrowIfFailed(first->SetSettings(Settings({{"depth", com::Variant(int32_t{3})}}).Get()));
  ThrowIfFailed(first->SetIsActive(VARIANT_FALSE));
  // This rule gets a class only; its settings and active flag are left as created, in contrast to
  // the first.
  ThrowIfFailed(host->CreateStoredRule(second.ReleaseAndGetAddressOf()));
  ThrowIfFailed(second->SetRuleClass(
      Uid("{54F59A65-E433-40D5-9AED-EEB956F915E3}").punkVal.As<IClassIdentifier>().Get()));
  // A rule type bound to the stored diagram class keeps its settings there.
  ComPtr<IVxBuilderRule> rule;
  ThrowIfFailed(com::CreateObject(kClsidNodeReductionRule, &rule));
  ThrowIfFailed(rule->ApplyPropertySet(value.punkVal.Get(),
                                       Settings({{"ElementType", com::Variant("Valve")}}).Get()));
  ComPtr<IVxStoredRule> third;
  ThrowIfFailed(host->CreateStoredRule(third.ReleaseAndGetAddressOf()));
  ThrowIfFailed(third->SetRuleClass(
      Uid("{5D2B8E63-0C47-4F3A-B9D2-7A1E6C3F8B90}").punkVal.As<IClassIdentifier>().Get()));
  ComPtr<IPropertySet> ruleSettings;
  // The stored settings are those the rule object gives back, not the set passed in, so its own
  // handling is covered too. The test expects "ElementType=vt8:Valve" among them.
  ThrowIfFailed(rule->PropertySet(ruleSettings.ReleaseAndGetAddressOf()));
  ThrowIfFailed(third->SetSettings(ruleSettings.Get()));
  const char* algorithm = "{A1B2C3D4-0000-4000-8000-000000000001}";
  // The identifier text appears twice, as the key of a nested set and as the value of entry "1",
  // so both must stay equal. Enabled is -1, the value of VARIANT_TRUE, but held as a 16-bit
  // integer.
  ThrowIfFailed(value.punkVal.As<IVxStoredAlgorithms>()->SetAlgorithms(
      Settings({{algorithm, com::Variant(Settings({{"Enabled", com::Variant(int16_t{-1})}}))},
                {"1", com::Variant(algorithm)}})
          .Get()));
}

}  // namespace schematic::testing
