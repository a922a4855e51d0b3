/*
 * Checks data sets and their objects that are built in COM layers, a generic set or object at the
 * bottom and outer classes around it. Most tests make a set with NewSet, add fields to it, make
 * objects with Create and then read the same state back by another way: through the schema, an
 * enumeration, an ID or the object itself. IDs start at 1 in each set and follow the order of
 * creation, which the expected lists rely on. Several tests also take an object out of its set, or
 * let the set go first, to see what the object still knows. Class registrations and injected
 * failures are shared state, so a test that changes them sets them back before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LayeredDataSet.h"
#include "PrivateDataSetFixture.h"
#include "com/ClassIdentifier.h"
#include "com/Object.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataObjectStorage.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/UnitCategory.h"
#include "surveycore/UnitCode.h"

namespace {

using com::ComPtr;
using namespace surveycore_test;

TEST_F(PrivateDataSetTest, object_of_a_layered_set_is_of_the_outer_class_with_one_identity) {
  auto set = NewSet(kOuterSetClsid);
  // The set answers for all three layers.
  ASSERT_TRUE(set.As<IOuterSet>() && set.As<IMiddleSet>() && set.As<IDataSetSchema>());
  // COM lets two interface pointers of one object differ in address, so identity is compared
  // through IsSameObject and not by comparing the two pointers.
  EXPECT_TRUE(com::IsSameObject(set.As<IDataSetSchema>().Get(), set.As<IOuterSet>().Get()));
  int32_t kind = 0;
  // Asked through the general set interface, Kind must still give the outer layer's answer and not
  // that of a set further in.
  ASSERT_EQ(set->Kind(&kind), S_OK);
  EXPECT_EQ(kind, kOuterKind);

  auto object = Create(set.Get());
  auto outer = object.As<IOuterObject>();
  auto middle = object.As<IMiddleObject>();
  auto generic = object.As<IDataObject>();
  ASSERT_TRUE(outer && middle && generic);
  // Each layer answers for itself: 3 from the outer and 2 from the middle interface of the same
  // object.
  EXPECT_EQ(outer->Layer(), 3);
  EXPECT_EQ(middle->Layer(), 2);
  // COM's identity rule: a query for IUnknown gives the same pointer from whichever interface it
  // starts, so here plain pointer equality is the right check.
  EXPECT_EQ(outer.As<IUnknown>().Get(), generic.As<IUnknown>().Get());
  EXPECT_TRUE(com::IsSameObject(middle.Get(), generic.Get()));
  // The way back from an inner layer's interface must lead to the outer object too, or a caller
  // holding only the middle interface would be cut off from the rest.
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
  // An ID with no object is an ordinary miss, S_FALSE and no object, not an error. SUCCEEDED is
  // true for S_FALSE as well, so callers have to compare with S_OK or test the pointer.
  EXPECT_EQ(set->ItemByID(3, byId.ReleaseAndGetAddressOf()), S_FALSE);
  EXPECT_FALSE(byId);
}

TEST_F(PrivateDataSetTest, generic_set_alone_makes_generic_objects) {
  auto set = NewSet(surveycore::kClsidPrivateDataSet);
  // ElementClass names the class of the objects a set makes. With no outer layer around the set it
  // is the generic class, so the object made below has no outer interface to offer.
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
  // Set and schema add to one list: the field added through the schema gets index 1, right after
  // the one added through the set.
  ASSERT_EQ(schema->AddField(MakeField("Northing").Get(), &index), S_OK);
  EXPECT_EQ(index, 1);
  // Names are unique without regard to case, so "EASTING" collides with "Easting".
  EXPECT_EQ(set->AddField(MakeField("EASTING").Get(), &index), E_INVALIDARG);

  ASSERT_EQ(schema->FindField("northing", &index), S_OK);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(schema->FindField("Height", &index), S_FALSE);
  EXPECT_EQ(index, -1);

  auto object = Create(set.Get());
  ASSERT_EQ(object->PutValue(1, 4711.25), S_OK);
  // A field added after the object was made starts empty for it.
  ComPtr<IFields> fields;
  // Fetched before the third field is added, yet it counts three fields further down: the field
  // list follows the schema and is no snapshot.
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
  // The variant still holds 4711.25 from the read before, so this also shows that reading a field
  // without a value empties it.
  ASSERT_EQ(object->GetValue(2, &value), S_OK);
  EXPECT_TRUE(value.IsEmpty());
  // Three fields make 0 to 2 the valid indexes; 3 and -1 are refused on reading and writing alike.
  EXPECT_EQ(object->GetValue(3, &value), E_INVALIDARG);
  EXPECT_EQ(object->PutValue(-1, 1.0), E_INVALIDARG);

  ComPtr<IEnumDataObject> matching;
  // The integer 4711 must not find 4711.25: a search by value neither truncates nor rounds what is
  // stored.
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
  // The schema hands back the very reference it was given, not an equal copy.
  EXPECT_EQ(unit.Get(), meter.Get());
  CLSID categoryId;
  ASSERT_EQ(category.As<IUID>()->Guid(&categoryId, nullptr), S_OK);
  EXPECT_EQ(categoryId, survey::kUnitCategoryLength);
  // A field without a unit is no error: the call succeeds and gives no reference. The category may
  // be left out by passing null.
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
  // `unit` does not own what it points to; `meter` above keeps the reference alive while the table
  // is in use.
  struct Case {
    const char* name;
    HRESULT result;
    IScalarReference* unit;
  };
  // A field that exists but has no unit succeeds with null, while an unknown or null name fails.
  // The result code is thus the only way to tell the two apart.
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
  // One name is the beginning of another here, so a search that compared only a prefix would mix
  // the two up; "Eastin" below must match neither.
  ASSERT_EQ(set->AddField(MakeField("EastingSD").Get(), nullptr), S_OK);
  struct Case {
    const char* name;
    int32_t index;
  };
  const Case before[] = {{"Easting", 0}, {"EASTINGsd", 1}, {"easting", 0},
                         {"Eastin", -1}, {"Height", -1},   {"", -1}};
  const Case after[] = {{"Easting", 0}, {"EastingSD", 1}, {"height", 2}, {"HEIGHT", 2}};
  auto check = [&](const Case& c) {
    // -7 is neither a field's index nor the -1 of a miss, so a FindField that left the index
    // untouched would be noticed.
    int32_t index = -7;
    EXPECT_EQ(schema->FindField(c.name, &index), c.index < 0 ? S_FALSE : S_OK) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
  };
  // "Height" is looked up here before it exists and found at index 2 afterwards, so a miss must
  // not be remembered once a field is added.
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
  // Made first, so that the object under test is not the set's first one; it also serves as the
  // object stored in field 10.
  auto other = Create(set.Get());
  auto object = Create(set.Get());
  CY cents{12345};
  DECIMAL decimal{2, 0x80, 0, 314};
  // The position in this table is the field's number. The Int64 value, minus two to the 40th, does
  // not fit in 32 bits and would show a narrowing.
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
    // Even fields first hold 1.5 and odd ones "first". Field 8 therefore goes from number to text,
    // and field 7 from text to a 64-bit integer.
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
    // Field 5 has to stay last: the failure checks after this loop expect `reused` still to hold
    // its date.
    for (int32_t field : {8, 7, 10, 2, 11, 4, 9, 0, 3, 6, 1, 5}) {
      ASSERT_EQ(object->GetValue(field, &reused), S_OK);
      EXPECT_EQ(reused, field == 4 ? com::Variant() : values[field]) << "field " << field;
    }
    // A read fails as the copy of its value does, and leaves the variant as it was.
    for (int32_t field : {0, 8, 10}) {
      // Armed anew for each field, as every round needs a failing copy of its own: a number, a
      // text and an object.
      com::testing::FailVariantCopy(1);
      EXPECT_EQ(object->GetValue(field, &reused), E_OUTOFMEMORY) << "field " << field;
      EXPECT_EQ(reused, values[5]);
    }
    // Failures are switched off again because this lambda runs a second time, and the reads after
    // it must succeed.
    com::testing::FailVariantCopy(0);
  };
  expectValues("in the set");

  // A detached object keeps its values up to the last field it was given.
  ASSERT_EQ(set->RemoveDataObject(object.Get()), S_OK);
  expectValues("detached");
  com::Variant beyond;
  // Field 11 was the highest one written, so a detached object still answers for 0 to 11 and
  // refuses 12. It can also still be written to, as the next lines show.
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
  // Gives what field `field` of record `n` must hold, both for writing and for checking. Record
  // 300 has "text 300" in field 1, record 301 a date, record 302 the object and record 303
  // nothing; field 2 starts with record 600.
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
      // Empty values are not written at all, so a reused place must not show its former holder's.
      // Record 318 keeps an object in field 1 and is removed; record 319 leaves that field alone
      // and must read it as empty.
      if (!expected(n, field).IsEmpty()) {
        ASSERT_EQ(object->PutValue(field, expected(n, field)), S_OK);
      }
    }
    // Every seventh is removed, and its place taken by the next ones.
    if (n % 7 == 3) {
      ASSERT_EQ(set->RemoveDataObject(object.Get()), S_OK);
      // Holding the pointer keeps the removed object alive, so its values can be checked after
      // others have taken its place.
      removed.emplace_back(object, n);
    } else {
      // Keyed by the ID the set gave, so the check does not depend on how IDs or item indexes
      // relate to `n`.
      recordOfId[Id(object.Get())] = n;
    }
  }
  auto expectValues = [&](IDataObject* object, int n) {
    for (int32_t field = 0; field < 3; ++field) {
      // A removed object has ID 0 and answers only up to the last field it was given. Record 3
      // never got field 2, so reading it there would be refused instead of giving an empty value.
      if (expected(n, field).IsEmpty() && Id(object) == 0) continue;  // beyond what it took
      com::Variant read;
      ASSERT_EQ(object->GetValue(field, &read), S_OK);
      ASSERT_EQ(read, expected(n, field)) << "record " << n << " field " << field;
    }
  };
  int32_t count = 0;
  ASSERT_EQ(set->Count(&count), S_OK);
  // Records 3, 10, 17 and so on to 997 are removed, 143 in all. That leaves 857, and `other` makes
  // the count 858.
  ASSERT_EQ(static_cast<size_t>(count), recordOfId.size() + 1);
  // Index 0 is `other`, made before the records and absent from the map, so the walk starts at 1.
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
  // The lengths sit on both sides of 8 and 16 bytes, with one of 303. The text with a zero byte
  // needs its explicit length, or the string would end at "a"; others hold bytes that are not
  // valid UTF-8.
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
      std::string(300, 'x').append("end"),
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
      // The type is asserted before `bstrVal` is touched, since that member only means something
      // for a text.
      ASSERT_EQ(read.vt, VT_BSTR);
      // An empty text has to stay an empty text and not turn into a null one; the end of this test
      // checks the opposite case.
      EXPECT_FALSE(read.bstrVal.IsNull());
      EXPECT_EQ(read.bstrVal.str(), texts[t]) << "field " << field;
    }
  }
  // A text found by value is each object's own.
  ComPtr<IEnumDataObject> found;
  ASSERT_EQ(set->ObjectsWithValue(1, texts[5], found.ReleaseAndGetAddressOf()), S_OK);
  // texts[5] went to the sixth object made, whose ID is 6.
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
  // The parents belong to a set of their own, so making them uses up no IDs in `set`.
  std::vector<ComPtr<IDataObject>> parents;
  for (int32_t i = 0; i < 4; ++i) parents.push_back(Create(points.Get()));

  // Each object gets the last `values` fields, highest first (text in odd fields), and the first
  // `parents` points, each in a role of its own.
  struct Case {
    int32_t values;
    int32_t parents;
  };
  // Value and parent counts rise and fall independently from one object to the next, once repeat,
  // and reach zero in either list. Something kept from the previous object would show up as an
  // extra value or parent.
  const Case cases[] = {{3, 2}, {1, 0}, {8, 4}, {0, 1}, {5, 3}, {5, 3}, {2, 4}, {7, 1}};
  // Values differ for every pair of object and field: object 2 has 24.0 in field 4 and "v25" in
  // field 5.
  auto valueOf = [](int32_t object, int32_t field) {
    return field % 2 ? com::Variant("v" + std::to_string(object * 10 + field))
                     : com::Variant(object * 10.0 + field);
  };
  std::vector<ComPtr<IDataObject>> objects;
  for (int32_t o = 0; o < static_cast<int32_t>(std::size(cases)); ++o) {
    objects.push_back(Create(set.Get()));
    // Writing from the highest field down makes the first write the one that needs the most room.
    // With 3 values, fields 7, 6 and 5 are written, and 0 to 4 must read as empty.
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
    // Object `o` has parent `p` if it was given more than `p` parents. Parent 3 is held by the
    // objects with four, IDs 3 and 7, and the search must list them in that order.
    for (int32_t o = 0; o < static_cast<int32_t>(std::size(cases)); ++o)
      if (cases[o].parents > p) holders.push_back(Id(objects[o].Get()));
    ComPtr<IEnumDataObject> found;
    ASSERT_EQ(set->ObjectsOfParentInRole(parents[p].Get(), 10 + p, found.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(Ids(found.Get()), holders) << "parent " << p;
  }
}

TEST_F(PrivateDataSetTest, object_outliving_its_set_knows_no_set) {
  ComPtr<IDataObject> object;
  {
    auto set = NewSet(kOuterSetClsid);
    // The object must not keep its set alive: when the block ends the set goes, and only the
    // object is left.
    object = Create(set.Get());
  }
  ComPtr<IDataObjectSet> holder;
  EXPECT_EQ(object->DataObjectSet(holder.ReleaseAndGetAddressOf()), E_FAIL);
  com::Variant value;
  // No value was ever put, so without a set there is not even a field 0 to read.
  EXPECT_EQ(object->GetValue(0, &value), E_INVALIDARG);
}

// An element class that makes a generic object of its own after the one at its bottom.
class OuterObjectWithSpare : public com::ComObject<IOuterObject> {
 public:
  int Layer() override { return 3; }
  // Makes the inner object first, aggregated under this one, and the spare second. The last
  // generic object created is thus not the one at the bottom, and a set that tied in the latest
  // one would pick the wrong object.
  HRESULT FinalConstruct() override {
    // COM requires an aggregated object to be created by asking for IUnknown; that pointer is the
    // inner object's own and does not lead back to the outer one.
    if (HRESULT hr = CoCreateInstance(surveycore::kClsidPrivateDataObject, ControllingUnknown(),
                                      CLSCTX_INPROC_SERVER, IUnknown::kIid,
                                      inner_.ReleaseAndGetVoidAddress());
        FAILED(hr))
      return hr;
    if (HRESULT hr = com::CreateObject(surveycore::kClsidPrivateDataObject, &spare_); FAILED(hr))
      return hr;
    // The shared list adds a reference of its own, which lets the test reach the spares but also
    // keeps them alive until the list is cleared.
    spares.push_back(spare_);
    return S_OK;
  }
  static inline std::vector<ComPtr<IDataObject>> spares;

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    // Goes to the inner object's own IUnknown; a pointer that passed queries on to the outer
    // object would send the request round in a circle.
    return inner_->QueryInterface(iid, ppv);
  }

 private:
  ComPtr<IUnknown> inner_;
  ComPtr<IDataObject> spare_;
};

TEST_F(PrivateDataSetTest, the_generic_object_at_the_bottom_is_tied_in_whatever_else_was_made) {
  // Takes over the class ID from which the outer set makes its objects, so Create below yields
  // this class without the set being changed.
  com::RegisterClass(
      {.clsid = kOuterObjectClsid, .create = [](IUnknown* outer, REFIID iid, void** ppv) {
         return com::CreateInstance<OuterObjectWithSpare>(outer, iid, ppv);
       }});
  auto set = NewSet(kOuterSetClsid);
  ASSERT_EQ(set->AddField(MakeField("F0").Get(), nullptr), S_OK);
  auto first = Create(set.Get());
  auto second = Create(set.Get());
  // The usual layer classes are registered again before any assertion that could leave the test
  // early, so later tests do not get the class with the spare.
  RegisterLayerClasses();

  // One spare for each object shows that the class above was really used, and the loop below needs
  // both entries.
  ASSERT_EQ(OuterObjectWithSpare::spares.size(), 2u);
  const ComPtr<IDataObject> made[] = {first, second};
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Id(made[i].Get()), i + 1);
    ComPtr<IDataObjectSet> holder;
    ASSERT_EQ(made[i]->DataObjectSet(holder.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(com::IsSameObject(holder.Get(), set.Get()));
    // Accepting a value for field 0 shows that the object reaches the set's fields, which an
    // object not tied in could not.
    EXPECT_EQ(made[i]->PutValue(0, 2.5), S_OK);
    // The spare is no object of the set.
    EXPECT_EQ(Id(OuterObjectWithSpare::spares[i].Get()), 0);
    EXPECT_EQ(OuterObjectWithSpare::spares[i]->DataObjectSet(holder.ReleaseAndGetAddressOf()),
              E_FAIL);
  }
  // The list is static and would otherwise hold the spares beyond this test.
  OuterObjectWithSpare::spares.clear();
}

TEST_F(PrivateDataSetTest, failures_to_create_a_layer_reach_the_caller) {
  // A generic set that cannot be made fails the set around it.
  com::testing::FailCreation(surveycore::kClsidPrivateDataSet, E_OUTOFMEMORY);
  ComPtr<IDataObjectSet> set;
  // The two failures use different codes, so a layer that replaced the code with one of its own
  // would be noticed.
  EXPECT_EQ(com::CreateObject(kOuterSetClsid, &set), E_OUTOFMEMORY);
  // Setting S_OK lifts the injected failure; without it the NewSet that follows could not make its
  // generic set.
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
