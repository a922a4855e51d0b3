/*
 * Checks com::QueryMember, which gives an object's interface ready for a call, or throws a
 * com::ComError with the number and text of a Visual Basic run-time error. Owner has the interface
 * asked for and Bystander lacks it; a null object fails with an error of its own.
 */
#include "com/QueryMember.h"

#include <gtest/gtest.h>

#include "com/Object.h"

namespace {

// The error number sits in the low word under 0x800A: 438 is 0x1B6. In the same way 0x5B in the
// null case below is error 91.
static_assert(com::VbErrorNumber(438) == static_cast<HRESULT>(0x800A01B6u));

struct IEffectOwner : IUnknown {
  COM_INTERFACE_ID("{2B7D94E1-6A3C-4F58-9E07-C1D52A8B3F64}");
  virtual int GetEffect(int code) = 0;
};

class Owner : public com::ComObject<IEffectOwner> {
 public:
  int GetEffect(int code) override { return code * 2; }
};

class Bystander : public com::ComObject<IUnknown> {};

TEST(QueryMember, gives_the_members_of_an_object_that_has_them) {
  com::ComPtr<Owner> owner;
  com::MakeObject(&owner);
  EXPECT_EQ(com::QueryMember<IEffectOwner>(owner->NonDelegatingUnknown())->GetEffect(21), 42);
}

TEST(QueryMember, fails_as_a_late_bound_call_of_a_missing_member) {
  com::ComPtr<Bystander> bystander;
  com::MakeObject(&bystander);
  const struct {
    IUnknown* object;
    HRESULT number;
    const char* description;
  } cases[] = {
      {bystander->NonDelegatingUnknown(), static_cast<HRESULT>(0x800A01B6u),
       "Object doesn't support this property or method"},
      {nullptr, static_cast<HRESULT>(0x800A005Bu),
       "Object variable or With block variable not set"},
  };
  for (const auto& c : cases) {
    try {
      // The result is dropped, as the query itself must throw before any member is called.
      com::QueryMember<IEffectOwner>(c.object);
      ADD_FAILURE() << "no error for case " << (&c - cases);
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.Description(), c.description);
    }
  }
}

}  // namespace
