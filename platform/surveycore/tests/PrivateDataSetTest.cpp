#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LayeredDataSet.h"
#include "com/ClassIdentifier.h"
#include "com/Object.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataObjectSetHint.h"
#include "surveycore/DataObjectStorage.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCategory.h"
#include "surveycore/UnitCode.h"

namespace {

using com::ComPtr;
using namespace surveycore_test;

class PrivateDataSetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterLayerClasses(); }

  static ComPtr<IDataObjectSet> NewSet(const CLSID& clsid) {
    ComPtr<IDataObjectSet> set;
    EXPECT_EQ(com::CreateObject(clsid, &set), S_OK);
    return set;
  }
  static ComPtr<IDataObject> Create(IDataObjectSet* set) {
    ComPtr<IDataObject> object;
    EXPECT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), S_OK);
    return object;
  }
  // Drains an enumeration into the identifiers of its objects.
  static std::vector<int32_t> Ids(IEnumDataObject* objects) {
    std::vector<int32_t> ids;
    ComPtr<IDataObject> object;
    while (objects->Next(object.ReleaseAndGetAddressOf()) == S_OK) {
      int32_t id = 0;
      EXPECT_EQ(object->ObjectID(&id), S_OK);
      ids.push_back(id);
    }
    EXPECT_FALSE(object);
    return ids;
  }
  static int32_t Id(IDataObject* object) {
    int32_t id = 0;
    EXPECT_EQ(object->ObjectID(&id), S_OK);
    return id;
  }
  // An object's parents, in its order, as (place among `among`, role); others left out.
  static std::vector<std::pair<int32_t, int32_t>> ParentsAmong(
      IDataObject* object, const std::vector<ComPtr<IDataObject>>& among) {
    std::vector<std::pair<int32_t, int32_t>> found;
    int32_t count = 0;
    EXPECT_EQ(object->ParentCount(&count), S_OK);
    // The storage names the very parents Parent gives, in its order, with room to spare.
    std::vector<IDataObject*> peeked(static_cast<size_t>(count) + 1);
    std::vector<int32_t> roles(peeked.size());
    int32_t peekedCount = -1;
    EXPECT_EQ(ComPtr<IDataObject>(object).As<IDataObjectStorage>()->PeekParents(
                  count + 1, peeked.data(), roles.data(), &peekedCount),
              S_OK);
    EXPECT_EQ(peekedCount, count);
    for (int32_t i = 0; i < count; ++i) {
      ComPtr<IDataObject> parent;
      int32_t role = 0;
      EXPECT_EQ(object->Parent(i, parent.ReleaseAndGetAddressOf(), &role), S_OK);
      EXPECT_EQ(peeked[i], parent.Get());
      EXPECT_EQ(roles[i], role);
      for (size_t p = 0; p < among.size(); ++p)
        if (com::IsSameObject(parent.Get(), among[p].Get()))
          found.emplace_back(static_cast<int32_t>(p), role);
    }
    return found;
  }
};

TEST_F(PrivateDataSetTest, object_of_a_layered_set_is_of_the_outer_class_with_one_identity) {
  auto set = NewSet(kOuterSetClsid);
  // The set answers for all three layers.
  ASSERT_TRUE(set.As<IOuterSet>() && set.As<IMiddleSet>() && set.As<IDataSetSchema>());
  EXPECT_TRUE(com::IsSameObject(set.As<IDataSetSchema>().Get(), set.As<IOuterSet>().Get()));
  int32_t kind = 0;
  ASSERT_EQ(set->Kind(&kind), S_OK);
  EXPECT_EQ(kind, kOuterKind);

  auto object = Create(set.Get());
  auto outer = object.As<IOuterObject>();
  auto middle = object.As<IMiddleObject>();
  auto generic = object.As<IDataObject>();
  ASSERT_TRUE(outer && middle && generic);
  EXPECT_EQ(outer->Layer(), 3);
  EXPECT_EQ(middle->Layer(), 2);
  EXPECT_EQ(outer.As<IUnknown>().Get(), generic.As<IUnknown>().Get());
  EXPECT_TRUE(com::IsSameObject(middle.Get(), generic.Get()));
  EXPECT_EQ(middle.As<IOuterObject>().Get(), outer.Get());

  // The object knows the outermost set, as its holders do.
  ComPtr<IDataObjectSet> holder;
  ASSERT_EQ(object->DataObjectSet(holder.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(holder.Get(), set.Get());

  auto second = Create(set.Get());
  EXPECT_EQ(Id(object.Get()), 1);
  EXPECT_EQ(Id(second.Get()), 2);
  int32_t count = 0;
  ASSERT_EQ(set->Count(&count), S_OK);
  EXPECT_EQ(count, 2);
  ComPtr<IDataObject> byId;
  ASSERT_EQ(set->ItemByID(2, byId.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(byId.Get(), second.Get()));
  EXPECT_EQ(set->ItemByID(3, byId.ReleaseAndGetAddressOf()), S_FALSE);
  EXPECT_FALSE(byId);
}

TEST_F(PrivateDataSetTest, generic_set_alone_makes_generic_objects) {
  auto set = NewSet(surveycore::kClsidPrivateDataSet);
  ComPtr<IClassIdentifier> elementClass;
  ASSERT_EQ(set->ElementClass(elementClass.ReleaseAndGetAddressOf()), S_OK);
  CLSID clsid;
  ASSERT_EQ(elementClass.As<IUID>()->Guid(&clsid, nullptr), S_OK);
  EXPECT_EQ(clsid, surveycore::kClsidPrivateDataObject);
  auto object = Create(set.Get());
  EXPECT_FALSE(object.As<IOuterObject>());
  EXPECT_EQ(Id(object.Get()), 1);
}

TEST_F(PrivateDataSetTest, fields_keep_values_units_and_categories) {
  auto set = NewSet(kOuterSetClsid);
  auto schema = set.As<IDataSetSchema>();
  int32_t index = -1;
  ASSERT_EQ(set->AddField(MakeField("Easting").Get(), &index), S_OK);
  EXPECT_EQ(index, 0);
  ASSERT_EQ(schema->AddField(MakeField("Northing").Get(), &index), S_OK);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(set->AddField(MakeField("EASTING").Get(), &index), E_INVALIDARG);

  ASSERT_EQ(schema->FindField("northing", &index), S_OK);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(schema->FindField("Height", &index), S_FALSE);
  EXPECT_EQ(index, -1);

  auto object = Create(set.Get());
  ASSERT_EQ(object->PutValue(1, 4711.25), S_OK);
  // A field added after the object was made starts empty for it.
  ComPtr<IFields> fields;
  ASSERT_EQ(schema->Fields(fields.ReleaseAndGetAddressOf()), S_OK);
  // A text field as a converter adds one for feature attributes, kept as given.
  ASSERT_EQ(schema->AddField(MakeField("Info", gdb::kFieldString, 50).Get(), &index), S_OK);
  EXPECT_EQ(index, 2);
  int32_t fieldCount = 0;
  ASSERT_EQ(fields->FieldCount(&fieldCount), S_OK);
  EXPECT_EQ(fieldCount, 3);
  ComPtr<IField> info;
  ASSERT_EQ(fields->Field(2, info.ReleaseAndGetAddressOf()), S_OK);
  int32_t type = -1;
  int32_t textLength = -1;
  ASSERT_EQ(info->Type(&type), S_OK);
  ASSERT_EQ(info->Length(&textLength), S_OK);
  EXPECT_EQ(type, gdb::kFieldString);
  EXPECT_EQ(textLength, 50);

  com::Variant value;
  ASSERT_EQ(object->GetValue(1, &value), S_OK);
  EXPECT_EQ(value, com::Variant(4711.25));
  ASSERT_EQ(object->GetValue(2, &value), S_OK);
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_EQ(object->GetValue(3, &value), E_INVALIDARG);
  EXPECT_EQ(object->PutValue(-1, 1.0), E_INVALIDARG);

  ComPtr<IEnumDataObject> matching;
  ASSERT_EQ(
      set->ObjectsWithValue(1, com::Variant(int32_t{4711}), matching.ReleaseAndGetAddressOf()),
      S_OK);
  EXPECT_TRUE(Ids(matching.Get()).empty());
  ASSERT_EQ(set->ObjectsWithValue(1, 4711.25, matching.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(matching.Get()), std::vector<int32_t>{1});

  // Units and categories as the data sets give them to their fields.
  ComPtr<surveycore::ScalarReferenceEnvironment> environment;
  ASSERT_EQ(com::MakeObject(&environment), S_OK);
  ComPtr<IScalarReference> meter;
  ASSERT_EQ(
      environment->PredefinedReference(surveycore::kUnitMeter, meter.ReleaseAndGetAddressOf()),
      S_OK);
  ComPtr<com::ClassIdentifier> length;
  ASSERT_EQ(com::MakeObject(&length), S_OK);
  ASSERT_EQ(length->SetGuid(survey::kUnitCategoryLength, 0), S_OK);
  ASSERT_EQ(schema->SetFieldScalarReference(0, meter.Get(), length.Get()), S_OK);
  EXPECT_EQ(schema->SetFieldScalarReference(3, meter.Get(), nullptr), E_INVALIDARG);

  ComPtr<IScalarReference> unit;
  ComPtr<IClassIdentifier> category;
  ASSERT_EQ(schema->FieldScalarReference(0, unit.ReleaseAndGetAddressOf(),
                                         category.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(unit.Get(), meter.Get());
  CLSID categoryId;
  ASSERT_EQ(category.As<IUID>()->Guid(&categoryId, nullptr), S_OK);
  EXPECT_EQ(categoryId, survey::kUnitCategoryLength);
  ASSERT_EQ(schema->FieldScalarReference(1, unit.ReleaseAndGetAddressOf(), nullptr), S_OK);
  EXPECT_FALSE(unit);
}

TEST_F(PrivateDataSetTest, storage_gives_the_unit_its_set_schema_gives_a_field_by_name) {
  auto set = NewSet(kOuterSetClsid);
  auto schema = set.As<IDataSetSchema>();
  ASSERT_EQ(set->AddField(MakeField("Easting").Get(), nullptr), S_OK);
  ASSERT_EQ(set->AddField(MakeField("Northing").Get(), nullptr), S_OK);
  ComPtr<surveycore::ScalarReferenceEnvironment> environment;
  ASSERT_EQ(com::MakeObject(&environment), S_OK);
  ComPtr<IScalarReference> meter, foot;
  ASSERT_EQ(
      environment->PredefinedReference(surveycore::kUnitMeter, meter.ReleaseAndGetAddressOf()),
      S_OK);
  ASSERT_EQ(environment->PredefinedReference(surveycore::kUnitFoot, foot.ReleaseAndGetAddressOf()),
            S_OK);
  ASSERT_EQ(schema->SetFieldScalarReference(0, meter.Get(), nullptr), S_OK);
  auto object = Create(set.Get());
  auto storage = object.As<IDataObjectStorage>();
  ASSERT_TRUE(storage);
  struct Case {
    const char* name;
    HRESULT result;
    IScalarReference* unit;
  };
  const Case cases[] = {{"Easting", S_OK, meter.Get()},
                        {"EASTING", S_OK, meter.Get()},
                        {"Northing", S_OK, nullptr},
                        {"Height", E_FAIL, nullptr},
                        {nullptr, E_FAIL, nullptr}};
  for (const Case& c : cases) {
    ComPtr<IScalarReference> unit(foot);
    EXPECT_EQ(storage->FieldScalarReference(c.name, unit.ReleaseAndGetAddressOf()), c.result)
        << (c.name ? c.name : "(null)");
    EXPECT_EQ(unit.Get(), c.unit) << (c.name ? c.name : "(null)");
  }
  EXPECT_EQ(storage->FieldScalarReference("Easting", nullptr), E_POINTER);
  // The schema's reference as it is now, not as it was first asked for.
  ASSERT_EQ(schema->SetFieldScalarReference(0, foot.Get(), nullptr), S_OK);
  ComPtr<IScalarReference> unit;
  ASSERT_EQ(storage->FieldScalarReference("Easting", unit.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(unit.Get(), foot.Get());
  // An object its set let go of has no set to ask.
  ASSERT_EQ(set->RemoveDataObject(object.Get()), S_OK);
  EXPECT_EQ(storage->FieldScalarReference("Easting", unit.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_FALSE(unit);
}

TEST_F(PrivateDataSetTest, field_is_found_by_its_name_in_any_case_as_fields_are_added) {
  auto set = NewSet(kOuterSetClsid);
  auto schema = set.As<IDataSetSchema>();
  ASSERT_EQ(set->AddField(MakeField("Easting").Get(), nullptr), S_OK);
  ASSERT_EQ(set->AddField(MakeField("EastingSD").Get(), nullptr), S_OK);
  struct Case {
    const char* name;
    int32_t index;
  };
  const Case before[] = {{"Easting", 0}, {"EASTINGsd", 1}, {"easting", 0},
                         {"Eastin", -1}, {"Height", -1},   {"", -1}};
  const Case after[] = {{"Easting", 0}, {"EastingSD", 1}, {"height", 2}, {"HEIGHT", 2}};
  auto check = [&](const Case& c) {
    int32_t index = -7;
    EXPECT_EQ(schema->FindField(c.name, &index), c.index < 0 ? S_FALSE : S_OK) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
  };
  for (const Case& c : before) check(c);
  // A field added later is found as well; a name taken in another case is refused.
  ASSERT_EQ(set->AddField(MakeField("Height").Get(), nullptr), S_OK);
  EXPECT_EQ(set->AddField(MakeField("eastingsd").Get(), nullptr), E_INVALIDARG);
  for (const Case& c : after) check(c);
}

TEST_F(PrivateDataSetTest, values_of_every_kind_read_back_exactly_also_once_detached) {
  auto set = NewSet(kOuterSetClsid);
  constexpr int32_t kFields = 12;
  for (int32_t i = 0; i < kFields; ++i)
    ASSERT_EQ(set->AddField(MakeField(("F" + std::to_string(i)).c_str()).Get(), nullptr), S_OK);
  auto other = Create(set.Get());
  auto object = Create(set.Get());
  CY cents{12345};
  DECIMAL decimal{2, 0x80, 0, 314};
  const com::Variant values[] = {
      4711.25,
      int16_t{-4},
      true,
      com::Variant::Null(),
      com::Variant::Error(E_ABORT),
      com::Variant::Date(45000.5),
      com::Variant::Currency(cents),
      com::Variant::Int64(-(int64_t{1} << 40)),
      "oak 20 m",
      "",
      com::Variant(other.As<IUnknown>()),
      com::Variant::Decimal(decimal),
  };
  // Written out of field order, each over a value of the other kind (text over number and back).
  const int32_t order[] = {7, 2, 11, 0, 5, 9, 1, 10, 3, 8, 6};
  for (int32_t field : order) {
    ASSERT_EQ(object->PutValue(field, field % 2 ? com::Variant("first") : com::Variant(1.5)), S_OK);
    ASSERT_EQ(object->PutValue(field, values[field]), S_OK);
  }
  auto expectValues = [&](const char* when) {
    SCOPED_TRACE(when);
    for (int32_t field : order) {
      com::Variant read;
      ASSERT_EQ(object->GetValue(field, &read), S_OK);
      EXPECT_EQ(read, values[field]) << "field " << field;
    }
    com::Variant never;
    ASSERT_EQ(object->GetValue(4, &never), S_OK);
    EXPECT_TRUE(never.IsEmpty());
    // Read over whatever the variant held before: a text, an object, a decimal, nothing.
    com::Variant reused("held before");
    for (int32_t field : {8, 7, 10, 2, 11, 4, 9, 0, 3, 6, 1, 5}) {
      ASSERT_EQ(object->GetValue(field, &reused), S_OK);
      EXPECT_EQ(reused, field == 4 ? com::Variant() : values[field]) << "field " << field;
    }
    // A read fails as the copy of its value does, and leaves the variant as it was.
    for (int32_t field : {0, 8, 10}) {
      com::testing::FailVariantCopy(1);
      EXPECT_EQ(object->GetValue(field, &reused), E_OUTOFMEMORY) << "field " << field;
      EXPECT_EQ(reused, values[5]);
    }
    com::testing::FailVariantCopy(0);
  };
  expectValues("in the set");

  // A detached object keeps its values up to the last field it was given.
  ASSERT_EQ(set->RemoveDataObject(object.Get()), S_OK);
  expectValues("detached");
  com::Variant beyond;
  EXPECT_EQ(object->GetValue(kFields - 1, &beyond), S_OK);
  EXPECT_EQ(object->GetValue(kFields, &beyond), E_INVALIDARG);
  ASSERT_EQ(object->PutValue(3, "again"), S_OK);
  ASSERT_EQ(object->GetValue(3, &beyond), S_OK);
  EXPECT_EQ(beyond, com::Variant("again"));
}

TEST_F(PrivateDataSetTest, values_of_many_records_read_back_as_kinds_mix_and_places_are_reused) {
  auto set = NewSet(kOuterSetClsid);
  for (const char* name : {"Number", "Mixed", "Late"})
    ASSERT_EQ(set->AddField(MakeField(name).Get(), nullptr), S_OK);
  // What record `n` holds: a number in every record; numbers, then texts, dates and objects in
  // turn; a value written only from record 600 on (past the first few hundred places).
  auto other = Create(set.Get());
  auto expected = [&](int n, int32_t field) {
    if (field == 0) return com::Variant(n * 0.5);
    if (field == 2) return n >= 600 ? com::Variant(n) : com::Variant();
    if (n < 300) return com::Variant(int32_t{n});
    switch (n % 4) {
      case 0:
        return com::Variant("text " + std::to_string(n));
      case 1:
        return com::Variant::Date(n);
      case 2:
        return com::Variant(other.As<IUnknown>());
      default:
        return com::Variant();
    }
  };
  constexpr int kRecords = 1000;
  std::map<int32_t, int> recordOfId;
  std::vector<std::pair<ComPtr<IDataObject>, int>> removed;
  for (int n = 0; n < kRecords; ++n) {
    auto object = Create(set.Get());
    for (int32_t field = 0; field < 3; ++field) {
      if (!expected(n, field).IsEmpty()) {
        ASSERT_EQ(object->PutValue(field, expected(n, field)), S_OK);
      }
    }
    // Every seventh is removed, and its place taken by the next ones.
    if (n % 7 == 3) {
      ASSERT_EQ(set->RemoveDataObject(object.Get()), S_OK);
      removed.emplace_back(object, n);
    } else {
      recordOfId[Id(object.Get())] = n;
    }
  }
  auto expectValues = [&](IDataObject* object, int n) {
    for (int32_t field = 0; field < 3; ++field) {
      if (expected(n, field).IsEmpty() && Id(object) == 0) continue;  // beyond what it took
      com::Variant read;
      ASSERT_EQ(object->GetValue(field, &read), S_OK);
      ASSERT_EQ(read, expected(n, field)) << "record " << n << " field " << field;
    }
  };
  int32_t count = 0;
  ASSERT_EQ(set->Count(&count), S_OK);
  ASSERT_EQ(static_cast<size_t>(count), recordOfId.size() + 1);
  for (int32_t index = 1; index < count; ++index) {
    ComPtr<IDataObject> object;
    ASSERT_EQ(set->Item(index, object.ReleaseAndGetAddressOf()), S_OK);
    expectValues(object.Get(), recordOfId.at(Id(object.Get())));
  }
  // A removed object took its own values.
  for (const auto& [object, n] : removed) expectValues(object.Get(), n);
}

TEST_F(PrivateDataSetTest, texts_read_back_exactly_whatever_their_length_and_what_they_replace) {
  auto set = NewSet(kOuterSetClsid);
  for (const char* name : {"Code", "Info", "Height"})
    ASSERT_EQ(set->AddField(MakeField(name).Get(), nullptr), S_OK);
  const std::string texts[] = {
      "",
      "h7",
      std::string("a\0b", 3),
      "seven..",
      "\xFF\x80\x01 \x7F\xFE.",
      "eight...",
      "nine.....",
      "fifteen chars..",
      "sixteen chars...",
      std::string(300, 'x') + "end",
      "\xC3\xA4rger \xE2\x82\xAC",
  };
  std::vector<ComPtr<IDataObject>> objects;
  for (size_t t = 0; t < std::size(texts); ++t) {
    auto object = Create(set.Get());
    // Each text is written over a number, over a text of another length, and over both in turn.
    const std::string& previous = texts[(t + 3) % std::size(texts)];
    ASSERT_EQ(object->PutValue(2, 12.5), S_OK);
    ASSERT_EQ(object->PutValue(2, texts[t]), S_OK);
    ASSERT_EQ(object->PutValue(0, previous), S_OK);
    ASSERT_EQ(object->PutValue(0, texts[t]), S_OK);
    ASSERT_EQ(object->PutValue(1, previous), S_OK);
    ASSERT_EQ(object->PutValue(1, 3.0), S_OK);
    ASSERT_EQ(object->PutValue(1, texts[t]), S_OK);
    objects.push_back(object);
  }
  for (size_t t = 0; t < std::size(texts); ++t) {
    SCOPED_TRACE(t);
    for (int32_t field = 0; field < 3; ++field) {
      com::Variant read;
      ASSERT_EQ(objects[t]->GetValue(field, &read), S_OK);
      ASSERT_EQ(read.vt, VT_BSTR);
      EXPECT_FALSE(read.bstrVal.IsNull());
      EXPECT_EQ(read.bstrVal.str(), texts[t]) << "field " << field;
    }
  }
  // A text found by value is each object's own.
  ComPtr<IEnumDataObject> found;
  ASSERT_EQ(set->ObjectsWithValue(1, texts[5], found.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(found.Get()), std::vector<int32_t>{6});
  // A null text is no text: it reads back null.
  ASSERT_EQ(objects[1]->PutValue(0, com::Variant(com::Bstr())), S_OK);
  com::Variant null;
  ASSERT_EQ(objects[1]->GetValue(0, &null), S_OK);
  EXPECT_EQ(null, com::Variant(com::Bstr()));
  EXPECT_TRUE(null.bstrVal.IsNull());
}

TEST_F(PrivateDataSetTest, objects_made_in_turn_keep_lists_shorter_and_longer_than_the_last) {
  auto points = NewSet(kMiddleSetClsid);
  auto set = NewSet(kOuterSetClsid);
  constexpr int32_t kFields = 8;
  for (int32_t i = 0; i < kFields; ++i)
    ASSERT_EQ(set->AddField(MakeField(("F" + std::to_string(i)).c_str()).Get(), nullptr), S_OK);
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < 4; ++i) parents.push_back(Create(points.Get()));

  // Each object gets the last `values` fields, highest first (text in odd fields), and the first
  // `parents` points, each in a role of its own.
  struct Case {
    int32_t values;
    int32_t parents;
  };
  const Case cases[] = {{3, 2}, {1, 0}, {8, 4}, {0, 1}, {5, 3}, {5, 3}, {2, 4}, {7, 1}};
  auto valueOf = [](int32_t object, int32_t field) {
    return field % 2 ? com::Variant("v" + std::to_string(object * 10 + field))
                     : com::Variant(object * 10.0 + field);
  };
  std::vector<ComPtr<IDataObject>> objects;
  for (int32_t o = 0; o < static_cast<int32_t>(std::size(cases)); ++o) {
    objects.push_back(Create(set.Get()));
    for (int32_t field = kFields - 1; field >= kFields - cases[o].values; --field)
      ASSERT_EQ(objects[o]->PutValue(field, valueOf(o, field)), S_OK);
    for (int32_t p = 0; p < cases[o].parents; ++p)
      ASSERT_EQ(objects[o]->AddParent(parents[p].Get(), 10 + p), S_OK);
  }

  for (int32_t o = 0; o < static_cast<int32_t>(std::size(cases)); ++o) {
    SCOPED_TRACE(o);
    for (int32_t field = 0; field < kFields; ++field) {
      com::Variant read;
      ASSERT_EQ(objects[o]->GetValue(field, &read), S_OK);
      EXPECT_EQ(read, field >= kFields - cases[o].values ? valueOf(o, field) : com::Variant())
          << "field " << field;
    }
    int32_t count = 0;
    ASSERT_EQ(objects[o]->ParentCount(&count), S_OK);
    ASSERT_EQ(count, cases[o].parents);
    for (int32_t p = 0; p < count; ++p) {
      ComPtr<IDataObject> parent;
      int32_t role = 0;
      ASSERT_EQ(objects[o]->Parent(p, parent.ReleaseAndGetAddressOf(), &role), S_OK);
      EXPECT_TRUE(com::IsSameObject(parent.Get(), parents[p].Get()));
      EXPECT_EQ(role, 10 + p);
    }
  }
  for (int32_t p = 0; p < 4; ++p) {
    std::vector<int32_t> holders;
    for (int32_t o = 0; o < static_cast<int32_t>(std::size(cases)); ++o)
      if (cases[o].parents > p) holders.push_back(Id(objects[o].Get()));
    ComPtr<IEnumDataObject> found;
    ASSERT_EQ(set->ObjectsOfParentInRole(parents[p].Get(), 10 + p, found.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(Ids(found.Get()), holders) << "parent " << p;
  }
}

TEST_F(PrivateDataSetTest, relations_of_many_parents_are_found_after_growth_and_removals) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  // Enough parents and children that the index grows several times.
  constexpr int32_t kParents = 300, kChildren = 900;
  std::vector<ComPtr<IDataObject>> parents, children;
  for (int32_t i = 0; i < kParents; ++i) parents.push_back(Create(points.Get()));
  for (int32_t i = 0; i < kChildren; ++i) {
    children.push_back(Create(measurements.Get()));
    ASSERT_EQ(children.back()->AddParent(parents[i % kParents].Get(), 1 + i % 2), S_OK);
    ASSERT_EQ(children.back()->AddParent(parents[(i * 7) % kParents].Get(), 3), S_OK);
  }
  // Every third child loses its role-3 parent, every fifth leaves the set.
  for (int32_t i = 0; i < kChildren; i += 3)
    ASSERT_EQ(children[i]->RemoveParent(parents[(i * 7) % kParents].Get(), 3), S_OK);
  for (int32_t i = 0; i < kChildren; i += 5)
    ASSERT_EQ(measurements->RemoveDataObject(children[i].Get()), S_OK);

  for (int32_t p = 0; p < kParents; p += 7) {
    SCOPED_TRACE(p);
    std::vector<int32_t> own, measured, any;
    for (int32_t i = 0; i < kChildren; ++i) {
      if (i % 5 == 0) continue;
      const bool holds = i % kParents == p, measures = (i * 7) % kParents == p && i % 3 != 0;
      if (holds && 1 + i % 2 == 1) own.push_back(i + 1);
      if (measures) measured.push_back(i + 1);
      if (holds || measures) any.push_back(i + 1);
    }
    ComPtr<IEnumDataObject> objects;
    ASSERT_EQ(
        measurements->ObjectsOfParentInRole(parents[p].Get(), 1, objects.ReleaseAndGetAddressOf()),
        S_OK);
    EXPECT_EQ(Ids(objects.Get()), own);
    ASSERT_EQ(
        measurements->ObjectsOfParentInRole(parents[p].Get(), 3, objects.ReleaseAndGetAddressOf()),
        S_OK);
    EXPECT_EQ(Ids(objects.Get()), measured);
    ASSERT_EQ(measurements->ObjectsOfParent(parents[p].Get(), objects.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(Ids(objects.Get()), any);
  }
  // An object of another set is no member, whatever its id.
  ComPtr<IEnumDataObject> none;
  ASSERT_EQ(points->ParentsOfObjectInRole(children[1].Get(), 3, none.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(none.Get()), std::vector<int32_t>{8});
  EXPECT_EQ(points->RemoveDataObject(children[1].Get()), S_FALSE);
}

TEST_F(PrivateDataSetTest, lookups_between_changes_find_what_is_related_then) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  constexpr int32_t kParents = 4, kRoles = 3;
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < kParents; ++i) parents.push_back(Create(points.Get()));
  std::vector<ComPtr<IDataObject>> children;  // null once removed from the set
  // What is related: (parent, role) -> ids of the children.
  std::map<std::pair<int32_t, int32_t>, std::set<int32_t>> related;

  auto expectLookups = [&](int step) {
    SCOPED_TRACE(step);
    for (int32_t p = 0; p < kParents; ++p) {
      std::set<int32_t> any;
      for (int32_t role = 0; role < kRoles; ++role) {
        const auto& expected = related[{p, role}];
        any.insert(expected.begin(), expected.end());
        ComPtr<IEnumDataObject> found;
        ASSERT_EQ(measurements->ObjectsOfParentInRole(parents[p].Get(), role,
                                                      found.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(Ids(found.Get()), std::vector<int32_t>(expected.begin(), expected.end()));
      }
      ComPtr<IEnumDataObject> found;
      ASSERT_EQ(measurements->ObjectsOfParent(parents[p].Get(), found.ReleaseAndGetAddressOf()),
                S_OK);
      EXPECT_EQ(Ids(found.Get()), std::vector<int32_t>(any.begin(), any.end()));
    }
  };

  // Objects are made, related, let go of a parent and removed in a random order; the lookups come
  // now and then, the first of them after many changes, and again once the set was emptied.
  std::mt19937 random(2026);
  for (int step = 0; step < 600; ++step) {
    if (step % 50 == 49 && step >= 150) expectLookups(step);
    if (step == 400) {
      ASSERT_EQ(measurements->RemoveAll(), S_OK);
      children.clear();
      related.clear();
    }
    const int what = static_cast<int>(random() % 10);
    const int32_t p = static_cast<int32_t>(random() % kParents);
    const int32_t role = static_cast<int32_t>(random() % kRoles);
    std::set<int32_t>& holders = related[std::make_pair(p, role)];
    if (children.empty() || what < 2) {
      children.push_back(Create(measurements.Get()));
      continue;
    }
    const size_t c = random() % children.size();
    if (!children[c]) continue;
    const int32_t id = Id(children[c].Get());
    if (what < 7) {
      ASSERT_EQ(children[c]->AddParent(parents[p].Get(), role),
                holders.insert(id).second ? S_OK : S_FALSE);
    } else if (what < 9) {
      ASSERT_EQ(children[c]->RemoveParent(parents[p].Get(), role),
                holders.erase(id) ? S_OK : S_FALSE);
    } else {
      ASSERT_EQ(measurements->RemoveDataObject(children[c].Get()), S_OK);
      children[c].Reset();
      for (auto& [key, ids] : related) ids.erase(id);
    }
  }
  expectLookups(600);
}

TEST_F(PrivateDataSetTest, parents_expected_ahead_change_nothing_the_set_answers) {
  // Two sets take the same relations and removals, one told ahead of each step of a parent: the
  // one about to be added (once or twice), another one held, one never held or none, before and
  // after its table grows.
  auto points = NewSet(kMiddleSetClsid);
  auto told = NewSet(kOuterSetClsid), plain = NewSet(kOuterSetClsid);
  const ComPtr<IDataObjectSetParentHint> hint = told.As<IDataObjectSetParentHint>();
  ASSERT_TRUE(hint);
  constexpr int32_t kParents = 150, kRoles = 3;
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < kParents; ++i) parents.push_back(Create(points.Get()));
  const ComPtr<IDataObject> neverHeld = Create(points.Get());
  std::vector<std::pair<ComPtr<IDataObject>, ComPtr<IDataObject>>> children;  // told, plain
  std::mt19937 random(143);
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE(step);
    const int32_t p = static_cast<int32_t>(random() % kParents);
    const int32_t role = static_cast<int32_t>(random() % kRoles);
    switch (random() % 5) {
      case 0:
        EXPECT_EQ(hint->ExpectParent(parents[p].Get(), role), S_OK);
        break;
      case 4:  // once more, as when its slot has come
        EXPECT_EQ(hint->ExpectParent(parents[p].Get(), role), S_OK);
        EXPECT_EQ(hint->ExpectParent(parents[p].Get(), role), S_OK);
        break;
      case 1:
        EXPECT_EQ(hint->ExpectParent(parents[random() % kParents].Get(), role), S_OK);
        break;
      case 2:
        EXPECT_EQ(hint->ExpectParent(neverHeld.Get(), role), S_OK);
        break;
      default:
        EXPECT_EQ(hint->ExpectParent(nullptr, role), S_OK);
    }
    const int what = static_cast<int>(random() % 10);
    if (children.empty() || what < 3) {
      children.emplace_back(Create(told.Get()), Create(plain.Get()));
      continue;
    }
    auto& [inTold, inPlain] = children[random() % children.size()];
    if (what < 8)
      ASSERT_EQ(inTold->AddParent(parents[p].Get(), role),
                inPlain->AddParent(parents[p].Get(), role));
    else
      ASSERT_EQ(inTold->RemoveParent(parents[p].Get(), role),
                inPlain->RemoveParent(parents[p].Get(), role));
  }
  for (auto& [inTold, inPlain] : children)
    ASSERT_EQ(ParentsAmong(inTold.Get(), parents), ParentsAmong(inPlain.Get(), parents));
  for (int32_t p = 0; p < kParents; p += 11)
    for (int32_t role = 0; role < kRoles; ++role) {
      ComPtr<IEnumDataObject> fromTold, fromPlain;
      ASSERT_EQ(
          told->ObjectsOfParentInRole(parents[p].Get(), role, fromTold.ReleaseAndGetAddressOf()),
          S_OK);
      ASSERT_EQ(
          plain->ObjectsOfParentInRole(parents[p].Get(), role, fromPlain.ReleaseAndGetAddressOf()),
          S_OK);
      EXPECT_EQ(Ids(fromTold.Get()), Ids(fromPlain.Get()));
    }
}

TEST_F(PrivateDataSetTest, related_objects_follow_parents_and_roles) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  auto station = Create(points.Get());
  auto target = Create(points.Get());
  auto first = Create(measurements.Get());
  auto second = Create(measurements.Get());
  ASSERT_EQ(first->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(first->AddParent(target.Get(), 2), S_OK);
  ASSERT_EQ(second->AddParent(station.Get(), 2), S_OK);
  // Relating twice keeps one relation; an object is not its own parent.
  EXPECT_EQ(first->AddParent(station.Get(), 1), S_FALSE);
  EXPECT_EQ(first->AddParent(first.Get(), 1), E_INVALIDARG);

  struct Case {
    const char* what;
    ComPtr<IDataObject> parent;
    int32_t role;  // -99: any role
    std::vector<int32_t> ids;
  };
  auto related = [&](const Case& c) {
    ComPtr<IEnumDataObject> objects;
    HRESULT hr = c.role == -99 ? measurements->ObjectsOfParent(c.parent.Get(),
                                                               objects.ReleaseAndGetAddressOf())
                               : measurements->ObjectsOfParentInRole(
                                     c.parent.Get(), c.role, objects.ReleaseAndGetAddressOf());
    EXPECT_EQ(hr, S_OK);
    return objects ? Ids(objects.Get()) : std::vector<int32_t>{-1};
  };
  const Case cases[] = {
      {"station in any role", station, -99, {1, 2}}, {"station in role 1", station, 1, {1}},
      {"station in role 2", station, 2, {2}},        {"target in role 2", target, 2, {1}},
      {"target in role -1", target, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(related(c), c.ids);
  }

  // Parents read back in the order related, with their roles.
  int32_t count = 0;
  ASSERT_EQ(first->ParentCount(&count), S_OK);
  ASSERT_EQ(count, 2);
  ComPtr<IDataObject> parent;
  int32_t role = 0;
  ASSERT_EQ(first->Parent(1, parent.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_TRUE(com::IsSameObject(parent.Get(), target.Get()));
  EXPECT_EQ(role, 2);
  ComPtr<IEnumDataObject> parents;
  ASSERT_EQ(points->ParentsOfObjectInRole(first.Get(), 2, parents.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(parents.Get()), std::vector<int32_t>{2});
  ASSERT_EQ(parents->Reset(), S_OK);
  EXPECT_EQ(Ids(parents.Get()), std::vector<int32_t>{2});
}

TEST_F(PrivateDataSetTest, relations_changed_after_a_lookup_in_one_role_are_found_in_every_role) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  auto station = Create(points.Get());
  auto target = Create(points.Get());
  auto first = Create(measurements.Get());
  auto second = Create(measurements.Get());
  auto third = Create(measurements.Get());
  ASSERT_EQ(first->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(first->AddParent(target.Get(), 2), S_OK);
  ASSERT_EQ(second->AddParent(station.Get(), 2), S_OK);
  ASSERT_EQ(third->AddParent(station.Get(), 1), S_OK);
  ComPtr<IEnumDataObject> objects;
  ASSERT_EQ(measurements->ObjectsOfParentInRole(station.Get(), 2, objects.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(objects.Get()), std::vector<int32_t>{2});

  // Changes in the role asked and in the others, before any other role is asked.
  ASSERT_EQ(first->RemoveParent(station.Get(), 1), S_OK);
  ASSERT_EQ(first->AddParent(station.Get(), 3), S_OK);
  ASSERT_EQ(second->AddParent(target.Get(), 1), S_OK);
  ASSERT_EQ(third->AddParent(station.Get(), 2), S_OK);
  ASSERT_EQ(measurements->RemoveDataObject(second.Get()), S_OK);

  struct Case {
    const char* what;
    ComPtr<IDataObject> parent;
    int32_t role;  // -99: any role
    std::vector<int32_t> ids;
  };
  const Case cases[] = {
      {"station in role 2", station, 2, {3}},       {"station in role 1", station, 1, {3}},
      {"station in role 3", station, 3, {1}},       {"target in role 1", target, 1, {}},
      {"target in role 2", target, 2, {1}},         {"station in any role", station, -99, {1, 3}},
      {"station in role 2 again", station, 2, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HRESULT hr = c.role == -99 ? measurements->ObjectsOfParent(c.parent.Get(),
                                                               objects.ReleaseAndGetAddressOf())
                               : measurements->ObjectsOfParentInRole(
                                     c.parent.Get(), c.role, objects.ReleaseAndGetAddressOf());
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(Ids(objects.Get()), c.ids);
  }
}

TEST_F(PrivateDataSetTest, related_objects_come_in_the_sets_order_whenever_they_were_related) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  auto station = Create(points.Get());
  auto target = Create(points.Get());
  auto first = Create(measurements.Get());
  auto second = Create(measurements.Get());
  auto third = Create(measurements.Get());
  ASSERT_EQ(third->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(second->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(first->AddParent(station.Get(), 2), S_OK);
  ASSERT_EQ(first->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(first->AddParent(target.Get(), 2), S_OK);
  ASSERT_EQ(first->AddParent(station.Get(), 2), S_FALSE);

  ComPtr<IEnumDataObject> objects;
  ASSERT_EQ(measurements->ObjectsOfParent(station.Get(), objects.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(objects.Get()), (std::vector<int32_t>{1, 2, 3})) << "each once, in order made";
  ASSERT_EQ(points->ParentsOfObjectInRole(first.Get(), 2, objects.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(objects.Get()), (std::vector<int32_t>{1, 2}));

  // A removed object takes its relations along; one related again is found again.
  ASSERT_EQ(measurements->RemoveDataObject(second.Get()), S_OK);
  ASSERT_EQ(first->RemoveParent(station.Get(), 1), S_OK);
  ASSERT_EQ(measurements->ObjectsOfParentInRole(station.Get(), 1, objects.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(objects.Get()), std::vector<int32_t>{3});
  ASSERT_EQ(first->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(measurements->ObjectsOfParentInRole(station.Get(), 1, objects.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(objects.Get()), (std::vector<int32_t>{1, 3}));
  ASSERT_EQ(second->AddParent(target.Get(), 2), S_OK);
  ASSERT_EQ(measurements->ObjectsOfParent(target.Get(), objects.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(objects.Get()), std::vector<int32_t>{1}) << "not the removed one";
  ComPtr<IDataObject> found;
  EXPECT_EQ(measurements->ItemByID(3, found.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(found.Get(), third.Get()));
  EXPECT_EQ(measurements->ItemByID(2, found.ReleaseAndGetAddressOf()), S_FALSE);
}

TEST_F(PrivateDataSetTest, related_objects_are_made_as_asked_for_and_removed_ones_passed_over) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  ASSERT_EQ(measurements->AddField(MakeField("F0").Get(), nullptr), S_OK);
  auto station = Create(points.Get());
  constexpr int32_t kShots = 6;
  for (int32_t i = 0; i < kShots; ++i) {
    auto shot = Create(measurements.Get());
    ASSERT_EQ(shot->PutValue(0, i * 1.5), S_OK);
    ASSERT_EQ(shot->AddParent(station.Get(), 1), S_OK);
  }
  ComPtr<IEnumDataObject> related;
  ASSERT_EQ(measurements->ObjectsOfParent(station.Get(), related.ReleaseAndGetAddressOf()), S_OK);

  // Let go of each before the next: one object presents the records in turn, each with its own
  // id and values.
  std::set<const IDataObject*> addresses;
  ComPtr<IDataObject> object;
  for (int32_t i = 0; related->Next(object.ReleaseAndGetAddressOf()) == S_OK; ++i) {
    ASSERT_TRUE(object);
    addresses.insert(object.Get());
    EXPECT_EQ(Id(object.Get()), i + 1);
    com::Variant value;
    ASSERT_EQ(object->GetValue(0, &value), S_OK);
    EXPECT_EQ(value, com::Variant(i * 1.5));
  }
  EXPECT_FALSE(object);
  EXPECT_EQ(addresses.size(), 1u);

  // Held, each is an object of its own; a record removed after the lookup is passed over.
  ASSERT_EQ(related->Reset(), S_OK);
  std::vector<ComPtr<IDataObject>> held;
  ASSERT_EQ(related->Next(object.ReleaseAndGetAddressOf()), S_OK);
  held.push_back(object);
  ComPtr<IDataObject> third;
  ASSERT_EQ(measurements->ItemByID(3, third.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(measurements->RemoveDataObject(third.Get()), S_OK);
  while (related->Next(object.ReleaseAndGetAddressOf()) == S_OK) held.push_back(object);
  std::vector<int32_t> ids;
  for (const auto& one : held) ids.push_back(Id(one.Get()));
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 4, 5, 6}));
  addresses.clear();
  for (const auto& one : held) addresses.insert(one.Get());
  EXPECT_EQ(addresses.size(), held.size());

  // The enumeration holds its set.
  measurements.Reset();
  held.clear();
  ASSERT_EQ(related->Reset(), S_OK);
  ASSERT_EQ(related->Next(object.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Id(object.Get()), 1);
}

TEST_F(PrivateDataSetTest, records_keep_their_ids_and_order_through_removals_and_clearing) {
  auto set = NewSet(kOuterSetClsid);
  // The ids the set lists by position, and every id asked by id is found exactly when listed.
  auto expectIds = [&](const std::vector<int32_t>& ids) {
    int32_t count = 0;
    ASSERT_EQ(set->Count(&count), S_OK);
    ASSERT_EQ(count, static_cast<int32_t>(ids.size()));
    ComPtr<IDataObject> found;
    for (size_t i = 0; i < ids.size(); ++i) {
      ASSERT_EQ(set->Item(static_cast<int32_t>(i), found.ReleaseAndGetAddressOf()), S_OK);
      EXPECT_EQ(Id(found.Get()), ids[i]) << "at " << i;
    }
    EXPECT_EQ(set->Item(count, found.ReleaseAndGetAddressOf()), E_INVALIDARG);
    for (int32_t id = -1; id <= 12; ++id)
      EXPECT_EQ(set->ItemByID(id, found.ReleaseAndGetAddressOf()),
                std::count(ids.begin(), ids.end(), id) ? S_OK : S_FALSE)
          << "id " << id;
  };
  auto remove = [&](int32_t id) {
    ComPtr<IDataObject> object;
    ASSERT_EQ(set->ItemByID(id, object.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(set->RemoveDataObject(object.Get()), S_OK);
  };
  for (int i = 0; i < 3; ++i) Create(set.Get());
  expectIds({1, 2, 3});
  // Cleared, the set gives the ids that follow.
  ASSERT_EQ(set->RemoveAll(), S_OK);
  expectIds({});
  for (int i = 0; i < 3; ++i) Create(set.Get());
  expectIds({4, 5, 6});
  remove(5);
  expectIds({4, 6});
  // A record made after a removal takes the freed place and the next id.
  Create(set.Get());
  expectIds({4, 6, 7});
  remove(4);
  ASSERT_EQ(set->RemoveAll(), S_OK);
  for (int i = 0; i < 2; ++i) Create(set.Get());
  expectIds({8, 9});
}

TEST_F(PrivateDataSetTest, removed_relation_and_object_are_gone) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  auto station = Create(points.Get());
  auto backsight = Create(measurements.Get());
  auto other = Create(measurements.Get());
  ASSERT_EQ(backsight->AddParent(station.Get(), 1), S_OK);
  ASSERT_EQ(backsight->AddParent(station.Get(), 2), S_OK);
  ASSERT_EQ(other->AddParent(station.Get(), 1), S_OK);

  // The relation goes in its role only.
  ASSERT_EQ(backsight->RemoveParent(station.Get(), 1), S_OK);
  EXPECT_EQ(backsight->RemoveParent(station.Get(), 1), S_FALSE);
  ComPtr<IEnumDataObject> objects;
  ASSERT_EQ(measurements->ObjectsOfParentInRole(station.Get(), 1, objects.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(objects.Get()), std::vector<int32_t>{2});
  int32_t count = 0;
  ASSERT_EQ(backsight->ParentCount(&count), S_OK);
  EXPECT_EQ(count, 1);

  // A removed object is no longer found in its set in any way, and knows no set.
  ASSERT_EQ(measurements->RemoveDataObject(backsight.Get()), S_OK);
  EXPECT_EQ(measurements->RemoveDataObject(backsight.Get()), S_FALSE);
  ASSERT_EQ(measurements->Count(&count), S_OK);
  EXPECT_EQ(count, 1);
  ComPtr<IDataObject> found;
  EXPECT_EQ(measurements->ItemByID(1, found.ReleaseAndGetAddressOf()), S_FALSE);
  ASSERT_EQ(measurements->Item(0, found.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(found.Get(), other.Get()));
  EXPECT_EQ(measurements->Item(1, found.ReleaseAndGetAddressOf()), E_INVALIDARG);
  ASSERT_EQ(measurements->ObjectsOfParent(station.Get(), objects.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(objects.Get()), std::vector<int32_t>{2});
  ComPtr<IDataObjectSet> holder;
  EXPECT_EQ(backsight->DataObjectSet(holder.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_EQ(Id(backsight.Get()), 0);

  ASSERT_EQ(measurements->RemoveAll(), S_OK);
  ASSERT_EQ(measurements->Count(&count), S_OK);
  EXPECT_EQ(count, 0);
}

TEST_F(PrivateDataSetTest, parents_left_after_a_removal_keep_their_order) {
  auto points = NewSet(kMiddleSetClsid);
  auto set = NewSet(kOuterSetClsid);
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < 3; ++i) parents.push_back(Create(points.Get()));
  // Each case relates (parent, role) in turn, removes one pair, and lists what is left.
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> related;
    std::pair<int32_t, int32_t> removed;
    std::vector<std::pair<int32_t, int32_t>> left;
  };
  const Case cases[] = {
      {"the only one", {{0, 1}}, {0, 1}, {}},
      {"the first of three", {{0, 1}, {1, 1}, {2, 2}}, {0, 1}, {{1, 1}, {2, 2}}},
      {"the middle one", {{0, 1}, {1, 1}, {2, 2}}, {1, 1}, {{0, 1}, {2, 2}}},
      {"the last one", {{0, 1}, {1, 1}, {2, 2}}, {2, 2}, {{0, 1}, {1, 1}}},
      {"the first of two roles of one parent", {{0, 1}, {0, 2}}, {0, 1}, {{0, 2}}},
      {"none in that role", {{0, 1}, {1, 1}}, {0, 2}, {{0, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto object = Create(set.Get());
    for (auto [parent, role] : c.related)
      ASSERT_EQ(object->AddParent(parents[parent].Get(), role), S_OK);
    const bool held = c.left.size() < c.related.size();
    EXPECT_EQ(object->RemoveParent(parents[c.removed.first].Get(), c.removed.second),
              held ? S_OK : S_FALSE);
    EXPECT_EQ(ParentsAmong(object.Get(), parents), c.left);
    // A second parent still goes to the end.
    ASSERT_EQ(object->AddParent(parents[2].Get(), 7), S_OK);
    ComPtr<IDataObject> last;
    int32_t role = 0;
    ASSERT_EQ(
        object->Parent(static_cast<int32_t>(c.left.size()), last.ReleaseAndGetAddressOf(), &role),
        S_OK);
    EXPECT_TRUE(com::IsSameObject(last.Get(), parents[2].Get()));
    EXPECT_EQ(role, 7);
  }
}

// PeekParents fills no more than its room and counts them all; it asks for arrays only where it
// has room, and holds none of the parents.
TEST_F(PrivateDataSetTest, parents_peeked_fill_only_their_room) {
  auto points = NewSet(kMiddleSetClsid);
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < 3; ++i) parents.push_back(Create(points.Get()));
  auto set = NewSet(kOuterSetClsid);
  auto object = Create(set.Get());
  for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(object->AddParent(parents[i].Get(), 5 - i), S_OK);
  auto storage = object.As<IDataObjectStorage>();
  auto references = [](IDataObject* parent) {
    parent->AddRef();
    return parent->Release();
  };
  std::vector<ULONG> before;
  for (ComPtr<IDataObject>& parent : parents) before.push_back(references(parent.Get()));
  struct Case {
    int32_t room;
    bool arrays;
    HRESULT result;
    int32_t filled;
  };
  const Case cases[] = {{0, false, S_OK, 0},         {2, true, S_OK, 2},
                        {3, true, S_OK, 3},          {4, true, S_OK, 3},
                        {-1, true, E_INVALIDARG, 0}, {1, false, E_INVALIDARG, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    IDataObject* peeked[4] = {};
    int32_t roles[4] = {};
    int32_t count = -1;
    EXPECT_EQ(storage->PeekParents(c.room, c.arrays ? peeked : nullptr, c.arrays ? roles : nullptr,
                                   &count),
              c.result);
    if (FAILED(c.result)) continue;
    EXPECT_EQ(count, 3);
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(peeked[i], i < c.filled ? parents[i].Get() : nullptr);
      EXPECT_EQ(roles[i], i < c.filled ? 5 - i : 0);
    }
  }
  EXPECT_EQ(storage->PeekParents(0, nullptr, nullptr, nullptr), E_POINTER);
  // None of the parents was held.
  for (size_t i = 0; i < parents.size(); ++i) EXPECT_EQ(references(parents[i].Get()), before[i]);
}

TEST_F(PrivateDataSetTest, parents_of_records_related_in_turn_keep_each_records_order) {
  auto points = NewSet(kMiddleSetClsid);
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < 5; ++i) parents.push_back(Create(points.Get()));
  std::vector<ComPtr<IDataObject>> objects;
  // The parents each object holds, as (parent, role), in the order related.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> expected(300);
  auto listed = [&](IDataObject* object) { return ParentsAmong(object, parents); };
  {
    auto set = NewSet(kOuterSetClsid);
    for (size_t i = 0; i < expected.size(); ++i) objects.push_back(Create(set.Get()));
    // Relations added a round at a time across every record, some removed between rounds, so
    // that a record's relations lie apart and removed ones are taken again by others.
    for (int32_t round = 0; round < 4; ++round) {
      for (size_t i = 0; i < objects.size(); ++i) {
        const auto parent = static_cast<int32_t>((i + round) % 5);
        ASSERT_EQ(objects[i]->AddParent(parents[parent].Get(), round), S_OK);
        expected[i].emplace_back(parent, round);
      }
      for (size_t i = round % 3; i < objects.size(); i += 3) {
        const auto [parent, role] = expected[i].front();
        ASSERT_EQ(objects[i]->RemoveParent(parents[parent].Get(), role), S_OK);
        expected[i].erase(expected[i].begin());
      }
    }
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(listed(objects[i].Get()), expected[i]);
  }
  // The set gone, each object held keeps its parents.
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(listed(objects[i].Get()), expected[i]);
}

// More records than a set keeps in memory at once: values and relations written in turn, some
// changed and removed later, read back as written once they have been out to the file and back.
TEST_F(PrivateDataSetTest, records_beyond_the_sets_window_read_back_as_written) {
  auto points = NewSet(kMiddleSetClsid);
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < 7; ++i) parents.push_back(Create(points.Get()));
  auto set = NewSet(kOuterSetClsid);
  constexpr int32_t kFields = 8;
  for (int32_t field = 0; field < kFields; ++field)
    ASSERT_EQ(set->AddField(MakeField(("F" + std::to_string(field)).c_str()).Get(), nullptr), S_OK);
  auto value = [](int32_t n, int32_t field) {
    // Names short enough for a cell, and longer ones of many lengths.
    if (field == 1)
      return com::Variant(n % 5 ? "P" + std::to_string(n)
                                : std::string(n % 97, '.') + "name " + std::to_string(n));
    return field % 3 == 2 && n % 11 ? com::Variant() : com::Variant(n * 10.0 + field);
  };
  constexpr int32_t kRecords = 40'000;
  std::vector<std::vector<std::pair<int32_t, int32_t>>> expected(kRecords);
  for (int32_t n = 0; n < kRecords; ++n) {
    auto object = Create(set.Get());
    ASSERT_EQ(Id(object.Get()), n + 1);
    for (int32_t field = 0; field < kFields; ++field) {
      if (!value(n, field).IsEmpty()) {
        ASSERT_EQ(object->PutValue(field, value(n, field)), S_OK);
      }
    }
    for (int32_t k = 0; k < 3; ++k) {
      const int32_t parent = (n / 100 + k) % 7;
      ASSERT_EQ(object->AddParent(parents[parent].Get(), k), S_OK);
      expected[n].emplace_back(parent, k);
    }
  }
  // Looked up once, the set keeps its index of relations up to date through the changes below.
  ComPtr<IEnumDataObject> related;
  ASSERT_EQ(set->ObjectsOfParentInRole(parents[3].Get(), 1, related.ReleaseAndGetAddressOf()),
            S_OK);
  auto holdingMiddle = [&] {
    size_t count = 0;
    for (int32_t n = 0; n < kRecords; ++n) count += expected[n][1] == std::pair{3, 1};
    return count;
  };
  EXPECT_EQ(Ids(related.Get()).size(), holdingMiddle());
  // Every fourth record loses its middle relation and gains another; every third changes a value.
  for (int32_t n = 0; n < kRecords; n += 3) {
    ComPtr<IDataObject> object;
    ASSERT_EQ(set->ItemByID(n + 1, object.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(object->PutValue(0, com::Variant(-n)), S_OK);
    if (n % 4) continue;
    const auto [parent, role] = expected[n][1];
    ASSERT_EQ(object->RemoveParent(parents[parent].Get(), role), S_OK);
    ASSERT_EQ(object->AddParent(parents[6].Get(), 9), S_OK);
    expected[n].erase(expected[n].begin() + 1);
    expected[n].emplace_back(6, 9);
  }
  for (int32_t n = 0; n < kRecords; ++n) {
    ComPtr<IDataObject> object;
    ASSERT_EQ(set->Item(n, object.ReleaseAndGetAddressOf()), S_OK);
    for (int32_t field = 0; field < kFields; ++field) {
      com::Variant read;
      ASSERT_EQ(object->GetValue(field, &read), S_OK);
      ASSERT_EQ(read, field == 0 && n % 3 == 0 ? com::Variant(-n) : value(n, field))
          << "record " << n << " field " << field;
    }
    ASSERT_EQ(ParentsAmong(object.Get(), parents), expected[n]) << "record " << n;
  }
  ASSERT_EQ(set->ObjectsOfParentInRole(parents[6].Get(), 9, related.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(related.Get()).size(), static_cast<size_t>((kRecords + 11) / 12));
  ASSERT_EQ(set->ObjectsOfParentInRole(parents[3].Get(), 1, related.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Ids(related.Get()).size(), holdingMiddle());
}

TEST_F(PrivateDataSetTest, parents_are_held_while_related_and_let_go_once_not) {
  auto points = NewSet(kMiddleSetClsid);
  auto set = NewSet(kOuterSetClsid);
  auto parent = Create(points.Get());
  auto references = [&] {
    parent->AddRef();
    return parent->Release();
  };
  const ULONG alone = references();
  auto object = Create(set.Get());
  // One parent in six roles: the list beyond the first grows and its entries move.
  constexpr int32_t kRoles = 6;
  for (int32_t role = 0; role < kRoles; ++role)
    ASSERT_EQ(object->AddParent(parent.Get(), role), S_OK);
  EXPECT_EQ(references(), alone + kRoles);
  // Removed first, from the middle and last, each relation lets go of its own reference.
  const int32_t removed[] = {0, 3, 5, 1};
  for (size_t i = 0; i < std::size(removed); ++i) {
    ASSERT_EQ(object->RemoveParent(parent.Get(), removed[i]), S_OK);
    EXPECT_EQ(references(), alone + kRoles - 1 - i) << "role " << removed[i];
  }
  object.Reset();
  ASSERT_EQ(set->RemoveAll(), S_OK);
  EXPECT_EQ(references(), alone);
}

TEST_F(PrivateDataSetTest, records_let_go_at_once_leave_their_parents_and_objects_whole) {
  // Many records without objects hold parents of another set and of their own, and objects in
  // their values; a few have objects alive. Whether the set is emptied or goes, the objects alive
  // keep their values and parents, and every object is let go of as often as it was held.
  for (const bool emptied : {true, false}) {
    SCOPED_TRACE(emptied ? "emptied" : "released");
    auto points = NewSet(kMiddleSetClsid);
    auto set = NewSet(kOuterSetClsid);
    ASSERT_EQ(set->AddField(MakeField("Number").Get(), nullptr), S_OK);
    ASSERT_EQ(set->AddField(MakeField("Object").Get(), nullptr), S_OK);
    constexpr int32_t kPoints = 40, kRecords = 20000, kAliveEvery = 997;
    std::vector<ComPtr<IDataObject>> parents;
    for (int32_t i = 0; i < kPoints; ++i) parents.push_back(Create(points.Get()));
    // Two records of the set itself, held here, are parents of the others too.
    parents.push_back(Create(set.Get()));
    parents.push_back(Create(set.Get()));
    Create(set.Get());  // the set holds the last object it made: not one of those
    auto references = [&](size_t p) {
      parents[p]->AddRef();
      return parents[p]->Release();
    };
    std::vector<ULONG> alone;
    for (size_t p = 0; p < parents.size(); ++p) alone.push_back(references(p));
    std::vector<ComPtr<IDataObject>> alive;
    for (int32_t i = 0; i < kRecords; ++i) {
      auto object = Create(set.Get());
      ASSERT_EQ(object->PutValue(0, com::Variant(static_cast<double>(i))), S_OK);
      // The values hold parents too: an object in a value is held as long.
      ASSERT_EQ(object->PutValue(1, com::Variant(parents[(i + 1) % kPoints].As<IUnknown>())), S_OK);
      ASSERT_EQ(object->AddParent(parents[i % kPoints].Get(), 1), S_OK);
      ASSERT_EQ(object->AddParent(parents[kPoints + i % 2].Get(), 2), S_OK);
      if (i % kAliveEvery == 0) alive.push_back(object);
    }
    if (emptied) {
      ASSERT_EQ(set->RemoveAll(), S_OK);
    } else {
      set.Reset();
    }
    for (size_t a = 0; a < alive.size(); ++a) {
      const auto i = static_cast<int32_t>(a) * kAliveEvery;
      com::Variant number, object;
      ASSERT_EQ(alive[a]->GetValue(0, &number), S_OK);
      EXPECT_EQ(number, com::Variant(static_cast<double>(i)));
      ASSERT_EQ(alive[a]->GetValue(1, &object), S_OK);
      EXPECT_EQ(object, com::Variant(parents[(i + 1) % kPoints].As<IUnknown>()));
      EXPECT_EQ(ParentsAmong(alive[a].Get(), parents),
                (std::vector<std::pair<int32_t, int32_t>>{{i % kPoints, 1}, {kPoints + i % 2, 2}}));
    }
    alive.clear();
    for (size_t p = 0; p < parents.size(); ++p) EXPECT_EQ(references(p), alone[p]) << p;
  }
}

TEST_F(PrivateDataSetTest, parents_shared_by_many_records_are_held_until_the_last_lets_go) {
  auto points = NewSet(kMiddleSetClsid);
  auto measurements = NewSet(kOuterSetClsid);
  constexpr int32_t kParents = 150, kRoles = 2;
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < kParents; ++i) parents.push_back(Create(points.Get()));
  auto references = [&](int32_t p) {
    parents[p]->AddRef();
    return parents[p]->Release();
  };
  // The set holds the last object it made as well.
  std::vector<ULONG> alone;
  for (int32_t p = 0; p < kParents; ++p) alone.push_back(references(p));
  std::vector<ComPtr<IDataObject>> children;  // null once removed
  // Each child's parents and roles, in the order related.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> related;
  auto expectParents = [&](int step) {
    SCOPED_TRACE(step);
    std::vector<bool> held(kParents, false);
    for (size_t c = 0; c < children.size(); ++c) {
      if (!children[c]) continue;
      int32_t count = 0;
      ASSERT_EQ(children[c]->ParentCount(&count), S_OK);
      ASSERT_EQ(static_cast<size_t>(count), related[c].size()) << "child " << c;
      for (int32_t i = 0; i < count; ++i) {
        ComPtr<IDataObject> parent;
        int32_t role = -1;
        ASSERT_EQ(children[c]->Parent(i, parent.ReleaseAndGetAddressOf(), &role), S_OK);
        EXPECT_EQ(parent.Get(), parents[related[c][i].first].Get()) << "child " << c;
        EXPECT_EQ(role, related[c][i].second);
        held[related[c][i].first] = true;
      }
    }
    // A parent no record holds is let go; one held is held whichever records hold it.
    for (int32_t p = 0; p < kParents; ++p) {
      if (held[p]) {
        EXPECT_GT(references(p), alone[p]) << "parent " << p;
      } else {
        EXPECT_EQ(references(p), alone[p]) << "parent " << p;
      }
    }
  };

  // Parents are related by many records, let go by all of them in turn and related again, so
  // that what is kept for a parent goes and comes back many times.
  std::mt19937 random(143);
  for (int step = 0; step < 4000; ++step) {
    if (step % 500 == 499) expectParents(step);
    const int what = static_cast<int>(random() % 10);
    if (children.empty() || what == 0) {
      children.push_back(Create(measurements.Get()));
      related.emplace_back();
      continue;
    }
    const size_t c = random() % children.size();
    if (!children[c]) continue;
    // Parents drawn from a window that moves along: each falls out of use for a while.
    const auto p = static_cast<int32_t>((step / 40 + random() % 20) % kParents);
    const auto role = static_cast<int32_t>(random() % kRoles);
    auto& held = related[c];
    const auto at = std::find(held.begin(), held.end(), std::make_pair(p, role));
    if (what < 6) {
      ASSERT_EQ(children[c]->AddParent(parents[p].Get(), role), at == held.end() ? S_OK : S_FALSE);
      if (at == held.end()) held.emplace_back(p, role);
    } else if (what < 9) {
      // Each of a child's parents goes in time.
      if (held.empty()) continue;
      const auto [oldest, oldestRole] = held.front();
      ASSERT_EQ(children[c]->RemoveParent(parents[oldest].Get(), oldestRole), S_OK);
      held.erase(held.begin());
    } else {
      ASSERT_EQ(measurements->RemoveDataObject(children[c].Get()), S_OK);
      // A removed object takes its parents with it, and lets go of them when it goes.
      int32_t count = -1;
      ASSERT_EQ(children[c]->ParentCount(&count), S_OK);
      EXPECT_EQ(static_cast<size_t>(count), held.size());
      children[c].Reset();
      held.clear();
    }
  }
  expectParents(4000);
  children.clear();
  ASSERT_EQ(measurements->RemoveAll(), S_OK);
  for (int32_t p = 0; p < kParents; ++p) EXPECT_EQ(references(p), alone[p]) << "parent " << p;
}

TEST_F(PrivateDataSetTest, object_let_go_is_made_again_with_its_record_or_kept_when_asked) {
  auto points = NewSet(kMiddleSetClsid);
  auto set = NewSet(kOuterSetClsid);
  ASSERT_EQ(set->AddField(MakeField("F0").Get(), nullptr), S_OK);
  ASSERT_EQ(set->AddField(MakeField("F1", gdb::kFieldString, 20).Get(), nullptr), S_OK);
  auto parent = Create(points.Get());
  const IDataObject* parentAddress = parent.Get();
  {
    auto object = Create(set.Get());
    ASSERT_EQ(object->PutValue(0, 2.5), S_OK);
    ASSERT_EQ(object->PutValue(1, "a longer text than eight"), S_OK);
    ASSERT_EQ(object->AddParent(parent.Get(), 2), S_OK);
    auto storage = object.As<IDataObjectStorage>();
    ASSERT_TRUE(storage);
    ASSERT_EQ(storage->PutLayerValue(0, 7), S_OK);
    EXPECT_EQ(storage->PutLayerValue(-1, 7), E_INVALIDARG);
    auto kept = Create(set.Get());
    ASSERT_EQ(kept.As<IDataObjectStorage>()->KeepObject(), S_OK);
    ASSERT_EQ(kept->PutValue(0, 4.0), S_OK);
  }
  // The record's parent is held by it, not by a live object.
  parent.Reset();

  ComPtr<IDataObject> again;
  ASSERT_EQ(set->ItemByID(1, again.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again.As<IOuterObject>()) << "made of the element class";
  EXPECT_EQ(Id(again.Get()), 1);
  com::Variant value;
  ASSERT_EQ(again->GetValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(2.5));
  ASSERT_EQ(again->GetValue(1, &value), S_OK);
  EXPECT_EQ(value, com::Variant("a longer text than eight"));
  ASSERT_EQ(again.As<IDataObjectStorage>()->GetLayerValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(7));
  ASSERT_EQ(again.As<IDataObjectStorage>()->GetLayerValue(1, &value), S_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);
  int32_t count = 0;
  ASSERT_EQ(again->ParentCount(&count), S_OK);
  ASSERT_EQ(count, 1);
  ComPtr<IDataObject> related;
  int32_t role = 0;
  ASSERT_EQ(again->Parent(0, related.ReleaseAndGetAddressOf(), &role), S_OK);
  EXPECT_EQ(related.Get(), parentAddress);
  EXPECT_EQ(role, 2);

  // While held, the object asked for is the one alive; the kept one is alive all along.
  ComPtr<IDataObject> same, kept, keptAgain;
  ASSERT_EQ(set->Item(0, same.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(same.Get(), again.Get());
  ASSERT_EQ(set->Item(1, kept.ReleaseAndGetAddressOf()), S_OK);
  const IDataObject* keptAddress = kept.Get();
  kept.Reset();
  ASSERT_EQ(set->Item(1, keptAgain.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(keptAgain.Get(), keptAddress);
  ComPtr<IEnumDataObject> children;
  ASSERT_EQ(set->ObjectsOfParent(related.Get(), children.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(children.Get()), std::vector<int32_t>{1});
  ComPtr<IEnumDataObject> matching;
  ASSERT_EQ(set->ObjectsWithValue(0, 4.0, matching.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(Ids(matching.Get()), std::vector<int32_t>{2});

  // Removed, a live object takes its record; a kept one is let go with it.
  ASSERT_EQ(set->RemoveDataObject(again.Get()), S_OK);
  EXPECT_EQ(Id(again.Get()), 0);
  ASSERT_EQ(again->GetValue(1, &value), S_OK);
  EXPECT_EQ(value, com::Variant("a longer text than eight"));
  EXPECT_EQ(again.As<IDataObjectStorage>()->KeepObject(), S_FALSE);
  auto references = [&] {
    keptAgain->AddRef();
    return keptAgain->Release();
  };
  const ULONG withSet = references();
  ASSERT_EQ(set->RemoveAll(), S_OK);
  EXPECT_EQ(references(), withSet - 1);
  ASSERT_EQ(keptAgain->GetValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(4.0));
}

TEST_F(PrivateDataSetTest, layer_values_are_told_held_when_not_empty_in_the_set_and_detached) {
  auto set = NewSet(kOuterSetClsid);
  auto other = Create(set.Get());
  auto object = Create(set.Get());
  auto storage = object.As<IDataObjectStorage>();
  ASSERT_TRUE(storage);
  // Slot 0 is never written; each slot after it takes its value over one of another kind.
  const struct {
    com::Variant value;
    HRESULT held;
  } cases[] = {
      {com::Variant(), S_FALSE},
      {2.5, S_OK},
      {int16_t{0}, S_OK},
      {com::Variant::Null(), S_OK},
      {"", S_OK},
      {"a text longer than a cell", S_OK},
      {com::Variant(other.As<IUnknown>()), S_OK},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto slot = static_cast<int32_t>(i + 1);
    ASSERT_EQ(storage->PutLayerValue(slot, i % 2 ? com::Variant("first") : com::Variant(1.5)),
              S_OK);
    ASSERT_EQ(storage->PutLayerValue(slot, cases[i].value), S_OK);
  }
  auto expectHeld = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(storage->HasLayerValue(0), S_FALSE);
    EXPECT_EQ(storage->HasLayerValue(100), S_FALSE);
    EXPECT_EQ(storage->HasLayerValue(-1), E_INVALIDARG);
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(storage->HasLayerValue(static_cast<int32_t>(i + 1)), cases[i].held) << "case " << i;
  };
  expectHeld("in the set");
  ASSERT_EQ(set->RemoveDataObject(object.Get()), S_OK);
  expectHeld("detached");

  // A record just made holds none, also at the place of one removed.
  auto fresh = Create(set.Get());
  for (size_t slot = 0; slot <= std::size(cases); ++slot)
    EXPECT_EQ(fresh.As<IDataObjectStorage>()->HasLayerValue(static_cast<int32_t>(slot)), S_FALSE);
}

TEST_F(PrivateDataSetTest, objects_held_in_any_number_are_found_as_others_are_let_go) {
  auto set = NewSet(kOuterSetClsid);
  ASSERT_EQ(set->AddField(MakeField("F0").Get(), nullptr), S_OK);
  constexpr int32_t kRecords = 3000;
  // Held objects by index; null for a record whose object was let go.
  std::vector<ComPtr<IDataObject>> held;
  for (int32_t i = 0; i < kRecords; ++i) {
    held.push_back(Create(set.Get()));
    ASSERT_EQ(held.back()->PutValue(0, i * 0.5), S_OK);
  }
  std::vector<int32_t> order(kRecords);
  for (int32_t i = 0; i < kRecords; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(2027));
  // Let go in a random order, a batch at a time; every record is then still found: a held one as
  // its object, a let go one as an object made again with its values.
  for (size_t done = 0; done < order.size();) {
    for (const size_t end = std::min(order.size(), done + 400); done < end; ++done)
      held[order[done]].Reset();
    for (int32_t i = 0; i < kRecords; ++i) {
      ComPtr<IDataObject> found;
      ASSERT_EQ(set->Item(i, found.ReleaseAndGetAddressOf()), S_OK);
      if (held[i]) {
        EXPECT_EQ(found.Get(), held[i].Get()) << "record " << i;
      }
      EXPECT_EQ(Id(found.Get()), i + 1);
      com::Variant value;
      ASSERT_EQ(found->GetValue(0, &value), S_OK);
      EXPECT_EQ(value, com::Variant(i * 0.5)) << "record " << i;
    }
  }
}

TEST_F(PrivateDataSetTest, object_nobody_holds_is_taken_over_by_the_next_record_it_presents) {
  auto set = NewSet(kOuterSetClsid);
  ASSERT_EQ(set->AddField(MakeField("F0").Get(), nullptr), S_OK);
  auto first = Create(set.Get());
  ASSERT_EQ(first->PutValue(0, 1.5), S_OK);
  ASSERT_EQ(first.As<IDataObjectStorage>()->PutLayerValue(0, 9), S_OK);
  const IDataObject* firstAddress = first.Get();
  first.Reset();

  // Let go, the object presents the next record: that record's values, id and class, none of the
  // record it presented before.
  auto second = Create(set.Get());
  EXPECT_EQ(second.Get(), firstAddress);
  EXPECT_TRUE(second.As<IOuterObject>());
  EXPECT_EQ(Id(second.Get()), 2);
  com::Variant value;
  ASSERT_EQ(second->GetValue(0, &value), S_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);
  ASSERT_EQ(second.As<IDataObjectStorage>()->GetLayerValue(0, &value), S_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);
  ASSERT_EQ(second->PutValue(0, 2.5), S_OK);

  // Held, it stays with its record; the record it left is presented by another object.
  ComPtr<IDataObject> again, third;
  ASSERT_EQ(set->Item(0, again.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_NE(again.Get(), second.Get());
  EXPECT_EQ(Id(again.Get()), 1);
  ASSERT_EQ(again->GetValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(1.5));
  ASSERT_EQ(again.As<IDataObjectStorage>()->GetLayerValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(9));
  third = Create(set.Get());
  EXPECT_NE(third.Get(), second.Get());
  EXPECT_NE(third.Get(), again.Get());
  ASSERT_EQ(second->GetValue(0, &value), S_OK);
  EXPECT_EQ(value, com::Variant(2.5));

  // Removed, the object takes its record and presents no other.
  ASSERT_EQ(set->RemoveDataObject(third.Get()), S_OK);
  const IDataObject* removedAddress = third.Get();
  third.Reset();
  second.Reset();
  auto fourth = Create(set.Get());
  EXPECT_NE(fourth.Get(), removedAddress);
  EXPECT_EQ(Id(fourth.Get()), 4);
}

TEST_F(PrivateDataSetTest, last_object_made_and_kept_stays_with_its_record_until_let_go) {
  // After KeepObject on the object made last: how many objects are made after it, and how its
  // record is let go.
  const struct {
    int madeAfter;
    bool removed;  // RemoveDataObject, else RemoveAll
  } cases[] = {{0, false}, {0, true}, {1, false}, {1, true}, {3, true}};
  for (size_t c = 0; c < std::size(cases); ++c) {
    SCOPED_TRACE(c);
    auto set = NewSet(kOuterSetClsid);
    ASSERT_EQ(set->AddField(MakeField("F0").Get(), nullptr), S_OK);
    auto kept = Create(set.Get());
    ASSERT_EQ(kept->PutValue(0, 1.5), S_OK);
    ASSERT_EQ(kept.As<IDataObjectStorage>()->KeepObject(), S_OK);
    EXPECT_EQ(kept.As<IDataObjectStorage>()->KeepObject(), S_OK);  // kept once
    // Objects made later, each let go at once, present records of their own.
    for (int i = 0; i < cases[c].madeAfter; ++i) {
      auto later = Create(set.Get());
      EXPECT_NE(later.Get(), kept.Get());
      ASSERT_EQ(later->PutValue(0, 2.5 + i), S_OK);
    }
    ComPtr<IDataObject> found;
    ASSERT_EQ(set->ItemByID(1, found.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(found.Get(), kept.Get());
    found.Reset();
    for (int i = 0; i < cases[c].madeAfter; ++i) {
      ASSERT_EQ(set->ItemByID(2 + i, found.ReleaseAndGetAddressOf()), S_OK);
      EXPECT_NE(found.Get(), kept.Get());
      com::Variant value;
      ASSERT_EQ(found->GetValue(0, &value), S_OK);
      EXPECT_EQ(value, com::Variant(2.5 + i));
    }
    found.Reset();
    if (cases[c].removed) {
      ASSERT_EQ(set->RemoveDataObject(kept.Get()), S_OK);
      ASSERT_EQ(set->ItemByID(1, found.ReleaseAndGetAddressOf()), S_FALSE);
    }
    ASSERT_EQ(set->RemoveAll(), S_OK);
    // The set let go of it once: only this test holds it.
    kept->AddRef();
    EXPECT_EQ(kept->Release(), 1u);
    EXPECT_EQ(Id(kept.Get()), 0);
    com::Variant value;
    ASSERT_EQ(kept->GetValue(0, &value), S_OK);
    EXPECT_EQ(value, com::Variant(1.5));
    // The record's place taken again is presented afresh.
    auto fresh = Create(set.Get());
    EXPECT_NE(fresh.Get(), kept.Get());
    ASSERT_EQ(fresh->GetValue(0, &value), S_OK);
    EXPECT_EQ(value.vt, VT_EMPTY);
  }
}

TEST_F(PrivateDataSetTest, object_outliving_its_set_knows_no_set) {
  ComPtr<IDataObject> object;
  {
    auto set = NewSet(kOuterSetClsid);
    object = Create(set.Get());
  }
  ComPtr<IDataObjectSet> holder;
  EXPECT_EQ(object->DataObjectSet(holder.ReleaseAndGetAddressOf()), E_FAIL);
  com::Variant value;
  EXPECT_EQ(object->GetValue(0, &value), E_INVALIDARG);
}

// An element class that makes a generic object of its own after the one at its bottom.
class OuterObjectWithSpare : public com::ComObject<IOuterObject> {
 public:
  int Layer() override { return 3; }
  HRESULT FinalConstruct() override {
    if (HRESULT hr = CoCreateInstance(surveycore::kClsidPrivateDataObject, ControllingUnknown(),
                                      CLSCTX_INPROC_SERVER, IUnknown::kIid,
                                      inner_.ReleaseAndGetVoidAddress());
        FAILED(hr))
      return hr;
    if (HRESULT hr = com::CreateObject(surveycore::kClsidPrivateDataObject, &spare_); FAILED(hr))
      return hr;
    spares.push_back(spare_);
    return S_OK;
  }
  static inline std::vector<ComPtr<IDataObject>> spares;

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    return inner_->QueryInterface(iid, ppv);
  }

 private:
  ComPtr<IUnknown> inner_;
  ComPtr<IDataObject> spare_;
};

TEST_F(PrivateDataSetTest, the_generic_object_at_the_bottom_is_tied_in_whatever_else_was_made) {
  com::RegisterClass(
      {.clsid = kOuterObjectClsid, .create = [](IUnknown* outer, REFIID iid, void** ppv) {
         return com::CreateInstance<OuterObjectWithSpare>(outer, iid, ppv);
       }});
  auto set = NewSet(kOuterSetClsid);
  ASSERT_EQ(set->AddField(MakeField("F0").Get(), nullptr), S_OK);
  auto first = Create(set.Get());
  auto second = Create(set.Get());
  RegisterLayerClasses();

  ASSERT_EQ(OuterObjectWithSpare::spares.size(), 2u);
  const ComPtr<IDataObject> made[] = {first, second};
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Id(made[i].Get()), i + 1);
    ComPtr<IDataObjectSet> holder;
    ASSERT_EQ(made[i]->DataObjectSet(holder.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(com::IsSameObject(holder.Get(), set.Get()));
    EXPECT_EQ(made[i]->PutValue(0, 2.5), S_OK);
    // The spare is no object of the set.
    EXPECT_EQ(Id(OuterObjectWithSpare::spares[i].Get()), 0);
    EXPECT_EQ(OuterObjectWithSpare::spares[i]->DataObjectSet(holder.ReleaseAndGetAddressOf()),
              E_FAIL);
  }
  OuterObjectWithSpare::spares.clear();
}

TEST_F(PrivateDataSetTest, failures_to_create_a_layer_reach_the_caller) {
  // A generic set that cannot be made fails the set around it.
  com::testing::FailCreation(surveycore::kClsidPrivateDataSet, E_OUTOFMEMORY);
  ComPtr<IDataObjectSet> set;
  EXPECT_EQ(com::CreateObject(kOuterSetClsid, &set), E_OUTOFMEMORY);
  com::testing::FailCreation(surveycore::kClsidPrivateDataSet, S_OK);

  // An element class that cannot be made fails CreateDataObject, and the set stays empty.
  set = NewSet(kOuterSetClsid);
  com::testing::FailCreation(kOuterObjectClsid, E_UNEXPECTED);
  ComPtr<IDataObject> object;
  EXPECT_EQ(set->CreateDataObject(object.ReleaseAndGetAddressOf()), E_UNEXPECTED);
  com::testing::FailCreation(kOuterObjectClsid, S_OK);
  EXPECT_FALSE(object);
  int32_t count = -1;
  ASSERT_EQ(set->Count(&count), S_OK);
  EXPECT_EQ(count, 0);
}

}  // namespace
