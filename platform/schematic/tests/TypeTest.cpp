// Diagram and element types with their attributes, properties, filters and models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/Errors.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"
#include "schematic/UserDataKey.h"

namespace {

using com::ComPtr;

// A data source of a kind the caller made: only its name matters here.
class CallerDataSource : public com::ComObject<IVxDataSource> {
 public:
  explicit CallerDataSource(std::string name) : name_(std::move(name)) {}
  HRESULT KindName(com::Bstr* kindName) override { return Put(kindName, "Caller"); }
  HRESULT Name(com::Bstr* name) override { return Put(name, name_); }
  HRESULT SetName(const com::Bstr& name) override {
    name_ = name.str();
    return S_OK;
  }
  HRESULT AutoOpen(VARIANT_BOOL* autoOpen) override {
    *autoOpen = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT SetAutoOpen(VARIANT_BOOL) override { return S_OK; }
  HRESULT ParameterSupport(LONG*) override { return E_NOTIMPL; }
  HRESULT Connection(IUnknown** connection) override {
    *connection = nullptr;
    return S_FALSE;
  }
  HRESULT SetConnection(IUnknown*) override { return E_NOTIMPL; }
  HRESULT ConnectionString(com::Bstr* text) override { return Put(text, ""); }
  HRESULT SetConnectionString(const com::Bstr&) override { return S_OK; }
  HRESULT Open() override { return E_NOTIMPL; }
  HRESULT PrepareQuery(const com::Bstr&, IVxQueryCursor**) override { return E_NOTIMPL; }

 private:
  static HRESULT Put(com::Bstr* out, const std::string& text) {
    *out = text;
    return S_OK;
  }
  std::string name_;
};

class Types : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project_));
    edit_ = project_.As<IVxProjectEdit>();
    ASSERT_EQ(S_OK, edit_->NewProject());
    ASSERT_EQ(S_OK, edit_->CreateElementType("Pipes", kVxLink, nullptr, VARIANT_TRUE,
                                             pipes_.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, edit_->CreateElementType("Pipe", kVxLink, pipes_.Get(), VARIANT_FALSE,
                                             pipe_.ReleaseAndGetAddressOf()));
  }
  void TearDown() override { project_->Close(); }

  template <class I, class List>
  static std::vector<std::string> Names(List* list) {
    std::vector<std::string> names;
    LONG count = 0;
    EXPECT_EQ(S_OK, list->Count(&count));
    for (LONG i = 1; i <= count; ++i) {
      ComPtr<I> item;
      EXPECT_EQ(S_OK, list->Item(i, item.ReleaseAndGetAddressOf()));
      com::Bstr name;
      EXPECT_EQ(S_OK, item->Name(&name));
      names.push_back(name.str());
    }
    return names;
  }

  ComPtr<IVxProject> project_;
  ComPtr<IVxProjectEdit> edit_;
  ComPtr<IVxElementType> pipes_, pipe_;
};

TEST_F(Types, an_attribute_answers_only_its_own_kinds_interface) {
  struct Kind {
    LONG code;
    IID iid;
  };
  const std::vector<Kind> kinds = {
      {kVxConstantAttribute, IVxConstantAttribute::kIid},
      {kVxFieldAttribute, IVxFieldAttribute::kIid},
      {kVxFormattedAttribute, IVxFormattedAttribute::kIid},
      {kVxFunctionAttribute, IVxFunctionAttribute::kIid},
      {kVxGeometryAttribute, IVxGeometryAttribute::kIid},
      {kVxQueryAttribute, IVxQueryAttribute::kIid},
      {kVxPropertySetAttribute, IVxPropertySetAttribute::kIid},
  };
  for (const Kind& kind : kinds) {
    ComPtr<IVxAttribute> attribute;
    std::string name = "A" + std::to_string(kind.code);
    ASSERT_EQ(S_OK, pipe_->CreateAttribute(name, kind.code, attribute.ReleaseAndGetAddressOf()));
    LONG code = -1;
    ASSERT_EQ(S_OK, attribute->Kind(&code));
    EXPECT_EQ(kind.code, code);
    for (const Kind& other : kinds) {
      ComPtr<IUnknown> view;
      HRESULT hr = attribute->QueryInterface(other.iid, view.ReleaseAndGetVoidAddress());
      if (other.code == kind.code)
        EXPECT_EQ(S_OK, hr) << name;
      else
        EXPECT_EQ(E_NOINTERFACE, hr) << name << " as kind " << other.code;
    }
  }
  EXPECT_EQ(schematic::kVxBadKind, pipe_->CreateAttribute("Bad", 6, nullptr));
}

TEST_F(Types, attribute_names_are_unique_per_type_and_found_on_the_type_only) {
  ASSERT_EQ(S_OK, pipes_->CreateAttribute("Label", kVxConstantAttribute, nullptr));
  ComPtr<IVxAttribute> own;
  ASSERT_EQ(S_OK,
            pipe_->CreateAttribute("Own", kVxConstantAttribute, own.ReleaseAndGetAddressOf()));
  EXPECT_EQ(schematic::kVxNameRefused, pipe_->CreateAttribute("OWN", kVxFieldAttribute, nullptr));
  ASSERT_EQ(S_OK, pipe_->CreateAttribute("Other", kVxFieldAttribute, nullptr));
  ComPtr<IVxAttribute> other;
  ASSERT_EQ(S_OK, pipe_->FindAttribute("other", other.ReleaseAndGetAddressOf()));
  EXPECT_EQ(schematic::kVxNameRefused, other->SetName("own"));

  ComPtr<IVxAttribute> inherited;
  EXPECT_EQ(S_FALSE, pipe_->FindAttribute("Label", inherited.ReleaseAndGetAddressOf()));
  EXPECT_FALSE(inherited);

  ComPtr<IVxObjectType> owner;
  ASSERT_EQ(S_OK, own->Owner(owner.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(com::IsSameObject(owner.Get(), pipe_.Get()));
  ASSERT_EQ(S_OK, own->Delete());
  ComPtr<IVxAttributeList> attributes;
  ASSERT_EQ(S_OK, pipe_->Attributes(attributes.ReleaseAndGetAddressOf()));
  EXPECT_EQ(std::vector<std::string>{"Other"}, Names<IVxAttribute>(attributes.Get()));
  EXPECT_EQ(schematic::kVxNotOwned, own->Delete());
}

TEST_F(Types, puts_keep_the_very_object_given) {
  ComPtr<IVxFieldNameList> fields;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxFieldNameList, &fields));
  ComPtr<IVxQueryParameters> parameters;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxQueryParameters, &parameters));
  ComPtr<IVxDataSource> source;
  ASSERT_EQ(S_OK, edit_->CreateDataSource("Main", source.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, pipe_->SetIdentifierFields(fields.Get()));
  ASSERT_EQ(S_OK, pipe_->SetQueryParameters(parameters.Get()));
  ASSERT_EQ(S_OK, pipe_->SetDataSource(source.Get()));

  ComPtr<IVxFieldNameList> readFields;
  ComPtr<IVxQueryParameters> readParameters;
  ComPtr<IVxDataSource> readSource;
  ASSERT_EQ(S_OK, pipe_->IdentifierFields(readFields.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, pipe_->QueryParameters(readParameters.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, pipe_->DataSource(readSource.ReleaseAndGetAddressOf()));
  EXPECT_EQ(fields.Get(), readFields.Get());
  EXPECT_EQ(parameters.Get(), readParameters.Get());
  EXPECT_EQ(source.Get(), readSource.Get());
  // A list shared by two types: adding through one shows in the other.
  ComPtr<IVxElementType> node;
  ASSERT_EQ(S_OK, edit_->CreateElementType("Node", kVxNode, nullptr, VARIANT_FALSE,
                                           node.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, node->SetIdentifierFields(fields.Get()));
  ComPtr<IVxFieldName> field;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxFieldName, &field));
  ASSERT_EQ(S_OK, fields->Add(field.Get()));
  LONG count = 0;
  ASSERT_EQ(S_OK, readFields->Count(&count));
  EXPECT_EQ(1, count);
}

TEST_F(Types, effects_keep_type_and_integer_width_and_removing_an_unset_one_is_harmless) {
  ASSERT_EQ(S_OK, pipes_->SetEffect(1174, com::Variant(int16_t{1})));
  ASSERT_EQ(S_OK, pipes_->SetEffect(1047, com::Variant(int32_t{1})));
  ASSERT_EQ(S_OK, pipes_->SetEffect(-1227, com::Variant("neg")));
  com::Variant value;
  ASSERT_EQ(S_OK, pipes_->GetEffect(1174, &value));
  EXPECT_EQ(VT_I2, value.vt);
  ASSERT_EQ(S_OK, pipes_->GetEffect(1047, &value));
  EXPECT_EQ(VT_I4, value.vt);
  VARIANT_BOOL set = VARIANT_TRUE;
  ASSERT_EQ(S_OK, pipes_->IsEffectSet(1227, &set));
  EXPECT_EQ(VARIANT_FALSE, set);
  EXPECT_EQ(S_OK, pipes_->RemoveEffect(1227));
  ASSERT_EQ(S_OK, pipes_->RemoveEffect(1174));
  ASSERT_EQ(S_OK, pipes_->IsEffectSet(1174, &set));
  EXPECT_EQ(VARIANT_FALSE, set);

  // Sub-symbol and pole effects by (name, code), names ignoring case.
  auto subSymbols = pipes_.As<ISubSymbolEffectOwner>();
  ASSERT_EQ(S_OK, subSymbols->SetSubSymbolEffect("Head", 1011, com::Variant(int16_t{2})));
  ASSERT_EQ(S_OK, subSymbols->IsSubSymbolEffectSet("HEAD", 1011, &set));
  EXPECT_EQ(VARIANT_TRUE, set);
  ASSERT_EQ(S_OK, subSymbols->RemoveSubSymbolEffect("head", 1011));
  ASSERT_EQ(S_OK, subSymbols->IsSubSymbolEffectSet("Head", 1011, &set));
  EXPECT_EQ(VARIANT_FALSE, set);
  auto poles = pipes_.As<IPoleEffectOwner>();
  ASSERT_EQ(S_OK, poles->SetPoleEffect("Pole", 1000, com::Variant(int32_t{9})));
  ASSERT_EQ(S_OK, poles->GetPoleEffect("POLE", 1000, &value));
  EXPECT_EQ(9, value.lVal);
}

TEST_F(Types, filters_keep_positions_one_to_n_after_a_removal) {
  ComPtr<IVxProperty> property;
  ASSERT_EQ(S_OK, pipes_->CreateProperty("Status", kVxDiscreteProperty, 1, 0,
                                         property.ReleaseAndGetAddressOf()));
  auto discrete = property.As<IVxDiscreteProperty>();
  ASSERT_TRUE(discrete);
  EXPECT_FALSE(property.As<IVxBoundedProperty>());
  EXPECT_FALSE(property.As<IVxTypedProperty>());
  for (const char* name : {"A", "B", "C"}) {
    LONG count = 0;
    ComPtr<IVxFilterList> filters;
    ASSERT_EQ(S_OK, discrete->Filters(filters.ReleaseAndGetAddressOf()));
    ASSERT_EQ(S_OK, filters->Count(&count));
    ASSERT_EQ(S_OK, discrete->CreateDiscreteFilter(count + 1, name, com::Variant(name), nullptr));
  }
  EXPECT_EQ(schematic::kVxNameRefused,
            discrete->CreateDiscreteFilter(1, "b", com::Variant(1), nullptr));
  EXPECT_EQ(E_INVALIDARG, discrete->CreateDiscreteFilter(9, "Z", com::Variant(1), nullptr));
  ASSERT_EQ(S_OK, discrete->RemoveFilter(2));
  ComPtr<IVxFilterList> filters;
  ASSERT_EQ(S_OK, discrete->Filters(filters.ReleaseAndGetAddressOf()));
  EXPECT_EQ((std::vector<std::string>{"A", "C"}), Names<IVxFilter>(filters.Get()));
  for (LONG i = 1; i <= 2; ++i) {
    ComPtr<IVxFilter> filter;
    ASSERT_EQ(S_OK, filters->Item(i, filter.ReleaseAndGetAddressOf()));
    LONG position = 0;
    ASSERT_EQ(S_OK, filter->Position(&position));
    EXPECT_EQ(i, position);
    EXPECT_TRUE(filter.As<IVxDiscreteFilter>());
    EXPECT_FALSE(filter.As<IVxBoundedFilter>());
  }
  // The filter's "Property" by name gives back the property.
  ComPtr<IVxFilter> first;
  ASSERT_EQ(S_OK, filters->Item(1, first.ReleaseAndGetAddressOf()));
  ComPtr<IVxProperty> owner;
  ASSERT_EQ(S_OK, first.As<IPropertyMember>()->Property(owner.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(com::IsSameObject(owner.Get(), property.Get()));
}

TEST_F(Types, bounded_filters_hold_their_bounds_and_direct_properties_their_effect) {
  ComPtr<IVxProperty> diameter, color;
  ASSERT_EQ(S_OK, pipes_->CreateProperty("Diameter", kVxBoundedProperty, 2, 0,
                                         diameter.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, pipes_->CreateProperty("Color", kVxDirectProperty, 1, 1000,
                                         color.ReleaseAndGetAddressOf()));
  EXPECT_EQ(schematic::kVxNameRefused,
            pipes_->CreateProperty("COLOR", kVxTextualProperty, 3, 0, nullptr));
  EXPECT_EQ(schematic::kVxBadKind, pipes_->CreateProperty("X", 2062, 3, 0, nullptr));
  ComPtr<IVxBoundedFilter> small;
  ASSERT_EQ(S_OK,
            diameter.As<IVxBoundedProperty>()->CreateBoundedFilter(
                1, "Small", com::Variant(0.0), com::Variant(10.0), small.ReleaseAndGetAddressOf()));
  // Bounded names clash only exactly; the filter itself never counts.
  auto bounded = diameter.As<IVxBoundedProperty>();
  EXPECT_EQ(schematic::kVxNameRefused, bounded->CreateBoundedFilter(2, "Small", com::Variant(20.0),
                                                                    com::Variant(30.0), nullptr));
  ComPtr<IVxBoundedFilter> lower;
  ASSERT_EQ(S_OK, bounded->CreateBoundedFilter(2, "small", com::Variant(20.0), com::Variant(30.0),
                                               lower.ReleaseAndGetAddressOf()));
  EXPECT_EQ(schematic::kVxNameRefused, lower->SetName("Small"));
  EXPECT_EQ(S_OK, lower->SetName("SMALL"));
  EXPECT_EQ(S_OK, small->SetName("Small"));
  com::Variant upper;
  ASSERT_EQ(S_OK, small->GetEffect(1062, &upper));
  EXPECT_EQ(10.0, upper.dblVal);
  LONG code = 0;
  ASSERT_EQ(S_OK, color.As<IVxTypedProperty>()->EffectCode(&code));
  EXPECT_EQ(1000, code);
  com::Variant valueType;
  ASSERT_EQ(S_OK, color->GetEffect(1048, &valueType));
  EXPECT_EQ(1, valueType.lVal);
  ComPtr<IVxElementType> owner;
  ASSERT_EQ(S_OK, color.As<IElementTypeMember>()->ElementType(owner.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(com::IsSameObject(owner.Get(), pipes_.Get()));
}

TEST_F(Types, a_deleted_flag_model_leaves_element_types_and_properties) {
  ComPtr<IVxFlagModel> valve;
  ASSERT_EQ(S_OK, edit_->CreateFlagModel("Valve", valve.ReleaseAndGetAddressOf()));
  ComPtr<IVxProperty> property;
  ASSERT_EQ(S_OK, pipes_->CreateProperty("Status", kVxTextualProperty, 3, 0,
                                         property.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, pipes_->AddFlagModel(valve.Get(), 2056));
  ASSERT_EQ(S_OK, property->SetFlagModel(valve.Get()));
  ComPtr<IVxFlagModel> found;
  ASSERT_EQ(S_OK, pipes_->GetFlagModel("VALVE", found.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, valve->Delete());
  EXPECT_EQ(S_FALSE, pipes_->GetFlagModel("Valve", found.ReleaseAndGetAddressOf()));
  EXPECT_EQ(S_FALSE, property->FlagModel(found.ReleaseAndGetAddressOf()));
  EXPECT_EQ(S_FALSE, project_->GetFlagModel("Valve", found.ReleaseAndGetAddressOf()));
  // A model of another project is refused.
  ComPtr<IVxProject> other;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &other));
  ComPtr<IVxFlagModel> foreign;
  ASSERT_EQ(S_OK, other.As<IVxProjectEdit>()->CreateFlagModel("Foreign",
                                                              foreign.ReleaseAndGetAddressOf()));
  EXPECT_EQ(schematic::kVxNotOwned, pipes_->AddFlagModel(foreign.Get(), 0));
}

TEST_F(Types, an_element_type_finds_its_own_pattern_models_by_name) {
  ComPtr<IVxPatternModel> arrow, other;
  ASSERT_EQ(S_OK, edit_->CreatePatternModel("Arrow", kVxSymbolPatternModel, "Arrow",
                                            arrow.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, edit_->CreatePatternModel("Other", kVxTextPatternModel, "x",
                                            other.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, pipes_->AddPatternModel(arrow.Get()));
  ComPtr<IVxPatternModel> found;
  ASSERT_EQ(S_OK, pipes_->GetPatternModel("ARROW", found.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(com::IsSameObject(found.Get(), arrow.Get()));
  // The project's models that the type does not use are not its own.
  EXPECT_EQ(S_FALSE, pipes_->GetPatternModel("Other", found.ReleaseAndGetAddressOf()));
  EXPECT_FALSE(found);
}

TEST_F(Types, groups_parents_and_associations_answer_from_both_sides) {
  ComPtr<IVxElementType> small;
  ASSERT_EQ(S_OK, edit_->CreateElementType("SmallPipe", kVxLink, pipe_.Get(), VARIANT_FALSE,
                                           small.ReleaseAndGetAddressOf()));
  // The group is the nearest group at or above the type.
  for (IVxElementType* type : {pipes_.Get(), pipe_.Get(), small.Get()}) {
    ComPtr<IVxElementType> group;
    ASSERT_EQ(S_OK, type->Group(group.ReleaseAndGetAddressOf()));
    EXPECT_TRUE(com::IsSameObject(group.Get(), pipes_.Get()));
  }
  EXPECT_EQ(E_INVALIDARG, pipes_->SetParent(small.Get()));

  ComPtr<IVxDiagramType> network, overview;
  ASSERT_EQ(S_OK, edit_->CreateDiagramType("Network", nullptr, network.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, edit_->CreateDiagramType("Overview", nullptr, overview.ReleaseAndGetAddressOf()));
  for (IVxDiagramType* d : {network.Get(), overview.Get()})
    ASSERT_EQ(S_OK, d->Associate(pipe_.Get()));
  ASSERT_EQ(S_OK, network->Associate(small.Get()));
  ComPtr<IVxDiagramTypeSet> diagramTypes;
  ASSERT_EQ(S_OK, pipe_->DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  EXPECT_EQ((std::vector<std::string>{"Network", "Overview"}),
            Names<IVxDiagramType>(diagramTypes.Get()));
  ASSERT_EQ(S_OK, overview->Dissociate(pipe_.Get()));
  ASSERT_EQ(S_OK, pipe_->DiagramTypes(diagramTypes.ReleaseAndGetAddressOf()));
  EXPECT_EQ(std::vector<std::string>{"Network"}, Names<IVxDiagramType>(diagramTypes.Get()));
  ComPtr<IVxElementTypeSet> associated;
  ASSERT_EQ(S_OK, network->AssociatedElementTypes(associated.ReleaseAndGetAddressOf()));
  EXPECT_EQ((std::vector<std::string>{"Pipe", "SmallPipe"}),
            Names<IVxElementType>(associated.Get()));
}

TEST_F(Types, delete_takes_the_children_only_when_recursive) {
  ComPtr<IVxElementType> small;
  ASSERT_EQ(S_OK, edit_->CreateElementType("SmallPipe", kVxLink, pipe_.Get(), VARIANT_FALSE,
                                           small.ReleaseAndGetAddressOf()));
  ComPtr<IVxDiagramType> network;
  ASSERT_EQ(S_OK, edit_->CreateDiagramType("Network", nullptr, network.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, network->Associate(pipe_.Get()));
  ComPtr<IVxProperty> status;
  ASSERT_EQ(S_OK, pipe_->CreateProperty("Status", kVxDiscreteProperty, 1, 0,
                                        status.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, small->CreateAttribute("C", kVxConstantAttribute, nullptr));
  ASSERT_EQ(S_OK, small->AssociateProperty(status.Get(), "C"));

  ComPtr<IVxList> descendants;
  ASSERT_EQ(S_OK, pipes_->DescendantTypes(descendants.ReleaseAndGetAddressOf()));
  EXPECT_EQ((std::vector<std::string>{"Pipe", "SmallPipe"}),
            Names<IVxElementType>(descendants.As<IVxElementTypeSet>().Get()));

  // Not recursive: the child moves up to the deleted type's parent.
  ASSERT_EQ(S_OK, pipe_->Delete(VARIANT_FALSE));
  ComPtr<IVxElementType> parent;
  ASSERT_EQ(S_OK, small->Parent(parent.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(com::IsSameObject(parent.Get(), pipes_.Get()));
  VARIANT_BOOL associated = VARIANT_TRUE;
  ASSERT_EQ(S_OK, network->IsAssociated(pipe_.Get(), &associated));
  EXPECT_EQ(VARIANT_FALSE, associated);
  // Its properties went with it.
  ComPtr<IVxPropertyList> properties;
  ASSERT_EQ(S_OK, small->AssociatedProperties("", properties.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(Names<IVxProperty>(properties.Get()).empty());
  ComPtr<IVxElementType> owner;
  EXPECT_EQ(S_FALSE, status->ElementType(owner.ReleaseAndGetAddressOf()));

  ASSERT_EQ(S_OK, pipes_->Delete(VARIANT_TRUE));
  ComPtr<IVxElementTypeSet> all;
  ASSERT_EQ(S_OK, project_->ElementTypes(all.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(Names<IVxElementType>(all.Get()).empty());
  com::Bstr name;
  EXPECT_EQ(S_OK, small->Name(&name));  // still readable by whoever holds it
  EXPECT_EQ(schematic::kVxNotOwned, small->Delete(VARIANT_FALSE));
}

TEST_F(Types, named_values_keep_objects_of_the_caller_while_the_project_lives) {
  auto values = pipe_.As<IVxUserDataValues>();
  ComPtr<IVxValueList> mine;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxValueList, &mine));
  ASSERT_EQ(S_OK, values->SetValue(schematic::UserDataKey("_Rules").Get(), com::Variant(mine)));
  ASSERT_EQ(S_OK, values->SetValue(schematic::UserDataKey("_ObjectClassID").Get(),
                                   com::Variant(int32_t{7})));
  com::Variant read;
  ASSERT_EQ(S_OK, values->GetValue(schematic::UserDataKey("_RULES").Get(), &read));
  EXPECT_EQ(mine.Get(), read.punkVal.As<IVxValueList>().Get());
  read.Clear();
  ASSERT_EQ(S_OK, values->RemoveValue(schematic::UserDataKey("_ObjectClassID").Get()));
  EXPECT_EQ(S_FALSE, values->GetValue(schematic::UserDataKey("_ObjectClassID").Get(), &read));
  EXPECT_TRUE(read.IsEmpty());

  // Closing lets the caller's object go: ours is then the only reference.
  ASSERT_EQ(S_OK, project_->Close());
  IVxValueList* raw = mine.Get();
  raw->AddRef();
  EXPECT_EQ(1u, raw->Release());
}

TEST_F(Types, associations_of_properties_and_user_data_name_attributes) {
  ComPtr<IVxProperty> status;
  ASSERT_EQ(S_OK, pipes_->CreateProperty("Status", kVxDiscreteProperty, 1, 0,
                                         status.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, pipe_->CreateAttribute("C", kVxConstantAttribute, nullptr));
  ASSERT_EQ(S_OK, pipe_->AssociateProperty(status.Get(), "C"));
  ComPtr<IVxPropertyList> associated;
  ASSERT_EQ(S_OK, pipe_->AssociatedProperties("c", associated.ReleaseAndGetAddressOf()));
  EXPECT_EQ(std::vector<std::string>{"Status"}, Names<IVxProperty>(associated.Get()));
  ComPtr<IVxAttribute> mapped;
  ASSERT_EQ(S_OK, pipe_->GetPropertyAttribute("STATUS", mapped.ReleaseAndGetAddressOf()));
  ASSERT_TRUE(mapped);
  ASSERT_EQ(S_OK, pipe_->AssociatedProperties("Other", associated.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(Names<IVxProperty>(associated.Get()).empty());
  ASSERT_EQ(S_OK, pipe_->DissociateProperty(status.Get()));
  ASSERT_EQ(S_OK, pipe_->AssociatedProperties("", associated.ReleaseAndGetAddressOf()));
  EXPECT_TRUE(Names<IVxProperty>(associated.Get()).empty());

  ASSERT_EQ(S_OK, pipe_->AssociateUserData(schematic::UserDataKey("UD").Get(), "C"));
  ComPtr<IVxAttribute> attribute;
  ASSERT_EQ(S_OK, pipe_->GetUserDataAttribute("ud", attribute.ReleaseAndGetAddressOf()));
  com::Bstr name;
  ASSERT_EQ(S_OK, attribute->Name(&name));
  EXPECT_EQ("C", name.str());
}

TEST_F(Types, a_replaced_data_source_takes_the_old_ones_place_and_its_uses) {
  ComPtr<IVxDataSource> main, second;
  ASSERT_EQ(S_OK, edit_->CreateDataSource("Main", main.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, edit_->CreateDataSource("Second", second.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, pipe_->SetDataSource(main.Get()));
  ComPtr<IVxAttribute> query;
  ASSERT_EQ(S_OK, pipe_->CreateAttribute("Q", kVxQueryAttribute, query.ReleaseAndGetAddressOf()));
  ASSERT_EQ(S_OK, query.As<IVxQueryAttribute>()->SetDataSource(main.Get()));
  auto values = pipe_.As<IVxUserDataValues>();
  auto classSource = schematic::UserDataKey("_ObjectClassDS");
  ASSERT_EQ(S_OK, values->SetValue(classSource.Get(), com::Variant(main)));

  ComPtr<CallerDataSource> edited;
  ASSERT_EQ(S_OK, com::MakeObject(&edited, "Renamed"));
  IVxDataSource* replacement = edited.Get();
  ASSERT_EQ(S_OK, edit_->ReplaceDataSource(main.Get(), replacement));

  ComPtr<IVxDataSourceList> sources;
  ASSERT_EQ(S_OK, project_->DataSources(sources.ReleaseAndGetAddressOf()));
  EXPECT_EQ((std::vector<std::string>{"Renamed", "Second"}), Names<IVxDataSource>(sources.Get()));
  ComPtr<IVxDataSource> found;
  ASSERT_EQ(S_OK, project_->GetDataSource("RENAMED", found.ReleaseAndGetAddressOf()));
  EXPECT_EQ(replacement, found.Get());
  EXPECT_EQ(S_FALSE, project_->GetDataSource("Main", found.ReleaseAndGetAddressOf()));
  // Every use of the old object now names the new one.
  ASSERT_EQ(S_OK, pipe_->DataSource(found.ReleaseAndGetAddressOf()));
  EXPECT_EQ(replacement, found.Get());
  ASSERT_EQ(S_OK, query.As<IVxQueryAttribute>()->DataSource(found.ReleaseAndGetAddressOf()));
  EXPECT_EQ(replacement, found.Get());
  com::Variant stored;
  ASSERT_EQ(S_OK, values->GetValue(classSource.Get(), &stored));
  EXPECT_TRUE(com::IsSameObject(replacement, stored.punkVal.Get()));

  ComPtr<CallerDataSource> clash;
  ASSERT_EQ(S_OK, com::MakeObject(&clash, "second"));
  EXPECT_EQ(schematic::kVxNameRefused, edit_->AddDataSource(clash.Get()));
  ASSERT_EQ(S_OK, edit_->RemoveDataSource(second.Get()));
  EXPECT_EQ(S_FALSE, project_->GetDataSource("Second", found.ReleaseAndGetAddressOf()));
  EXPECT_EQ(schematic::kVxNotOwned, edit_->RemoveDataSource(second.Get()));
}

}  // namespace
