/*
 * Pins down the helpers that deal with out parameters: a null one answers E_POINTER with nothing
 * else changed, an interface one is set to null at the start, and an object is handed out with a
 * reference of its own. The tests call com::CheckOut, com::Out and com::RequireOut directly on
 * local variables.
 */
#include "com/OutParam.h"

#include <gtest/gtest.h>

#include "com/Object.h"

namespace {

struct IThing : IUnknown {
  COM_INTERFACE_ID("{11111111-0000-0000-0000-0000000000A1}");
};
class Thing : public com::ComObject<IThing> {};

// A stale error left on the thread shows whether a null out parameter set one.
bool ErrorInformationLeft() {
  com::ComPtr<IErrorInfo> info;
  return GetErrorInfo(0, info.ReleaseAndGetAddressOf()) == S_OK;
}

TEST(OutParam, a_null_out_parameter_answers_e_pointer_alone_and_changes_nothing) {
  double value = 7.0;
  IThing* object = reinterpret_cast<IThing*>(&value);
  // Clears the thread's error object, so that one found at the end was set by the calls in
  // between.
  SetErrorInfo(0, nullptr);
  EXPECT_EQ(com::CheckOut(&value, static_cast<IThing**>(nullptr), &object), E_POINTER);
  EXPECT_EQ(value, 7.0);
  EXPECT_EQ(object, reinterpret_cast<IThing*>(&value));
  EXPECT_EQ(com::Out(static_cast<double*>(nullptr), 1.0), E_POINTER);
  EXPECT_EQ(com::ComCall([&] {
              // RequireOut must leave the lambda by an exception, which ComCall turns into the
              // code; the assignment after it never runs.
              com::RequireOut(&value, static_cast<int*>(nullptr));
              value = 1.0;
            }),
            E_POINTER);
  EXPECT_EQ(value, 7.0);
  EXPECT_FALSE(ErrorInformationLeft());
}

TEST(OutParam, interface_out_parameters_start_null_and_values_stay) {
  double value = 7.0;
  // Not a real object: CheckOut must overwrite the pointer without releasing what it held.
  IThing* object = reinterpret_cast<IThing*>(&value);
  EXPECT_EQ(com::CheckOut(&value, &object), S_OK);
  EXPECT_EQ(value, 7.0);
  EXPECT_EQ(object, nullptr);
}

TEST(OutParam, an_object_is_handed_out_with_a_reference_of_the_callers) {
  com::ComPtr<Thing> held;
  ASSERT_EQ(com::MakeObject(&held), S_OK);
  com::ComPtr<IThing> given;
  ASSERT_EQ(com::Out(given.ReleaseAndGetAddressOf(), held), S_OK);
  EXPECT_EQ(given.Get(), held.Get());
  held.Reset();
  EXPECT_EQ(given->AddRef(), 2u);  // the caller's reference outlived the holder's
  given->Release();
  // An empty holder is no failure: it gives out null.
  EXPECT_EQ(com::Out(given.ReleaseAndGetAddressOf(), com::ComPtr<Thing>()), S_OK);
  EXPECT_FALSE(given);
}

}  // namespace
