// The read-only text properties object: its flags and the interfaces it answers.
#include <gtest/gtest.h>

#include "com/ErrorInfo.h"
#include "symbology/editors/SimpleTextPropsReadOnly.h"

namespace symbology {
namespace {

using TextPropsGetter = HRESULT (ReadOnlyTextProps::*)(VARIANT_BOOL*);
using TextPropsPutter = HRESULT (ReadOnlyTextProps::*)(VARIANT_BOOL);

// Pairs the putter and getter of one flag as member pointers, so a single loop body can run the
// same checks on each of the four; `name` serves to label a failure.
struct TextPropsFlagMembers {
  const char* name;
  TextPropsPutter put;
  TextPropsGetter get;
};

constexpr TextPropsFlagMembers kTextPropsFlagMembers[] = {
    {"Angle", &ReadOnlyTextProps::put_AngleReadOnly, &ReadOnlyTextProps::get_AngleReadOnly},
    {"VerticalAlignment", &ReadOnlyTextProps::put_VerticalAlignmentReadOnly,
     &ReadOnlyTextProps::get_VerticalAlignmentReadOnly},
    {"HorizontalAlignment", &ReadOnlyTextProps::put_HorizontalAlignmentReadOnly,
     &ReadOnlyTextProps::get_HorizontalAlignmentReadOnly},
    {"FlipAngle", &ReadOnlyTextProps::put_FlipAngleReadOnly,
     &ReadOnlyTextProps::get_FlipAngleReadOnly},
};

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed creation
// therefore still returns, possibly with a null pointer, and the callers assert on the result
// before they use it.
com::ComPtr<ReadOnlyTextProps> NewTextPropsFlags() {
  com::ComPtr<ReadOnlyTextProps> flags;
  EXPECT_EQ(CreateObjectRoot<SimpleTextPropsReadOnly>(nullptr, ReadOnlyTextProps::kIid,
                                                      flags.ReleaseAndGetVoidAddress()),
            S_OK);
  return flags;
}

// The value starts at 1, which is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a getter
// that returns S_OK without writing fails whichever comparison the caller makes.
VARIANT_BOOL ReadTextPropsFlag(ReadOnlyTextProps* flags, TextPropsGetter get) {
  VARIANT_BOOL value = 1;
  EXPECT_EQ((flags->*get)(&value), S_OK);
  return value;
}

TEST(SimpleTextPropsReadOnly, each_flag_starts_unlocked_and_reads_back_what_was_put) {
  for (const auto& member : kTextPropsFlagMembers) {
    SCOPED_TRACE(member.name);
    // A fresh object for each flag keeps a value put in an earlier turn from hiding a wrong
    // default.
    const auto flags = NewTextPropsFlags();
    ASSERT_TRUE(flags);
    EXPECT_EQ(ReadTextPropsFlag(flags.Get(), member.get), VARIANT_FALSE);
    ASSERT_EQ((flags.Get()->*member.put)(VARIANT_TRUE), S_OK);
    EXPECT_EQ(ReadTextPropsFlag(flags.Get(), member.get), VARIANT_TRUE);
    // The other flags stay as they were.
    for (const auto& other : kTextPropsFlagMembers) {
      // Comparing the getters skips the flag under test; two properties sharing one stored value
      // would show up here.
      if (other.get != member.get) {
        EXPECT_EQ(ReadTextPropsFlag(flags.Get(), other.get), VARIANT_FALSE) << other.name;
      }
    }
    EXPECT_EQ((flags.Get()->*member.get)(nullptr), E_POINTER);
    // The flag is still true at this point, so this checks that a put can clear as well as set.
    ASSERT_EQ((flags.Get()->*member.put)(VARIANT_FALSE), S_OK);
    EXPECT_EQ(ReadTextPropsFlag(flags.Get(), member.get), VARIANT_FALSE);
  }
}

TEST(SimpleTextPropsReadOnly, answers_its_identity_and_class_but_no_error_information) {
  const auto flags = NewTextPropsFlags();
  ASSERT_TRUE(flags);
  const auto identity = flags.As<TextPropsFlags>();
  ASSERT_TRUE(identity);
  EXPECT_TRUE(com::IsSameObject(identity.Get(), flags.Get()));
  EXPECT_TRUE(identity.As<ReadOnlyTextProps>());

  const auto classId = flags.As<ClassIdentity>();
  ASSERT_TRUE(classId);
  CLSID clsid = GUID_NULL;
  EXPECT_EQ(classId->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, SimpleTextPropsReadOnly::kClsid);

  // A non-null start value shows that the failing QueryInterface itself clears the out pointer.
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(flags->QueryInterface(ISupportErrorInfo::kIid, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(flags->QueryInterface(IClassFactory::kIid, &none), E_NOINTERFACE);
  EXPECT_EQ(flags->QueryInterface(TextPropsFlags::kIid, nullptr), E_POINTER);
}

}  // namespace
}  // namespace symbology
