/*
 * Checks how a diagram type's list of layout algorithms is built, loaded from stored settings,
 * reordered and searched by name. Most tests register fake algorithms, may put a stored set on the
 * fake diagram class, call PlexisUtil and read the list back as plain vectors through Algos(). The
 * fake diagram class hangs on the diagram type as a user data value, which ties a stored set to
 * the type being loaded. Registration and storing must come before the list is first asked for,
 * because the list is kept once built.
 */
#include "BuilderTest.h"
#include "com/ClassRegistry.h"
#include "foundation/BuilderAlgoProxy.h"
#include "foundation/ListEntry.h"
#include "grid/PlexisUtil.h"
#include "schematic/UserDataKey.h"
#include "testing/TestComponents.h"
#include "ui/MessageBox.h"

namespace designer {
namespace {

using testing::AlgorithmSpec;
using testing::BuilderTest;
using Parameters = std::vector<std::pair<std::string, com::Variant>>;

constexpr const char* kA = "{A1000000-0000-4000-8000-000000000001}";
constexpr const char* kB = "{A1000000-0000-4000-8000-000000000002}";
constexpr const char* kC = "{A1000000-0000-4000-8000-000000000003}";
constexpr const char* kD = "{A1000000-0000-4000-8000-000000000004}";
// No test registers this id, so an entry stored under it has no class behind it.
constexpr const char* kUnregistered = "{A1000000-0000-4000-8000-0000000000FF}";

class PlexisUtilAlgorithmsTest : public BuilderTest {
 protected:
  // The base runs first because the diagram class is attached to its diagramType_. Without this
  // value LoadAlgos would leave the diagram type alone, as one of the tests shows.
  void SetUp() override {
    BuilderTest::SetUp();
    ASSERT_EQ(com::MakeObject(&diagramClass_), S_OK);
    auto values = diagramType_.As<IVxUserDataValues>();
    ASSERT_EQ(values->SetValue(schematic::UserDataKey("_DiagramClass").Get(),
                               com::Variant(static_cast<IVxValueObject*>(diagramClass_.Get()))),
              S_OK);
  }
  // The registered algorithms are revoked after each test so that they cannot turn up in the list
  // of the next one.
  void TearDown() override {
    testing::RevokeAlgorithms();
    BuilderTest::TearDown();
  }

  // Asking is not free of effects: GetAlgos builds the list if the diagram type has none yet,
  // which is why several tests never call InitAlgos or LoadAlgos. The returned entries hold
  // references and stay usable after the list is replaced.
  std::vector<com::ComPtr<BuilderAlgoProxy>> Algos() {
    auto list = PlexisUtil::GetAlgos(diagramType_.Get());
    std::vector<com::ComPtr<BuilderAlgoProxy>> entries;
    LONG count = 0;
    list->Count(&count);
    // The list counts from 1, so the last index equals the count.
    for (LONG i = 1; i <= count; ++i) {
      com::Variant item;
      list->Item(com::Variant(int32_t{i}), &item);
      entries.push_back(EntryFrom<BuilderAlgoProxy>(item));
    }
    return entries;
  }
  // "name=value" of every setting of the entry, in listing order.
  static std::vector<std::string> Settings(const com::ComPtr<BuilderAlgoProxy>& entry) {
    com::Variant names, values;
    entry->PropertySet()->GetAllValues(&names, &values);
    std::vector<std::string> out;
    for (uint32_t i = 0; i < values.parray->ElementCount(); ++i) {
      const com::Variant& value = values.parray->At(i);
      // The suffix makes the stored type visible: a 16-bit flag reads "Enabled=1s", a 32-bit
      // number "Width=8". A flag that changed its type would otherwise compare equal.
      out.push_back(com::ToText(names.parray->At(i)) + "=" + com::ToText(value) +
                    (value.vt == VT_I2 ? "s" : ""));
    }
    return out;
  }
  static std::vector<std::string> Names(const std::vector<com::ComPtr<BuilderAlgoProxy>>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) {
      com::Variant name;
      entry->PropertySet()->GetValue("AlgoName", &name);
      names.push_back(com::ToText(name));
    }
    return names;
  }
  // Gives the ids as the entries spell them, without changing case, which the test with a
  // lower-case id depends on.
  static std::vector<std::string> Clsids(
      const std::vector<com::ComPtr<BuilderAlgoProxy>>& entries) {
    std::vector<std::string> ids;
    for (const auto& entry : entries) ids.push_back(entry->AlgoCLSID());
    return ids;
  }
  static com::ComPtr<IPropertySet> Set(const Parameters& values) {
    com::ComPtr<com::PropertySet> set;
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_EQ(com::MakeObject(&set), S_OK);
    // The order of the values matters, since the tests compare the settings in listing order.
    for (const auto& [name, value] : values) set->SetValue(com::Bstr(name), value);
    return set;
  }
  // The stored form: class id = settings, then "k" = class id, for each entry.
  void Store(const std::vector<std::pair<std::string, com::ComPtr<IPropertySet>>>& entries) {
    com::ComPtr<com::PropertySet> stored;
    ASSERT_EQ(com::MakeObject(&stored), S_OK);
    int k = 0;
    // Two entries for kA and kB become four values in this order: kA, "1", kB, "2". The number of
    // values is thus twice the number of entries.
    for (const auto& [clsid, settings] : entries) {
      stored->SetValue(com::Bstr(clsid), com::Variant(settings));
      stored->SetValue(com::Bstr(std::to_string(++k)), com::Variant(clsid));
    }
    diagramClass_->stored = stored;
  }

  com::ComPtr<testing::FakeDiagramClass> diagramClass_;
};

// The first flag becomes Enabled, so Tree has 0. Overridable is 0 for Geo, which has no parameter
// set at all, but 1 for Hierarchical, whose set is merely empty. kD has a false second flag and a
// name that differs from kC's just in case, and it gets no entry.
TEST_F(PlexisUtilAlgorithmsTest, init_lists_distinct_names_in_ordinal_order_with_their_flags) {
  testing::RegisterAlgorithms({
      {kA, "Tree", false, true, Parameters{{"Spacing", com::Variant(30.0)}}},
      {kB, "Hierarchical", true, true, Parameters{}},
      {kC, "Geo", true, true, std::nullopt},
      {kD, "geo", true, false, std::nullopt},
  });
  auto entries = Algos();
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"Geo", "Hierarchical", "Tree"}));
  EXPECT_EQ(Clsids(entries), (std::vector<std::string>{kC, kB, kA}));
  EXPECT_EQ(Settings(entries[0]),
            (std::vector<std::string>{"Enabled=1s", "Overridable=0s", "AlgoName=Geo"}));
  EXPECT_EQ(Settings(entries[1]),
            (std::vector<std::string>{"Enabled=1s", "Overridable=1s", "AlgoName=Hierarchical"}));
  EXPECT_EQ(Settings(entries[2]), (std::vector<std::string>{"Enabled=0s", "Overridable=1s",
                                                            "AlgoName=Tree", "Spacing=30"}));
  // The second call must return the kept list and not an equal new one. Both results live until
  // the comparison ends, so two separate lists could not share an address.
  EXPECT_EQ(PlexisUtil::GetAlgos(diagramType_.Get()).Get(),
            PlexisUtil::GetAlgos(diagramType_.Get()).Get());
}

// Names compare by character code, so "alpha" (a is 97) comes after "Twin" (T is 84). The twins
// tie and stay in the order of registration, kB before kD.
TEST_F(PlexisUtilAlgorithmsTest, lower_case_names_sort_last_and_same_names_keep_project_order) {
  testing::RegisterAlgorithms({
      {kA, "alpha", true, true, Parameters{}},
      {kB, "Twin", true, true, Parameters{}},
      {kC, "Beta", true, true, Parameters{}},
      {kD, "Twin", true, true, Parameters{}},
  });
  auto entries = Algos();
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"Beta", "Twin", "Twin", "alpha"}));
  EXPECT_EQ(Clsids(entries), (std::vector<std::string>{kC, kB, kD, kA}));
}

TEST_F(PlexisUtilAlgorithmsTest, load_keeps_stored_entries_adds_new_ones_and_drops_gone_ones) {
  testing::RegisterAlgorithms({
      {kB, "B", true, true,
       Parameters{{"Depth", com::Variant(int32_t{3})}, {"Gap", com::Variant(2.5)}}},
      {kC, "C", false, true, Parameters{{"Width", com::Variant(int32_t{8})}}},
  });
  // kA is stored but not registered and must vanish. kC is registered but not stored and must be
  // added behind the stored kB.
  Store({{kA, Set({{"Enabled", int16_t{1}}, {"AlgoName", "A"}})},
         {kB, Set({{"Enabled", int16_t{0}},
                   {"Overridable", int16_t{1}},
                   {"AlgoName", "B"},
                   {"Depth", int32_t{9}},
                   {"Old", "kept"}})}});
  PlexisUtil::LoadAlgos(diagramType_.Get());
  auto entries = Algos();
  ASSERT_EQ(Clsids(entries), (std::vector<std::string>{kB, kC}));
  // Stored values win over the algorithm's own: Depth stays 9, not 3. A setting the algorithm does
  // not know (Old) is kept, and a parameter missing from the stored set (Gap) is appended.
  EXPECT_EQ(Settings(entries[0]),
            (std::vector<std::string>{"Enabled=0s", "Overridable=1s", "AlgoName=B", "Depth=9",
                                      "Old=kept", "Gap=2.5"}));
  // An entry added while loading is enabled although C is registered with false. Building the list
  // from nothing takes the flag over instead, as Tree's "Enabled=0s" in the first test shows.
  EXPECT_EQ(Settings(entries[1]),
            (std::vector<std::string>{"Enabled=1s", "Overridable=1s", "AlgoName=C", "Width=8"}));
}

TEST_F(PlexisUtilAlgorithmsTest, load_without_a_stored_set_builds_the_list_as_init_does) {
  testing::RegisterAlgorithms({
      {kA, "Tree", false, true, Parameters{{"Spacing", com::Variant(30.0)}}},
      {kB, "Geo", true, true, std::nullopt},
  });
  PlexisUtil::LoadAlgos(diagramType_.Get());
  // Read before InitAlgos runs, because that call replaces the list.
  auto loaded = Algos();
  PlexisUtil::InitAlgos(diagramType_.Get());
  auto built = Algos();
  // Must stop the test on a mismatch, since the loop below uses the size of one vector to index
  // both.
  ASSERT_EQ(Clsids(loaded), Clsids(built));
  for (size_t i = 0; i < built.size(); ++i) EXPECT_EQ(Settings(loaded[i]), Settings(built[i]));
  EXPECT_EQ(Clsids(built), (std::vector<std::string>{kB, kA}));
}

// Halves go to the even neighbour: 3 values give 1.5 and so 2 entries, 5 give 2.5 and also 2, 7
// give 3.5 and so 4. Entries are read from every second position, starting at the first. The last
// row proves that the fifth value is ignored: if B were read, it would come before A.
TEST_F(PlexisUtilAlgorithmsTest, the_stored_entry_count_is_half_the_values_rounded_to_even) {
  testing::RegisterAlgorithms({
      {kA, "A", true, true, Parameters{}},
      {kB, "B", true, true, Parameters{}},
      {kC, "C", true, true, Parameters{}},
      {kD, "D", true, true, Parameters{}},
  });
  // The stored values in order; odd counts are damaged sets.
  const struct {
    std::vector<const char*> names;
    std::vector<std::string> expected;
  } cases[] = {
      {{kA, "1", kB}, {kA, kB, kC, kD}},                    // 3 values: 2 entries
      {{kA, "1", kB, "2", kC}, {kA, kB, kC, kD}},           // 5 values: 2 entries, C new
      {{kA, "1", kB, "2", kC, "3", kD}, {kA, kB, kC, kD}},  // 7 values: 4 entries
      {{kD, "1", kC, "2", kB}, {kD, kC, kA, kB}},           // B at position 4 is not read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names.size());
    com::ComPtr<com::PropertySet> stored;
    ASSERT_EQ(com::MakeObject(&stored), S_OK);
    for (size_t i = 0; i < c.names.size(); ++i) {
      // Even positions hold settings under a class id. Odd ones hold the class id of the name just
      // before, so i - 1 is never negative.
      const bool settings = i % 2 == 0;
      stored->SetValue(c.names[i], settings ? com::Variant(Set({{"Kept", "yes"}}))
                                            : com::Variant(c.names[i - 1]));
    }
    diagramClass_->stored = stored;
    PlexisUtil::LoadAlgos(diagramType_.Get());
    EXPECT_EQ(Clsids(Algos()), c.expected);
  }
}

// Class id texts used to be compared exactly: an entry stored in lower case was dropped with
// its settings and its algorithm made anew.
TEST_F(PlexisUtilAlgorithmsTest, a_lower_case_stored_class_id_keeps_its_entry_and_settings) {
  testing::RegisterAlgorithms({{kA, "Tree", true, true, Parameters{{"Spacing", 30.0}}}});
  const std::string lower = "{a1000000-0000-4000-8000-000000000001}";
  Store({{lower, Set({{"Enabled", int16_t{0}}, {"AlgoName", "Tree"}, {"Spacing", 12.0}})}});
  PlexisUtil::LoadAlgos(diagramType_.Get());
  auto entries = Algos();
  // The entry keeps the spelling it was stored with and does not take over that of the registered
  // class.
  ASSERT_EQ(Clsids(entries), (std::vector<std::string>{lower}));
  // Overridable was not stored and is not filled in. Spacing stays at the stored 12 instead of the
  // algorithm's 30.
  EXPECT_EQ(Settings(entries[0]),
            (std::vector<std::string>{"Enabled=0s", "AlgoName=Tree", "Spacing=12"}));
}

// Two classes of one name: the second used to add its parameters to the first one's entry and
// get none of its own.
TEST_F(PlexisUtilAlgorithmsTest, an_algorithm_present_only_by_name_gets_an_entry_of_its_own) {
  testing::RegisterAlgorithms({
      {kA, "Twin", true, true, Parameters{{"Left", int32_t{1}}}},
      {kB, "Twin", false, true, Parameters{{"Right", int32_t{2}}}},
  });
  Store({{kA, Set({{"AlgoName", "Twin"}, {"Left", int32_t{5}}})}});
  PlexisUtil::LoadAlgos(diagramType_.Get());
  auto entries = Algos();
  ASSERT_EQ(Clsids(entries), (std::vector<std::string>{kA, kB}));
  // The first twin keeps Left=5 and gains nothing from the second: a Right here would mean that
  // entries were matched by name.
  EXPECT_EQ(Settings(entries[0]), (std::vector<std::string>{"AlgoName=Twin", "Left=5"}));
  EXPECT_EQ(Settings(entries[1]),
            (std::vector<std::string>{"Enabled=1s", "Overridable=1s", "AlgoName=Twin", "Right=2"}));
}

TEST_F(PlexisUtilAlgorithmsTest, load_does_nothing_without_a_diagram_class) {
  testing::RegisterAlgorithms({{kA, "Tree", true, true, Parameters{}}});
  auto other = NewDiagramType("Other");
  PlexisUtil::LoadAlgos(other.Get());
  com::Variant value;
  // Reads the user data directly, because GetAlgos can build a list on demand and would hide
  // whether LoadAlgos had stored one.
  other.As<IVxUserDataValues>()->GetValue(schematic::UserDataKey("_Algos").Get(), &value);
  EXPECT_FALSE(value.punkVal);
  Store({{kUnregistered, Set({})}});  // a class that cannot be created is no match
  PlexisUtil::LoadAlgos(diagramType_.Get());
  EXPECT_EQ(Clsids(Algos()), (std::vector<std::string>{kA}));
}

TEST_F(PlexisUtilAlgorithmsTest, move_algo_reorders_the_list) {
  testing::RegisterAlgorithms({
      {kA, "A", true, true, Parameters{}},
      {kB, "B", true, true, Parameters{}},
      {kC, "C", true, true, Parameters{}},
  });
  // Positions count from 1: A moves from the first place to the third, and B and C each move up by
  // one.
  PlexisUtil::MoveAlgo(diagramType_.Get(), 1, 3);
  EXPECT_EQ(Clsids(Algos()), (std::vector<std::string>{kB, kC, kA}));
}

TEST_F(PlexisUtilAlgorithmsTest, an_algorithm_name_finds_its_class_id_ignoring_case) {
  testing::RegisterAlgorithms({
      {kA, "Hierarchical", true, true, Parameters{}},
      {kB, "Tree", true, true, Parameters{}},
  });
  auto clsid = PlexisUtil::AlgorithmNameToCLSID("TREE");
  ASSERT_TRUE(clsid);
  com::Variant value;
  clsid->Value(&value);
  EXPECT_EQ(com::ToText(value), kB);
  // An unknown name is an ordinary result, null without a message box. Just a failing call shows
  // one.
  EXPECT_FALSE(PlexisUtil::AlgorithmNameToCLSID("Radial"));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(PlexisUtilAlgorithmsTest, a_failing_look_up_shows_15008_and_gives_none) {
  // The failure has to last beyond the first call, since the GetAlgos check at the end depends on
  // it too.
  com::testing::FailCall("IVxProjectLayout.LayoutAlgorithms", E_FAIL, 1, -1, "No algorithms");
  EXPECT_FALSE(PlexisUtil::AlgorithmNameToCLSID("Tree"));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].prompt, "No algorithms");
  EXPECT_EQ(Boxes()[0].title, "Unable to get object (PlexisUtil.AlgorithmNameToCLSID)");
  EXPECT_EQ(Boxes()[0].icon, ui::vbExclamation);
  // GetAlgos ignores the failure of the list it cannot build.
  EXPECT_FALSE(PlexisUtil::GetAlgos(diagramType_.Get()));
}

}  // namespace
}  // namespace designer
