/*
 * Checks that a GUID stored in an identifier object reads back unchanged, and that a missing
 * object or value reads as the null GUID.
 */
#include "survey/common/UidConversion.h"

#include <gtest/gtest.h>

#include "com/ClassIdentifier.h"
#include "com/ComPtr.h"

namespace {

constexpr GUID kFeatureLayer = com::GuidLiteral("{40A9E885-5533-11D0-98BE-00805F7CED21}");

// The returned pointer holds its own reference, so the object outlives the local one.
com::ComPtr<IClassIdentifier> NewUid() {
  com::ComPtr<com::ClassIdentifier> uid;
  EXPECT_EQ(com::MakeObject(&uid), S_OK);
  return com::ComPtr<IClassIdentifier>(uid.Get());
}

TEST(UidConversion, round_trip_keeps_the_identifier) {
  com::ComPtr<IClassIdentifier> uid = NewUid();
  ASSERT_EQ(survey::GuidToUID(uid.Get(), kFeatureLayer), S_OK);
  com::Variant value;
  uid->Value(&value);
  // The stored form is text, with braces and capital letters.
  EXPECT_EQ(value.bstrVal, "{40A9E885-5533-11D0-98BE-00805F7CED21}");
  EXPECT_EQ(survey::UIDToGuid(uid.Get()), kFeatureLayer);
}

TEST(UidConversion, no_identifier_gives_the_null_guid) {
  // An object without a value and a null pointer both give GUID_NULL, so a caller cannot tell them
  // from a stored null GUID.
  EXPECT_EQ(survey::UIDToGuid(NewUid().Get()), GUID_NULL);
  EXPECT_EQ(survey::UIDToGuid(nullptr), GUID_NULL);
  EXPECT_EQ(survey::GuidToUID(nullptr, kFeatureLayer), E_POINTER);
  // The null GUID itself is stored as an identifier and read back as one.
  com::ComPtr<IClassIdentifier> uid = NewUid();
  ASSERT_EQ(survey::GuidToUID(uid.Get(), GUID_NULL), S_OK);
  EXPECT_EQ(survey::UIDToGuid(uid.Get()), GUID_NULL);
}

}  // namespace
