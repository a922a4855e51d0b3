/*
 * Checks that the helper returns the very rule object that the representation's rule id selects. A
 * temporary geodatabase supplies two marker rules and a new feature, whose representation is given
 * one id after another. Each answer is compared with the rule collection's own.
 */
#include "strakel/RepresentationHelper.h"

#include <gtest/gtest.h>

#include "display/testing/RepresentationGeodatabase.h"
#include "win/testing/ScopedTempDir.h"

namespace {

TEST(RepresentationHelperTest, gives_the_rule_its_class_holds_under_the_rule_id) {
  win::testing::ScopedTempDir dir;
  const display::testing::RepresentationGeodatabase gdb(dir.File("helper.gdb"));
  gdb.AddMarkerRule("Boundary");
  const LONG corner = gdb.AddMarkerRule("Corner");
  const com::ComPtr<IRepresentation> representation = gdb.RepresentationOf(gdb.NewFeature(0).Get());

  struct Case {
    LONG ruleId;
    HRESULT result;
  };
  // Only the id returned by AddMarkerRule names a rule here; -1, 0 and 9 give S_FALSE, which still
  // passes a SUCCEEDED test, so callers must look at the pointer.
  for (const Case& c :
       {Case{corner, S_OK}, Case{-1, S_FALSE}, Case{0, S_FALSE}, Case{9, S_FALSE}}) {
    representation->SetRuleID(c.ruleId);
    com::ComPtr<IRepresentationRule> rule;
    EXPECT_EQ(strakel::RepresentationHelper(representation.Get())
                  .get_RepresentationRule(rule.ReleaseAndGetAddressOf()),
              c.result)
        << c.ruleId;
    com::ComPtr<IRepresentationRule> held;
    gdb.Rules()->Rule(c.ruleId, held.ReleaseAndGetAddressOf());
    EXPECT_EQ(rule.Get(), held.Get()) << c.ruleId;
  }
  com::ComPtr<IRepresentationRule> none;
  // A helper can be built on a null representation; the error appears only when the rule is asked
  // for.
  EXPECT_EQ(
      strakel::RepresentationHelper(nullptr).get_RepresentationRule(none.ReleaseAndGetAddressOf()),
      E_POINTER);
}

}  // namespace
