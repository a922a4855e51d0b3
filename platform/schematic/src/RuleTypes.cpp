/*
 * Supplies the names, default settings and descriptions of the two rule types, while the RuleType
 * base keeps the settings and answers the common calls. Describe reads the current settings each
 * time, so a description follows edits made to them.
 */
#include "RuleTypes.h"

namespace schematic {

NodeReductionRule::NodeReductionRule()
    : RuleType("Node Reduction", kClsid,
               {{"ElementType", com::Variant("")}, {"KeepVertices", com::Variant(true)}}) {}

std::string NodeReductionRule::Describe() const {
  std::string type = Text("ElementType");
  if (type.empty()) return "Reduces no element type yet";
  return "Reduces the nodes of '" + type + "'";
}

SpatialQueryRule::SpatialQueryRule()
    : RuleType("Spatial Query", kClsid,
               {{"ElementType", com::Variant("")}, {"Distance", com::Variant(10.0)}}) {}

HRESULT SpatialQueryRule::Applies(IVxRuleType* builder, VARIANT_BOOL* applies) {
  return Member("IVxRuleApplicability.Applies", [&] {
    if (!builder) Refuse(E_INVALIDARG, "No builder to test.");
    com::ComPtr<IVxBuilderKindC> nonSpatial;
    // The test works by exclusion: a builder counts as spatial unless it answers to
    // IVxBuilderKindC.
    bool spatial = FAILED(
        builder->QueryInterface(IVxBuilderKindC::kIid, nonSpatial.ReleaseAndGetVoidAddress()));
    PutBool(applies, spatial);
  });
}

std::string SpatialQueryRule::Describe() const {
  std::string type = Text("ElementType");
  return "Adds " + (type.empty() ? std::string("the elements") : "the '" + type + "' elements") +
         " within " + Text("Distance");
}

}  // namespace schematic
