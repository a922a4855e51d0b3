#include "../src/HeldValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "../src/SurveyObject.h"
#include "surveycore/SurveyObjectInterfaces.h"

namespace surveycore {
namespace {

// The values as a sink is given them: an aggregated one as "#place", an own one by its name.
class Recorded final : public ValueSink {
 public:
  void Aggregated(uint8_t place, com::Variant&& value) override {
    values.emplace_back("#" + std::to_string(place), std::move(value));
  }
  void Own(uint8_t known, std::string_view name, com::Variant&& value) override {
    values.emplace_back(
        known == OwnName::kUnknown ? std::string(name) : std::string(kKnownOwnNames[known]),
        std::move(value));
  }
  std::vector<std::pair<std::string, com::Variant>> values;
};

std::vector<std::pair<std::string, com::Variant>> All(const HeldValues& held) {
  Recorded recorded;
  held.ReadAggregatedTo(recorded);
  held.ReadOwnTo(recorded);
  return recorded.values;
}

using Values = std::vector<std::pair<std::string, com::Variant>>;

TEST(HeldValuesTest, OwnValuesPutAgainKeepTheirPlaceWhateverTheirRoom) {
  HeldValues held;
  held.SetOwn("Name", com::Variant(std::string("1000")));
  held.SetOwn(OwnName::Of("Colour"), com::Variant(std::string("red")));
  held.SetOwn("Code", com::Variant(std::string("TREE")));
  held.SetOwn("CompensatorOn", com::Variant(int16_t{1}));
  // Known names first, each group in the order put.
  EXPECT_EQ(All(held), (Values{{"Name", com::Variant(std::string("1000"))},
                               {"Code", com::Variant(std::string("TREE"))},
                               {"CompensatorOn", com::Variant(int16_t{1})},
                               {"Colour", com::Variant(std::string("red"))}}));

  // A longer text moves the entries after it; a number in place of a text; another name's value.
  const std::string note(300, 'n');
  held.SetOwn("Name", com::Variant(note));
  held.SetOwn("Code", com::Variant(2.5));
  held.SetOwn(OwnName::Of("Colour"), com::Variant(std::string("blue")));
  EXPECT_EQ(held.Own("Name"), com::Variant(note));
  EXPECT_EQ(held.Own("Code"), com::Variant(2.5));
  EXPECT_EQ(held.Own(OwnName::Of("Colour")), com::Variant(std::string("blue")));
  EXPECT_TRUE(held.Own("Remarks").IsEmpty());
  EXPECT_TRUE(held.Own(OwnName::Of("Colours")).IsEmpty());

  // An empty value drops the value; put again, it comes last.
  held.SetOwn("Name", com::Variant());
  held.SetOwn(OwnName::Of("Colour"), com::Variant());
  held.SetOwn("Remarks", com::Variant());
  EXPECT_EQ(All(held),
            (Values{{"Code", com::Variant(2.5)}, {"CompensatorOn", com::Variant(int16_t{1})}}));
  held.SetOwn("Name", com::Variant(std::string("1001")));
  held.Fit();
  EXPECT_EQ(All(held), (Values{{"Code", com::Variant(2.5)},
                               {"CompensatorOn", com::Variant(int16_t{1})},
                               {"Name", com::Variant(std::string("1001"))}}));
  held.SetOwn("Code", com::Variant());
  held.SetOwn("CompensatorOn", com::Variant());
  held.SetOwn("Name", com::Variant());
  EXPECT_TRUE(All(held).empty());
}

TEST(HeldValuesTest, AggregatedValuesKeepTheOrderOfTheirPlacesBesideTheOwnOnes) {
  HeldValues held;
  EXPECT_FALSE(held.Position());
  held.SetPosition(std::pair{1.5, 2.5});
  held.SetOwn("Name", com::Variant(std::string("1000")));
  held.PutAggregated(5, com::Variant(5.0));
  held.PutAggregated(2, com::Variant(2.0));
  held.PutAggregated(9, com::Variant(std::string("nine")));
  held.PutAggregated(5, com::Variant(std::string("five, now a text")));
  held.PutAggregated(7, com::Variant());  // none held: nothing
  EXPECT_EQ(All(held), (Values{{"#2", com::Variant(2.0)},
                               {"#5", com::Variant(std::string("five, now a text"))},
                               {"#9", com::Variant(std::string("nine"))},
                               {"Name", com::Variant(std::string("1000"))}}));
  held.PutAggregated(2, com::Variant());
  // After those held, as given.
  const std::pair<uint8_t, com::Variant> appended[] = {{1, com::Variant(1.0)}, {4, com::Variant()}};
  held.AppendAggregated(appended);
  EXPECT_EQ(All(held), (Values{{"#5", com::Variant(std::string("five, now a text"))},
                               {"#9", com::Variant(std::string("nine"))},
                               {"#1", com::Variant(1.0)},
                               {"Name", com::Variant(std::string("1000"))}}));
  held.SetPosition(std::pair{3.5, 4.5});
  held.DropAggregated();
  EXPECT_EQ(All(held), (Values{{"Name", com::Variant(std::string("1000"))}}));
  EXPECT_EQ(held.Position(), std::pair(3.5, 4.5));
  held.SetPosition(std::nullopt);
  EXPECT_FALSE(held.Position());
  EXPECT_EQ(All(held), (Values{{"Name", com::Variant(std::string("1000"))}}));
}

// A very long text and a value that is no number or plain text are variants of their own.
TEST(HeldValuesTest, LongTextsAndOtherValuesAreHeldWhole) {
  HeldValues held;
  const std::string longText(100'000, 'x');
  com::Variant withBits(std::string("text"));
  withBits.ullVal = 7;  // not plain: its characters do not say all of it
  held.SetOwn("Remarks", com::Variant(longText));
  held.PutAggregated(3, withBits);
  held.SetOwn(OwnName::Of("Other"), com::Variant(longText));
  held.Fit();
  EXPECT_EQ(held.Own("Remarks"), com::Variant(longText));
  EXPECT_EQ(held.Own(OwnName::Of("Other")), com::Variant(longText));
  Recorded recorded;
  held.ReadAggregatedTo(recorded);
  ASSERT_EQ(recorded.values.size(), 1u);
  EXPECT_EQ(recorded.values[0].second.ullVal, 7u);
  EXPECT_EQ(recorded.values[0].second.bstrVal.str(), "text");
  held.SetOwn("Remarks", com::Variant(std::string("short")));
  EXPECT_EQ(held.Own("Remarks"), com::Variant(std::string("short")));
}

// A text's size takes a byte below 255 and three from there; the entries after it are found.
TEST(HeldValuesTest, TextsOfEverySizeAreHeldWithTheEntriesAfterThem) {
  for (const size_t size : {size_t{0}, size_t{254}, size_t{255}, size_t{256}, size_t{65'535}}) {
    SCOPED_TRACE(size);
    HeldValues held;
    const std::string text(size, 't');
    held.SetOwn("Description", com::Variant(text));
    held.SetOwn("Code", com::Variant(std::string("TREE")));
    held.PutAggregated(4, com::Variant(1.25));
    held.Fit();
    EXPECT_EQ(All(held), (Values{{"#4", com::Variant(1.25)},
                                 {"Description", com::Variant(text)},
                                 {"Code", com::Variant(std::string("TREE"))}}));
  }
}

// Values packed into a holder's memory are read there, copied back into values of their own (the
// copy's variants its own) or taken back, and dropped there; a point's easting and northing keep
// their type.
TEST(HeldValuesTest, PackedValuesAreReadCopiedAndDroppedWhereTheyAre) {
  HeldValues held;
  EXPECT_EQ(held.PackedSize(), 0u);
  const std::string longText(70'000, 'x');
  held.SetPosition(std::pair{1.5, 2.5});
  held.SetOwn("Name", com::Variant(std::string("1000")));
  held.SetOwn("Remarks", com::Variant(longText));
  held.PutAggregated(2, com::Variant(500100.25));
  held.PutAggregated(3, com::Variant(int32_t{7}));
  const Values all = All(held);
  std::vector<std::byte> memory(held.PackedSize() + 4);
  void* packed = memory.data() + 4;
  held.PackInto(packed);
  EXPECT_TRUE(All(held).empty());
  EXPECT_EQ(HeldValues::PackedSize(packed), memory.size() - 4);
  {
    const HeldValues::View view(packed);
    EXPECT_EQ(All(*view), all);
    EXPECT_EQ(view->Position(), std::pair(1.5, 2.5));
    EXPECT_EQ(view->Own("Remarks"), com::Variant(longText));
  }
  HeldValues copy;
  copy.SetOwn("Code", com::Variant(std::string("gone")));
  copy.CopyFrom(packed);
  EXPECT_EQ(All(copy), all);
  EXPECT_EQ(All(copy)[0].second.vt, VT_R8);
  HeldValues::DropPacked(packed);  // the copy's long text is its own
  copy.SetOwn("Remarks", com::Variant(std::string("short")));
  copy.SetPosition(std::nullopt);
  copy.Fit();
  EXPECT_EQ(copy.Own("Remarks"), com::Variant(std::string("short")));
  copy.CopyFrom(nullptr);
  EXPECT_TRUE(All(copy).empty());

  // Taken, the values own what the packed ones owned: the packed memory is only memory then.
  HeldValues source;
  source.SetOwn(OwnName::Of("Other"), com::Variant(longText));
  std::vector<std::byte> again(source.PackedSize());
  source.PackInto(again.data());
  HeldValues taken;
  taken.SetOwn("Name", com::Variant(std::string("gone")));
  taken.TakeFrom(again.data());
  EXPECT_EQ(All(taken), (Values{{"Other", com::Variant(longText)}}));
}

// A text put as a text is held as the same text put as a variant: in its entry, or a variant of
// its own when very long; a null text drops the value.
TEST(HeldValuesTest, TextsPutAsTextsAreHeldAsTheirVariants) {
  for (const size_t size : {size_t{0}, size_t{7}, size_t{300}, size_t{65'535}, size_t{70'000}}) {
    SCOPED_TRACE(size);
    const std::string text(size, 'd');
    HeldValues asText, asVariant;
    for (HeldValues* held : {&asText, &asVariant}) {
      held->SetOwn("Name", com::Variant(std::string("1000")));
      held->PutAggregated(3, com::Variant(2.5));
    }
    asText.SetOwnText("Description", com::Bstr(text));
    asVariant.SetOwn("Description", com::Variant(text));
    asText.SetOwnText("Code", com::Bstr("TREE"));
    asVariant.SetOwn("Code", com::Variant(std::string("TREE")));
    EXPECT_EQ(All(asText), All(asVariant));
    EXPECT_EQ(asText.PackedSize(), asVariant.PackedSize());
    asText.SetOwnText("Description", com::Bstr());
    asText.SetOwnText("Remarks", com::Bstr());
    EXPECT_EQ(All(asText), (Values{{"#3", com::Variant(2.5)},
                                   {"Name", com::Variant(std::string("1000"))},
                                   {"Code", com::Variant(std::string("TREE"))}}));
  }
}

// A sink that takes plain values is given numbers and texts held in their entries as they are,
// and the other values as variants; a sink that does not is given them all as variants.
TEST(HeldValuesTest, NumbersAndTextsHeldInPlaceAreGivenPlain) {
  class Plain final : public ValueSink {
   public:
    void Aggregated(uint8_t place, com::Variant&& value) override {
      values.emplace_back("#" + std::to_string(place), std::move(value));
      plain.push_back(false);
    }
    void Own(uint8_t known, std::string_view, com::Variant&& value) override {
      values.emplace_back(std::string(kKnownOwnNames[known]), std::move(value));
      plain.push_back(false);
    }
    void PlainAggregated(uint8_t place, const PlainValue& value) override {
      Aggregated(place, value.Made());
      plain.back() = true;
    }
    void PlainOwn(uint8_t known, std::string_view name, const PlainValue& value) override {
      Own(known, name, value.Made());
      plain.back() = true;
    }
    Values values;
    std::vector<bool> plain;
  };
  HeldValues held;
  const std::string longText(70'000, 'x');
  com::Variant withBits(std::string("text"));
  withBits.ullVal = 7;
  held.PutAggregated(1, com::Variant(int32_t{7}));
  held.PutAggregated(2, com::Variant(500100.25));
  held.PutAggregated(3, withBits);
  held.SetOwn("Name", com::Variant(std::string("1000")));
  held.SetOwn("Remarks", com::Variant(longText));
  Plain given;
  held.ReadAggregatedTo(given);
  held.ReadOwnTo(given);
  EXPECT_EQ(given.values, All(held));
  EXPECT_EQ(given.plain, (std::vector<bool>{true, true, false, true, false}));
  EXPECT_EQ(given.values[1].second.vt, VT_R8);
}

// A value given plain overwrites any other in place: a number, a text, an object.
TEST(HeldValuesTest, PlainValuesGoIntoVariantsOfEveryKind) {
  com::Variant withBits(std::string("text"));
  withBits.ullVal = 7;
  const com::Variant before[] = {com::Variant(), com::Variant(2.5),
                                 com::Variant(std::string(40, 'l')), com::Variant::Null(),
                                 withBits};
  const PlainValue plains[] = {PlainValue::Number(VT_I4, 7), PlainValue::Text("TREE"),
                               PlainValue::Text(""), PlainValue::Number(VT_EMPTY, 0)};
  for (const com::Variant& was : before)
    for (const PlainValue& plain : plains) {
      com::Variant value = was;
      plain.Into(value);
      EXPECT_EQ(value, plain.Made());
      EXPECT_TRUE(value.IsPlainBits() || value.vt == VT_BSTR);
    }
}

// A row's values read over those of the row read before keep the names whose numbers match and
// write the others: the lists hold what a read into empty ones gives, the names of another kind's
// values once the caller empties them.
TEST(HeldValuesTest, ValuesReadOverARowsGiveWhatAReadIntoNoneGives) {
  HeldValues first, second;
  first.PutAggregated(0, com::Variant(500100.25));
  first.PutAggregated(3, com::Variant(45000.5));
  first.SetOwn("Name", com::Variant(std::string("P1")));
  first.SetOwn("Code", com::Variant(std::string(40, 'c')));
  first.SetOwn(OwnName::Of("Colour"), com::Variant(std::string("red")));
  second.PutAggregated(3, com::Variant(45001.5));
  second.SetOwn("Name", com::Variant(std::string("P2")));
  second.SetOwn(OwnName::Of("Size"), com::Variant(int32_t{3}));
  auto fresh = [](const HeldValues& held, int32_t kind) {
    NamedValues values;
    std::vector<uint8_t> names;
    SurveyObjectCore::ReadHeldValues(held, kind, values, names);
    return std::pair(values, names);
  };
  NamedValues values;
  std::vector<uint8_t> names;
  for (const HeldValues* held : {&first, &second, &first}) {
    SurveyObjectCore::ReadHeldValues(*held, kSurveyPointKind, values, names);
    EXPECT_EQ(std::pair(values, names), fresh(*held, kSurveyPointKind));
  }
  names.clear();
  SurveyObjectCore::ReadHeldValues(second, kSetupKind, values, names);
  EXPECT_EQ(std::pair(values, names), fresh(second, kSetupKind));
  EXPECT_EQ(values.front().first, "StdDevInstrument2");
}

}  // namespace
}  // namespace surveycore
