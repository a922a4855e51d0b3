#include "../src/WaitingRelations.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using surveycore::SurveyObjectCore;
using surveycore::WaitingRelations;

// Relations held by id: {id, role, to a point}.
std::vector<SurveyObjectCore::Relation> ByIds(
    std::initializer_list<std::tuple<int32_t, int32_t, bool>> relations) {
  std::vector<SurveyObjectCore::Relation> made;
  for (const auto& [id, role, point] : relations) made.push_back({nullptr, role, id, point});
  return made;
}

// The ids a point's relations hold, its roles and whether each is a point, as one text.
std::string HeldText(const WaitingRelations& table, size_t index) {
  std::string text;
  for (const WaitingRelations::Entry& entry : table.Of(index)) {
    EXPECT_EQ(entry.Index(), index);
    const SurveyObjectCore::Relation relation = entry.Relation();
    EXPECT_FALSE(relation.object);
    text += std::to_string(relation.id) + "/" + std::to_string(relation.role) +
            (relation.point ? "p " : " ");
  }
  return text;
}

TEST(WaitingRelations, keeps_each_points_relations_by_index_made_again_waiting_again_erased) {
  WaitingRelations table;
  table.Put(5, ByIds({{50, 3, false}}));
  table.Put(9, ByIds({{90, 3, false}, {91, 1, true}}));
  table.Put(7, ByIds({{70, 3, false}}));  // a point waiting again after later ones
  table.Put(8, {});
  EXPECT_EQ(HeldText(table, 5), "50/3 ");
  EXPECT_EQ(HeldText(table, 7), "70/3 ");
  EXPECT_EQ(HeldText(table, 9), "90/3 91/1p ");
  for (size_t none : {0, 6, 8, 10}) EXPECT_EQ(HeldText(table, none), "") << none;
  EXPECT_EQ(table.Held(), 4u);

  // Made again and waiting again with as many relations: in their place.
  EXPECT_EQ(table.Erase(9), 2u);
  EXPECT_EQ(HeldText(table, 9), "");
  EXPECT_EQ(table.Erase(9), 0u);
  table.Put(9, ByIds({{92, 3, false}}));
  EXPECT_EQ(HeldText(table, 9), "92/3 ");
  EXPECT_EQ(table.Held(), 4u);
  // With more, beside those erased; put again, in place of those it had, the erased ones
  // squeezed out once they are more than half of the table.
  table.Put(5, ByIds({{51, 3, false}, {52, 3, false}}));
  EXPECT_EQ(HeldText(table, 5), "51/3 52/3 ");
  EXPECT_EQ(table.Held(), 6u);
  table.Put(5, ByIds({{53, 3, false}, {54, 3, false}}));
  EXPECT_EQ(HeldText(table, 5), "53/3 54/3 ");
  EXPECT_EQ(HeldText(table, 7), "70/3 ");
  EXPECT_EQ(HeldText(table, 9), "92/3 ");
  EXPECT_EQ(table.Held(), 4u);

  EXPECT_EQ(table.Erase(5), 2u);
  EXPECT_EQ(table.Held(), 4u);
  EXPECT_EQ(table.Erase(7), 1u);
  EXPECT_EQ(table.Held(), 1u);
  EXPECT_EQ(HeldText(table, 9), "92/3 ");
  table.Put(5, ByIds({{55, 2, true}}));
  EXPECT_EQ(HeldText(table, 5), "55/2p ");
  EXPECT_EQ(HeldText(table, 9), "92/3 ");
}

TEST(WaitingRelations, fits_the_indexes_an_entry_holds) {
  EXPECT_TRUE(WaitingRelations::Fits(0));
  EXPECT_TRUE(WaitingRelations::Fits((size_t{1} << 30) - 1));
  EXPECT_FALSE(WaitingRelations::Fits(size_t{1} << 30));
}

}  // namespace
