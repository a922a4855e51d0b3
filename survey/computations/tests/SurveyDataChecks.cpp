/*
 * Runs the same expectations against different COM data objects, reaching them through function
 * objects so that the checks need no concrete class. A copy check makes a new target and a
 * recording source for each round, runs the copy, then compares the recorded gets and the target's
 * values with what the failing name allows. Unit checks take their reference units from a scalar
 * reference environment, so its class must be registered first. Mismatches are reported as test
 * failures, not returned.
 */
#include "SurveyDataChecks.h"

#include "com/ErrorInfo.h"
#include "surveycore/ScalarReference.h"
#include "surveycore/ScalarReferenceEnvironment.h"

namespace survey::testing {

std::optional<com::Variant> ReadNamed(const std::vector<NamedValue>& values, IUnknown* object,
                                      const std::string& name) {
  // The first entry of that name decides. Anything but S_OK counts as a failed get, S_FALSE too,
  // and its own code is replaced by E_FAIL.
  for (const NamedValue& v : values) {
    com::Variant out;
    if (name == v.name) return v.get(object, &out) == S_OK ? out : com::Variant::Error(E_FAIL);
  }
  return std::nullopt;
}

void ExpectPlainValues(IUnknown* object, const std::vector<NamedValue>& values) {
  // The types differ, so a class that turned its input into a number would fail: the text
  // "1.5707963" must come back as text, not as a double.
  const com::Variant given[] = {
      "1.5707963", com::Variant::Null(),         int16_t{-4},
      0.25f,       com::Variant::Error(E_ABORT), com::Variant::Date(45000.5)};
  for (const NamedValue& v : values) {
    SCOPED_TRACE(v.name);
    // Starts as a number, so the VT_EMPTY expected below must have been written by the get.
    com::Variant out(1.0);
    EXPECT_EQ(v.get(object, &out), S_OK);
    EXPECT_EQ(out.vt, VT_EMPTY);
    EXPECT_EQ(v.get(object, nullptr), E_POINTER);
    for (const com::Variant& value : given) {
      EXPECT_EQ(v.put(object, value), S_OK);
      EXPECT_EQ(v.get(object, &out), S_OK);
      EXPECT_EQ(out, value) << "type " << value.vt;
    }
  }
}

com::Variant RecordingSource::ValueOf(const std::string& name) const {
  auto found = values.find(name);
  return found != values.end() ? found->second : com::Variant(name);
}

HRESULT RecordingSource::Get(const char* name, com::Variant* value) {
  // Recorded before the failure is decided, so a failing name is still listed in gets, as
  // ExpectCopiesInOrder expects.
  gets.push_back(name);
  if (failing == name) return kFailure;
  const com::Variant given = ValueOf(name);
  return VariantCopy(value, &given);
}

// Reads lVal without looking at the type, so a test must first put a VT_I4 into values under this
// name; the text that ValueOf falls back on is no number.
HRESULT RecordingSource::Get(const char* name, int32_t* value) {
  gets.push_back(name);
  if (failing == name) return kFailure;
  *value = ValueOf(name).lVal;
  return S_OK;
}

void ExpectCopiesInOrder(const CopyCheck& check) {
  const com::ComPtr<IUnknown> fresh = check.makeTarget();
  std::vector<std::string> failures = check.order;
  failures.insert(failures.begin(), "");  // first a copy that fails nowhere
  for (const std::string& failing : failures) {
    SCOPED_TRACE("failing get: " + (failing.empty() ? std::string("none") : failing));
    com::ComPtr<IUnknown> target = check.makeTarget();
    RecordingSource* source = nullptr;
    com::ComPtr<IUnknown> sourceObject = check.makeSource(&source);
    source->failing = failing;

    EXPECT_EQ(check.copy(target.Get(), sourceObject.Get()),
              failing.empty() ? S_OK : RecordingSource::kFailure);
    std::vector<std::string> expectedGets;
    for (const std::string& name : check.order) {
      expectedGets.push_back(name);
      if (name == failing) break;
    }
    EXPECT_EQ(source->gets, expectedGets);
    // Turns false at the failing name and stays so. With the order A, B, C and B failing, the gets
    // are A, B; A must hold the source's value, while B and C must read as in the fresh target.
    bool reached = true;
    for (const std::string& name : check.order) {
      reached = reached && name != failing;
      EXPECT_EQ(check.read(target.Get(), name),
                reached ? source->ValueOf(name) : check.read(fresh.Get(), name))
          << name;
    }
    for (const std::string& name : check.untouched)
      EXPECT_EQ(check.read(target.Get(), name), check.read(fresh.Get(), name)) << name;
  }
}

void ExpectUnitSlot(const std::function<HRESULT(IScalarReference**)>& get,
                    const std::function<HRESULT(IScalarReference*)>& put, int32_t defaultCode) {
  const com::ComPtr<IScalarReference> expected = PredefinedUnit(defaultCode);
  // Compares by IsEqual, not by pointer, since the slot may hold another object for the same unit.
  // A null unit does not count as the default.
  auto isDefault = [&](IScalarReference* unit) {
    VARIANT_BOOL equal = VARIANT_FALSE;
    return unit && SUCCEEDED(unit->IsEqual(expected.Get(), &equal)) && equal == VARIANT_TRUE;
  };
  com::ComPtr<IScalarReference> first, second;
  ASSERT_EQ(get(first.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(get(second.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(isDefault(first.Get()));
  EXPECT_EQ(first, second);  // made once, then kept

  com::ComPtr<IScalarReference> own = UnitOn(defaultCode, "Own", 0.25), out;
  EXPECT_EQ(put(own.Get()), S_OK);
  EXPECT_EQ(get(out.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(out, own);

  EXPECT_EQ(put(nullptr), S_OK);
  EXPECT_EQ(get(out.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(isDefault(out.Get()));

  // Drops the default made by the last get; a slot still holding it could answer without the
  // environment, and the failure set up next would not show.
  EXPECT_EQ(put(nullptr), S_OK);
  com::testing::FailCreation(surveycore::ScalarReferenceEnvironment::kClsid, E_OUTOFMEMORY);
  EXPECT_EQ(get(out.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_FALSE(out);
  // PredefinedUnit creates the same class, so the failure has to end here and not wait for the
  // fixture's TearDown.
  com::testing::FailCreation(surveycore::ScalarReferenceEnvironment::kClsid, S_OK);
}

void ExpectPlainErrors(IUnknown* object, const std::vector<IID>& interfaces) {
  com::ComPtr<ISupportErrorInfo> support;
  ASSERT_EQ(object->QueryInterface(ISupportErrorInfo::kIid, support.ReleaseAndGetVoidAddress()),
            S_OK);
  for (const IID& iid : interfaces) {
    SCOPED_TRACE(com::GuidToString(iid));
    com::ComPtr<IUnknown> answer;
    EXPECT_EQ(object->QueryInterface(iid, answer.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), S_FALSE);
  }
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(ISupportErrorInfo::kIid), S_FALSE);
}

com::ComPtr<IScalarReference> PredefinedUnit(int32_t code) {
  com::ComPtr<IScalarReferenceEnvironment> environment;
  EXPECT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment), S_OK);
  com::ComPtr<IScalarReference> unit;
  EXPECT_EQ(environment->PredefinedReference(code, unit.ReleaseAndGetAddressOf()), S_OK);
  return unit;
}

com::ComPtr<IScalarReference> UnitOn(int32_t baseCode, const char* name, double factor) {
  com::ComPtr<IScalarReference> base;
  // The factor is relative to the base of the predefined unit, not to that unit itself.
  EXPECT_EQ(PredefinedUnit(baseCode)->Base(base.ReleaseAndGetAddressOf()), S_OK);
  com::ComPtr<IScalarReference> unit;
  EXPECT_EQ(surveycore::ScalarReference::MakeUnit(name, base.Get(), factor, 0.0,
                                                  unit.ReleaseAndGetAddressOf()),
            S_OK);
  return unit;
}

}  // namespace survey::testing
