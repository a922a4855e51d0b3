/*
 * Checks the extents derived from a spatial reference's domain, the distance derived from its
 * resolution, and the step-by-step growth of an envelope by single values. The tests set a domain
 * or coordinates on fresh geometry objects, call the function and read the bounds back as an
 * ExtentRecord. Exact comparison is used for bounds, since they are copied or cut and not
 * computed.
 */
#include "survey/common/DomainExtent.h"

#include <gtest/gtest.h>

#include <limits>

#include "SpatialReferences.h"

namespace {

using com::ComPtr;
using survey::ExtentRecord;
using survey::testing::Utm;
using survey::testing::Wgs84;

// lowest() is the most negative double; min() would be the smallest positive one. This value and
// the highest double stand for bounds that no point has set yet.
constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kHighest = std::numeric_limits<double>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void ExpectExtent(const ExtentRecord& e, double xMin, double yMin, double xMax, double yMax) {
  EXPECT_EQ(e.xMin, xMin);
  EXPECT_EQ(e.yMin, yMin);
  EXPECT_EQ(e.xMax, xMax);
  EXPECT_EQ(e.yMax, yMax);
}

ComPtr<IEnvelope> NewEnvelope() {
  ComPtr<IEnvelope> envelope;
  EXPECT_EQ(com::CreateObject(geometry::kClsidEnvelope, &envelope), S_OK);
  return envelope;
}

// Reads the bounds as they are stored, including the markers of an empty envelope.
ExtentRecord CoordsOf(IEnvelope* envelope) {
  ExtentRecord e;
  envelope->XMin(&e.xMin);
  envelope->YMin(&e.yMin);
  envelope->XMax(&e.xMax);
  envelope->YMax(&e.yMax);
  return e;
}

TEST(GetDomainExtent, geographic_latitudes_are_cut_to_a_quarter_circle) {
  ComPtr<ISpatialReference> wgs84 = Wgs84();
  ASSERT_EQ(wgs84->SetDomain(-400, 9000, -400, 9000), S_OK);
  ExtentRecord extent;
  ASSERT_EQ(survey::GetDomainExtent(wgs84.Get(), &extent), S_OK);
  // SetDomain takes the x range before the y range. Only y is cut, from -400..9000 to -90..90; x
  // keeps its range even beyond a full circle.
  ExpectExtent(extent, -400, -90, 9000, 90);

  ComPtr<ISpatialReference> utm = Utm();
  ASSERT_EQ(utm->SetDomain(-400, 9000, -400, 9000), S_OK);
  ASSERT_EQ(survey::GetDomainExtent(utm.Get(), &extent), S_OK);
  ExpectExtent(extent, -400, -400, 9000, 9000);

  EXPECT_EQ(survey::GetDomainExtent(nullptr, &extent), E_INVALIDARG);
  EXPECT_EQ(survey::GetDomainExtent(utm.Get(), nullptr), E_POINTER);
}

TEST(GetDomainEnvelope, the_extent_in_the_reference) {
  ComPtr<ISpatialReference> wgs84 = Wgs84();
  wgs84->SetDomain(-400, 9000, -400, 9000);
  ComPtr<IEnvelope> envelope;
  ASSERT_EQ(survey::GetDomainEnvelope(wgs84.Get(), envelope.ReleaseAndGetAddressOf()), S_OK);
  ExpectExtent(CoordsOf(envelope.Get()), -400, -90, 9000, 90);
  ComPtr<ISpatialReference> reference;
  envelope->SpatialReference(reference.ReleaseAndGetAddressOf());
  // The envelope holds the very reference object it was asked for, not an equal copy.
  EXPECT_TRUE(com::IsSameObject(reference.Get(), wgs84.Get()));

  EXPECT_EQ(survey::GetDomainEnvelope(nullptr, envelope.ReleaseAndGetAddressOf()), E_INVALIDARG);
  // A failing call leaves the caller with a null envelope and not with the one from before.
  EXPECT_FALSE(envelope);
  EXPECT_EQ(survey::GetDomainEnvelope(wgs84.Get(), nullptr), E_POINTER);
}

TEST(GetResolutionDistance, two_resolution_steps) {
  ComPtr<ISpatialReference> utm = Utm();
  // At 1000 steps to the unit one step is 0.001, so two of them make 0.002.
  ASSERT_EQ(utm->SetFalseOriginAndUnits(-5120900, -9998100, 1000), S_OK);
  double distance = 0.0;
  ASSERT_EQ(survey::GetResolutionDistance(utm.Get(), &distance), S_OK);
  EXPECT_DOUBLE_EQ(distance, 0.002);
  EXPECT_EQ(survey::GetResolutionDistance(nullptr, &distance), E_INVALIDARG);
  // A failure writes -1.0 over the distance found before.
  EXPECT_EQ(distance, -1.0);
  EXPECT_EQ(survey::GetResolutionDistance(utm.Get(), nullptr), E_POINTER);
}

TEST(ExtendEnvelope, empty_envelope_takes_the_first_point) {
  ComPtr<IEnvelope> envelope = NewEnvelope();
  EXPECT_EQ(survey::ExtendEnvelope(envelope.Get(), 5.0, com::Variant(), com::Variant()), S_OK);
  // Only x was given, so it shrinks to the point 5..5 while y still runs from the lowest to the
  // highest double.
  ExpectExtent(CoordsOf(envelope.Get()), 5, kLowest, 5, kHighest);

  envelope = NewEnvelope();
  envelope->PutCoords(kLowest, kLowest, kLowest, kLowest);  // the other empty marker
  EXPECT_EQ(survey::ExtendEnvelope(envelope.Get(), 1.0, 2.0, com::Variant()), S_OK);
  ExpectExtent(CoordsOf(envelope.Get()), 1, 2, 1, 2);
}

TEST(ExtendEnvelope, grows_to_take_in_values) {
  struct Case {
    const char* name;
    com::Variant x, y;
    HRESULT result;
    ExtentRecord after;
  };
  // S_FALSE means that the envelope did not grow. Of the point (-1, 3) against 0..2, x lowers xMin
  // and y raises yMax. An integer or a string is passed over even where its number lies outside.
  const Case cases[] = {
      {"inside", 1.0, 1.0, S_FALSE, {0, 0, 2, 2}},
      {"below and above", -1.0, 3.0, S_OK, {-1, 0, 2, 3}},
      {"x only", 4.0, com::Variant(), S_OK, {0, 0, 4, 2}},
      {"not doubles", int32_t{9}, "9", S_FALSE, {0, 0, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<IEnvelope> envelope = NewEnvelope();
    envelope->PutCoords(0, 0, 2, 2);
    EXPECT_EQ(survey::ExtendEnvelope(envelope.Get(), c.x, c.y, com::Variant()), c.result);
    ExpectExtent(CoordsOf(envelope.Get()), c.after.xMin, c.after.yMin, c.after.xMax, c.after.yMax);
  }
  EXPECT_EQ(survey::ExtendEnvelope(nullptr, 1.0, 1.0, 1.0), E_INVALIDARG);
}

TEST(ExtendEnvelope, heights) {
  ComPtr<IEnvelope> envelope = NewEnvelope();
  envelope->PutCoords(0, 0, 2, 2);
  ComPtr<IEnvelopeZ> z = envelope.As<IEnvelopeZ>();
  ASSERT_TRUE(z);
  // NaN marks an envelope without heights. The first height, 7, then sets both bounds, 3 lowers
  // the minimum, and 5 lies between them and changes nothing.
  z->SetZMin(kNaN);
  EXPECT_EQ(survey::ExtendEnvelope(envelope.Get(), com::Variant(), com::Variant(), 7.0), S_OK);
  EXPECT_EQ(survey::ExtendEnvelope(envelope.Get(), com::Variant(), com::Variant(), 3.0), S_OK);
  EXPECT_EQ(survey::ExtendEnvelope(envelope.Get(), com::Variant(), com::Variant(), 5.0), S_FALSE);
  double zMin = 0.0, zMax = 0.0;
  z->ZMin(&zMin);
  z->ZMax(&zMax);
  EXPECT_EQ(zMin, 3.0);
  EXPECT_EQ(zMax, 7.0);
  ExpectExtent(CoordsOf(envelope.Get()), 0, 0, 2, 2);
}

}  // namespace
