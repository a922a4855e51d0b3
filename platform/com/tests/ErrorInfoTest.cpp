/*
 * Checks the error object that a thread holds: ComError::Report stores it, GetErrorInfo hands it
 * over once, and ComError::FromErrorInfo turns it back into a C++ error. It also covers ComCall,
 * which maps exceptions to codes, and the injected failure of CreateErrorInfo.
 */
#include <gtest/gtest.h>

#include "com/ComError.h"

namespace {

TEST(ErrorInfo, reading_hands_over_and_clears) {
  EXPECT_EQ(com::ComError(E_INVALIDARG, "Bad value", "ovraTest.Thing.1").Report(), E_INVALIDARG);
  com::ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
  com::Bstr text, source;
  info->GetDescription(&text);
  info->GetSource(&source);
  EXPECT_EQ(text, "Bad value");
  EXPECT_EQ(source, "ovraTest.Thing.1");
  EXPECT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_FALSE);
  EXPECT_FALSE(info);
}

TEST(ErrorInfo, com_call_turns_exceptions_into_codes) {
  EXPECT_EQ(com::ComCall([] { throw com::ComError(E_ABORT, "Cancelled"); }), E_ABORT);
  EXPECT_EQ(com::ComError::FromErrorInfo(E_ABORT).Description(), "Cancelled");
  // An exception without a code of its own becomes E_FAIL, and its what() text becomes the
  // description.
  EXPECT_EQ(com::ComCall([] { throw std::runtime_error("boom"); }), E_FAIL);
  EXPECT_EQ(com::ComError::FromErrorInfo(E_FAIL).Description(), "boom");
  // A returned code passes through as it is, S_FALSE included; a callable that returns nothing
  // counts as S_OK.
  EXPECT_EQ(com::ComCall([] { return S_FALSE; }), S_FALSE);
  EXPECT_EQ(com::ComCall([] {}), S_OK);
}

TEST(ErrorInfo, creation_can_be_made_to_fail) {
  // The argument picks the call to fail, counted from here: the second fails and the third works
  // again.
  com::testing::FailCreateErrorInfo(2);
  com::ComPtr<ICreateErrorInfo> first, second, third;
  EXPECT_EQ(CreateErrorInfo(first.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(CreateErrorInfo(second.ReleaseAndGetAddressOf()), E_OUTOFMEMORY);
  EXPECT_FALSE(second);
  EXPECT_EQ(CreateErrorInfo(third.ReleaseAndGetAddressOf()), S_OK);
}

}  // namespace
