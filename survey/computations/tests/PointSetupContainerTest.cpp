/*
 * Drives the point setup container through its COM interface and checks where an insert lands,
 * what bad positions and null arguments answer, and when references are taken and let go. Every
 * test gets a fresh fixture and so starts with a new, empty container. Order() reads the content
 * back through Count and Item, and the tests compare the result with the setups they inserted.
 */
#include <gtest/gtest.h>

#include "SurveyDataChecks.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"

namespace {

using survey::testing::References;

class PointSetupContainer : public survey::testing::SurveyDataTest {
 protected:
  static com::ComPtr<IUnknown> NewSetup() { return Make<IUnknown>("ovraSurveyExt.PointSetup"); }

  // The setups in the container's order, by identity.
  std::vector<IUnknown*> Order() {
    int32_t count = 0;
    EXPECT_EQ(container_->Count(&count), S_OK);
    std::vector<IUnknown*> order;
    for (int32_t i = 0; i < count; ++i) {
      com::ComPtr<IPointSetup> setup;
      EXPECT_EQ(container_->Item(i, setup.ReleaseAndGetAddressOf()), S_OK);
      // COM promises one stable pointer per object for IUnknown alone, so elements are compared by
      // it. The list keeps no references; its pointers are good while the test or the container
      // holds the objects.
      com::ComPtr<IUnknown> identity;
      setup->QueryInterface(IUnknown::kIid, identity.ReleaseAndGetVoidAddress());
      order.push_back(identity.Get());
    }
    return order;
  }

  com::ComPtr<IPointSetupContainer> container_ =
      Make<IPointSetupContainer>("ovraSurveyExt.PntSetupContainer");
};

TEST_F(PointSetupContainer, insert_before_a_position_or_append_outside_the_positions) {
  std::vector<com::ComPtr<IUnknown>> s;
  for (int i = 0; i < 5; ++i) s.push_back(NewSetup());
  struct Step {
    int32_t index;
    int setup;
    std::vector<int> order;
  };
  // The steps build on each other. Index 5 on the empty container, -7 with one element and 2 with
  // two elements all append; index 2 with four elements puts setup 4 before setup 1.
  const Step steps[] = {
      {5, 0, {0}},          {-7, 1, {0, 1}},         {2, 2, {0, 1, 2}},
      {0, 3, {3, 0, 1, 2}}, {2, 4, {3, 0, 4, 1, 2}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.setup);
    EXPECT_EQ(container_->Insert(step.index, s[step.setup].Get()), S_OK);
    std::vector<IUnknown*> expected;
    for (int i : step.order) expected.push_back(s[i].Get());
    EXPECT_EQ(Order(), expected);
  }
  // The same setup may stand twice.
  EXPECT_EQ(container_->Insert(-1, s[0].Get()), S_OK);
  EXPECT_EQ(Order().back(), s[0].Get());
}

TEST_F(PointSetupContainer, any_object_is_taken_and_asked_for_a_point_setup_when_handed_out) {
  auto coordinate = Make<IUnknown>("ovraSurveyExt.SurveyCoord");
  EXPECT_EQ(container_->Insert(0, coordinate.Get()), S_OK);
  // The fixture's address is just a non-null mark, so the null found afterwards must have been
  // written by Item.
  IPointSetup* setup = reinterpret_cast<IPointSetup*>(this);
  EXPECT_EQ(container_->Item(0, &setup), E_NOINTERFACE);
  EXPECT_EQ(setup, nullptr);
}

TEST_F(PointSetupContainer, bad_positions_null_arguments_and_release) {
  auto a = NewSetup(), b = NewSetup();
  const ULONG alone = References(a.Get());
  for (int32_t index : {-1, 0, 1}) {
    SCOPED_TRACE(index);
    IPointSetup* setup = reinterpret_cast<IPointSetup*>(this);
    EXPECT_EQ(container_->Item(index, &setup), E_INVALIDARG);
    EXPECT_EQ(setup, nullptr);
    EXPECT_EQ(container_->Remove(index), E_INVALIDARG);
  }
  EXPECT_EQ(container_->Insert(0, nullptr), E_INVALIDARG);
  EXPECT_EQ(container_->Count(nullptr), E_POINTER);
  EXPECT_TRUE(Order().empty());

  ASSERT_EQ(container_->Insert(-1, a.Get()), S_OK);
  ASSERT_EQ(container_->Insert(-1, b.Get()), S_OK);
  EXPECT_EQ(container_->Item(0, nullptr), E_POINTER);
  EXPECT_EQ(container_->Remove(2), E_INVALIDARG);
  // One reference is held per insert, and the refused Remove(2) released none.
  EXPECT_EQ(References(a.Get()), alone + 1);
  EXPECT_EQ(container_->Remove(0), S_OK);
  EXPECT_EQ(References(a.Get()), alone);
  EXPECT_EQ(Order(), std::vector<IUnknown*>{b.Get()});
  EXPECT_EQ(container_->Clear(), S_OK);
  EXPECT_TRUE(Order().empty());
  survey::testing::ExpectPlainErrors(container_.Get(), {IPointSetupContainer::kIid});
}

}  // namespace
