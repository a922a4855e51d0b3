/*
 * Checks an object that shows one stored value through two interfaces: IClassIdentifier gives it
 * as text in a variant, IUID as a GUID with a sub type. Each test starts from a new, empty object
 * created by class identifier, writes through one view and reads back through the same or the
 * other one. The single test that needs a registered class registers and revokes it itself, since
 * the fixture has no teardown for that.
 */
#include "com/ClassIdentifier.h"

#include <gtest/gtest.h>

#include "com/ComError.h"

#include "win/testing/ScopedRegistryRoot.h"

namespace {

constexpr GUID kTarget = com::GuidLiteral("{78FF7FA1-FB2F-11D1-94A2-080009EEBECB}");
constexpr const char* kTargetText = "{78FF7FA1-FB2F-11D1-94A2-080009EEBECB}";

// Only looked up, not created: the ProgID test needs nothing but the pair of kProgId and kClsid.
class Named : public com::ComObject<IUnknown> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{5C1E2A40-3B7D-4F0E-9A61-2D4C8E7B9F10}");
  static constexpr const char* kProgId = "ovraTest.Named.1";
};

class ClassIdentifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every stand-in creates the object by class identifier.
    ASSERT_EQ(com::CreateObject(com::ClassIdentifier::kClsid, &uid_), S_OK);
  }

  // Requires a string variant even when the object is empty, so an empty value has to come back as
  // VT_BSTR and not as VT_EMPTY.
  std::string ValueText() {
    com::Variant value;
    EXPECT_EQ(uid_->Value(&value), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);
    return value.bstrVal.str();
  }

  win::testing::ScopedRegistryRoot root_;  // text that is no GUID is looked up as a ProgID
  com::ComPtr<IClassIdentifier> uid_;
};

TEST_F(ClassIdentifierTest, new_object_holds_empty_text_and_null_guid) {
  EXPECT_EQ(ValueText(), "");
  // Both outputs start with values other than the expected ones, so the checks below prove that
  // Guid wrote them.
  CLSID clsid = kTarget;
  LONG subType = 5;
  ASSERT_EQ(uid_.As<IUID>()->Guid(&clsid, &subType), S_OK);
  EXPECT_EQ(clsid, GUID_NULL);
  EXPECT_EQ(subType, 0);
}

TEST_F(ClassIdentifierTest, text_is_read_back_in_upper_case_and_as_guid) {
  for (const char* text : {"{78ff7fa1-fb2f-11d1-94a2-080009eebecb}", kTargetText,
                           "{78Ff7fA1-fB2F-11d1-94A2-080009eEBECB}"}) {
    ASSERT_EQ(uid_->SetValue(com::Variant(text)), S_OK) << text;
    EXPECT_EQ(ValueText(), kTargetText);
    CLSID clsid;
    // The sub type may be left out with a null pointer; the identifier may not, as
    // guid_view_writes_the_text_view checks.
    ASSERT_EQ(uid_.As<IUID>()->Guid(&clsid, nullptr), S_OK);
    EXPECT_EQ(clsid, kTarget);
  }
}

TEST_F(ClassIdentifierTest, malformed_or_untyped_values_fail_and_keep_the_value) {
  ASSERT_EQ(uid_->SetValue(com::Variant(kTargetText)), S_OK);
  // The first five texts each break the braced form in one way: no braces, no closing brace,
  // missing hyphens, a G among the hex digits, a leading space. The sixth could be a ProgID but is
  // registered nowhere. The last two are not text, hence the other code.
  const struct {
    com::Variant value;
    HRESULT expected;
  } cases[] = {
      {com::Variant("78FF7FA1-FB2F-11D1-94A2-080009EEBECB"), CO_E_CLASSSTRING},
      {com::Variant("{78FF7FA1-FB2F-11D1-94A2-080009EEBECB"), CO_E_CLASSSTRING},
      {com::Variant("{78FF7FA1FB2F11D194A2080009EEBECB}"), CO_E_CLASSSTRING},
      {com::Variant("{78FF7FA1-FB2F-11D1-94A2-080009EEBECG}"), CO_E_CLASSSTRING},
      {com::Variant(" {78FF7FA1-FB2F-11D1-94A2-080009EEBECB}"), CO_E_CLASSSTRING},
      {com::Variant("ovraTest.NotRegistered.1"), CO_E_CLASSSTRING},
      {com::Variant(int32_t{42}), DISP_E_TYPEMISMATCH},
      {com::Variant::Null(), DISP_E_TYPEMISMATCH},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(uid_->SetValue(c.value), c.expected) << "case " << (&c - cases);
    // A failed SetValue must also leave error information with a description, not just return the
    // code.
    EXPECT_FALSE(com::ComError::FromErrorInfo(c.expected).Description().empty());
    EXPECT_EQ(ValueText(), kTargetText);
  }
}

TEST_F(ClassIdentifierTest, empty_value_clears) {
  for (const com::Variant& empty : {com::Variant(), com::Variant("")}) {
    // Set again in each round, so the second empty form also has a value to clear.
    ASSERT_EQ(uid_->SetValue(com::Variant(kTargetText)), S_OK);
    ASSERT_EQ(uid_->SetValue(empty), S_OK);
    EXPECT_EQ(ValueText(), "");
  }
}

TEST_F(ClassIdentifierTest, registered_progid_is_read_back_as_its_class_identifier) {
  com::RegisterClass(com::ClassInfoOf<Named>());
  EXPECT_EQ(uid_->SetValue(com::Variant("ovraTest.Named.1")), S_OK);
  // Revoked before the value is read: the text below can only be right if SetValue already turned
  // the ProgID into its identifier.
  com::RevokeClass(Named::kClsid);
  EXPECT_EQ(ValueText(), com::GuidToString(Named::kClsid));
}

TEST_F(ClassIdentifierTest, guid_view_writes_the_text_view) {
  ASSERT_EQ(uid_.As<IUID>()->SetGuid(kTarget, 3), S_OK);
  EXPECT_EQ(ValueText(), kTargetText);
  CLSID clsid;
  LONG subType = 0;
  ASSERT_EQ(uid_.As<IUID>()->Guid(&clsid, &subType), S_OK);
  EXPECT_EQ(subType, 3);
  EXPECT_EQ(uid_.As<IUID>()->Guid(nullptr, &subType), E_POINTER);
}

TEST_F(ClassIdentifierTest, compare_takes_identifier_and_sub_type) {
  com::ComPtr<IClassIdentifier> other;
  ASSERT_EQ(com::CreateObject(com::ClassIdentifier::kClsid, &other), S_OK);
  auto equal = [&] {
    VARIANT_BOOL result = VARIANT_FALSE;
    EXPECT_EQ(uid_->Compare(other.Get(), &result), S_OK);
    return result == VARIANT_TRUE;
  };
  EXPECT_TRUE(equal());  // both empty
  uid_->SetValue(com::Variant(kTargetText));
  EXPECT_FALSE(equal());
  other->SetValue(com::Variant("{78ff7fa1-fb2f-11d1-94a2-080009eebecb}"));
  EXPECT_TRUE(equal());
  // The GUID stays kTarget and only the sub type changes, which is enough to make the two unequal.
  other.As<IUID>()->SetGuid(kTarget, 1);
  EXPECT_FALSE(equal());
  VARIANT_BOOL result;
  EXPECT_EQ(uid_->Compare(nullptr, &result), E_POINTER);
}

}  // namespace
