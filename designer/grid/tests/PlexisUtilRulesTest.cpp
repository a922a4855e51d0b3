/*
 * Builds rule lists on a diagram type through PlexisUtil and reads them back as strings, so that
 * adding, moving and removing rules can be checked by position. AddRules gives each rule a
 * one-letter "Id" and Order joins those letters from first to last, so "ABNC" is a complete
 * picture of the list. Positions count from 1.
 */
#include "BuilderTest.h"
#include "com/ComError.h"
#include "com/VbError.h"
#include "foundation/ListEntry.h"
#include "grid/PlexisUtil.h"

namespace designer {
namespace {

using testing::BuilderTest;

class PlexisUtilRulesTest : public BuilderTest {
 protected:
  // Rules named by their property sets' "Id", added in order.
  void AddRules(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      // Position 99 lies past the end of these short lists, so each rule is appended and the ids
      // keep the order of the vector.
      auto rule = PlexisUtil::AddRule(diagramType_.Get(), 99);
      rule->PropertySet()->SetValue("Id", com::Variant(id));
    }
  }
  std::string Order() {
    auto rules = PlexisUtil::GetRules(diagramType_.Get());
    LONG count = 0;
    rules->Count(&count);
    std::string order;
    for (LONG i = 1; i <= count; ++i) {
      com::Variant item, id;
      rules->Item(com::Variant(int32_t{i}), &item);
      EntryFrom<BuilderRuleProxy>(item)->PropertySet()->GetValue("Id", &id);
      order += com::ToText(id);
    }
    return order;
  }
  // Turns a thrown ComError into its number so that it can be compared. S_OK means the call
  // returned normally, and an exception of another type passes through to the test.
  static HRESULT FailureOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const com::ComError& e) {
      return e.Number();
    }
    return S_OK;
  }
};

TEST_F(PlexisUtilRulesTest, the_rule_list_is_made_empty_once_and_kept) {
  EXPECT_FALSE(PlexisUtil::GetRules(nullptr));
  auto rules = PlexisUtil::GetRules(diagramType_.Get());
  ASSERT_TRUE(rules);
  // Starting at -1 proves that Count wrote the 0.
  LONG count = -1;
  rules->Count(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(PlexisUtil::GetRules(diagramType_.Get()).Get(), rules.Get());
  EXPECT_FALSE(PlexisUtil::AddRule(nullptr, 1));
}

// The new rule lands behind the given position: 2 in "ABC" gives "ABNC", while 3 is already the
// count and appends. On an empty list even position 0 is accepted.
TEST_F(PlexisUtilRulesTest, a_new_rule_goes_after_a_position_below_the_count_else_at_the_end) {
  const struct {
    std::vector<std::string> before;
    int16_t position;
    std::string after;
  } cases[] = {
      {{}, 1, "N"},
      {{}, 0, "N"},
      {{"A", "B", "C"}, 2, "ABNC"},
      {{"A", "B", "C"}, 1, "ANBC"},
      {{"A", "B", "C"}, 3, "ABCN"},
      {{"A", "B", "C"}, 7, "ABCN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " after " + std::to_string(c.before.size()));
    // A fresh type for each case starts with an empty list; the index from the pointer difference
    // keeps the names distinct.
    diagramType_ = NewDiagramType("Type" + std::to_string(&c - cases));
    AddRules(c.before);
    auto rule = PlexisUtil::AddRule(diagramType_.Get(), c.position);
    EXPECT_TRUE(rule->IsActive());
    rule->PropertySet()->SetValue("Id", com::Variant("N"));
    EXPECT_EQ(Order(), c.after);
  }
}

// A target past the end means last, so 2 to 9 gives "ACB". A source past the count or a target of
// 0 changes nothing.
TEST_F(PlexisUtilRulesTest, moving_a_rule_puts_it_at_the_target) {
  const struct {
    int16_t source, target;
    const char* after;
  } cases[] = {
      {1, 3, "BCA"}, {3, 1, "CAB"}, {2, 9, "ACB"}, {4, 1, "ABC"}, {1, 0, "ABC"}, {2, 2, "ABC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.source) + " to " + std::to_string(c.target));
    diagramType_ = NewDiagramType("Type" + std::to_string(&c - cases));
    AddRules({"A", "B", "C"});
    PlexisUtil::MoveRule(diagramType_.Get(), c.source, c.target);
    EXPECT_EQ(Order(), c.after);
  }
}

TEST_F(PlexisUtilRulesTest, removing_beyond_the_count_does_nothing) {
  AddRules({"A", "B", "C"});
  PlexisUtil::RemoveRule(diagramType_.Get(), 4);
  PlexisUtil::RemoveRule(nullptr, 1);
  EXPECT_EQ(Order(), "ABC");
  PlexisUtil::RemoveRule(diagramType_.Get(), 2);
  EXPECT_EQ(Order(), "AC");
}

TEST_F(PlexisUtilRulesTest, positions_below_1_are_invalid_arguments) {
  AddRules({"A", "B"});
  const HRESULT invalid = com::VbErrorNumber(com::kVbInvalidProcedureCall);
  EXPECT_EQ(FailureOf([&] { PlexisUtil::AddRule(diagramType_.Get(), 0); }), invalid);
  EXPECT_EQ(FailureOf([&] { PlexisUtil::RemoveRule(diagramType_.Get(), 0); }), invalid);
  EXPECT_EQ(FailureOf([&] { PlexisUtil::MoveRule(diagramType_.Get(), 0, 1); }), invalid);
  EXPECT_EQ(FailureOf([&] { PlexisUtil::MoveAlgo(diagramType_.Get(), -1, 1); }), invalid);
  // The refused calls must leave the list as it was.
  EXPECT_EQ(Order(), "AB");
}

}  // namespace
}  // namespace designer
