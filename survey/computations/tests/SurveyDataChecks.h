// Test support for the survey data classes of Calcora: a fixture with Calcora registered, a
// source whose gets are recorded and may fail, and checks every class is held to alike.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CalcoraServer.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "com/Variant.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace survey::testing {

// Each test registers Calcora on a registry root of its own and creates objects by ProgID, as a
// host does.
class SurveyDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(calcora_.Registered()); }
  void TearDown() override { com::testing::ResetCreationFailures(); }

  template <class I>
  static com::ComPtr<I> Make(const char* progId) {
    com::ComPtr<I> made;
    EXPECT_EQ(com::CreateObject(progId, &made), S_OK) << progId;
    return made;
  }

 private:
  ScopedCalcoraRegistration calcora_;
};

// A VARIANT value of a survey data object by name, whichever of its interfaces holds it.
struct NamedValue {
  const char* name;
  std::function<HRESULT(IUnknown*, com::Variant*)> get;
  std::function<HRESULT(IUnknown*, const com::Variant&)> put;
};

template <class I>
NamedValue ValueOf(const char* name, HRESULT (I::*get)(com::Variant*),
                   HRESULT (I::*put)(const com::Variant&)) {
  auto as = [](IUnknown* object) {
    com::ComPtr<I> i;
    object->QueryInterface(I::kIid, i.ReleaseAndGetVoidAddress());
    return i;
  };
  return {name, [=](IUnknown* o, com::Variant* v) { return (as(o).Get()->*get)(v); },
          [=](IUnknown* o, const com::Variant& v) { return (as(o).Get()->*put)(v); }};
}

// The value named, or VT_ERROR E_FAIL when its get fails; null when `values` has no such name.
std::optional<com::Variant> ReadNamed(const std::vector<NamedValue>& values, IUnknown* object,
                                      const std::string& name);

// Plain values: a new object reads VT_EMPTY, a put stores any VARIANT exactly as given, and a
// get into null answers E_POINTER.
void ExpectPlainValues(IUnknown* object, const std::vector<NamedValue>& values);

// What a fake source of a CopyFrom answers: each get is recorded, the one named `failing` fails
// with kFailure, the others give the value named (by default the value's name as text).
class RecordingSource {
 public:
  static constexpr HRESULT kFailure = static_cast<HRESULT>(0x80040401u);

  std::map<std::string, com::Variant> values;
  std::vector<std::string> gets;
  std::string failing;

  com::Variant ValueOf(const std::string& name) const;

 protected:
  HRESULT Get(const char* name, com::Variant* value);
  HRESULT Get(const char* name, int32_t* value);
};

// A value of a fake source: its get is recorded, its put is never wanted.
#define RECORDED_VALUE(Name)                        \
  HRESULT Name(com::Variant* v) override {          \
    return Get(#Name, v);                           \
  }                                                 \
  HRESULT Set##Name(const com::Variant&) override { \
    return E_UNEXPECTED;                            \
  }
#define RECORDED_LONG(Name)             \
  HRESULT Name(int32_t* v) override {   \
    return Get(#Name, v);               \
  }                                     \
  HRESULT Set##Name(int32_t) override { \
    return E_UNEXPECTED;                \
  }

// How one CopyFrom is checked: the values it copies in their order, values of the target it must
// leave alone, and how to make the objects, run the copy and read a value of the target (a
// 32-bit value read as VT_I4).
struct CopyCheck {
  std::vector<std::string> order;
  std::vector<std::string> untouched;
  std::function<com::ComPtr<IUnknown>()> makeTarget;
  std::function<com::ComPtr<IUnknown>(RecordingSource** source)> makeSource;
  std::function<HRESULT(IUnknown* target, IUnknown* source)> copy;
  std::function<com::Variant(IUnknown* target, const std::string& name)> read;
};

// For CopyCheck::makeSource: a new fake source of class S, a com::ComObject and RecordingSource.
template <class S>
com::ComPtr<IUnknown> MakeSource(RecordingSource** source) {
  com::ComPtr<S> made;
  EXPECT_EQ(com::MakeObject(&made), S_OK);
  *source = made.Get();
  return com::ComPtr<IUnknown>(made->ControllingUnknown());
}

// For CopyCheck::copy: the target's CopyFrom of interface I.
template <class I>
HRESULT CopyThrough(IUnknown* target, IUnknown* source) {
  com::ComPtr<I> to, from;
  target->QueryInterface(I::kIid, to.ReleaseAndGetVoidAddress());
  source->QueryInterface(I::kIid, from.ReleaseAndGetVoidAddress());
  return to->CopyFrom(from.Get());
}

// Runs the copy without a failure and then failing at each value in turn: the gets follow the
// order and stop at the failing one, whose failure the copy returns, and exactly the values
// before it reached the target.
void ExpectCopiesInOrder(const CopyCheck& check);

// A unit slot: the default is the given predefined unit, made once and kept; a unit put is
// handed back as it is; a null put makes the default again; without the scalar reference
// environment the get fails with E_FAIL and null.
void ExpectUnitSlot(const std::function<HRESULT(IScalarReference**)>& get,
                    const std::function<HRESULT(IScalarReference*)>& put, int32_t defaultCode);

// The object answers every interface listed and says for each that it gives no rich error
// information.
void ExpectPlainErrors(IUnknown* object, const std::vector<IID>& interfaces);

// The references held on `object`.
inline ULONG References(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

// A scalar reference: the predefined unit of `code` or one of the given factor on its base.
com::ComPtr<IScalarReference> PredefinedUnit(int32_t code);
com::ComPtr<IScalarReference> UnitOn(int32_t baseCode, const char* name, double factor);

}  // namespace survey::testing
