/*
 * Exercises the class registry from registration to creation: lookup by class identifier, ProgID
 * and registry entries, forced creation failures, creation counts, and component categories.
 * Classes registered in code and keys in the scoped registry root both feed the lookups, so tests
 * use either or both. Registered classes and the failure and count state outlive a fixture object,
 * so every test has to leave them as it found them; TearDown does this for the shared class, and
 * the tests that add more classes revoke those themselves.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "com/ClassDeclaration.h"
#include "com/ComponentCategories.h"
#include "com/Registrar.h"
#include "win/RegistryKey.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace {

struct IProbe : IUnknown {
  COM_INTERFACE_ID("{9D1C0A10-1111-4C3B-8D2E-000000000001}");
  virtual int Kind() = 0;
};

// A family of classes told apart by N, which is both the result of Kind and the offset in the
// identifier: Probe<1> has 0x9D1C0A21 as its first field, the identifier the script in the last
// test spells out. The six bytes not given are zero.
template <int N>
class Probe : public com::ComObject<IProbe> {
 public:
  static constexpr GUID kClsid = GUID{0x9D1C0A20u + N, 0x1111, 0x4C3B, {0x8D, 0x2E}};
  int Kind() override { return N; }
};

// The class the fixture registers for each test. Its Kind of 7 differs from the N of every Probe
// used here, so a result shows which class made the object.
class Registered : public com::ComObject<IProbe> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{9D1C0A30-1111-4C3B-8D2E-000000000000}");
  static constexpr const char* kProgId = "ovraTest.Probe.1";
  static constexpr const char* kVersionIndependentProgId = "ovraTest.Probe";
  int Kind() override { return 7; }
};

class ClassRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { com::RegisterClass(com::ClassInfoOf<Registered>()); }
  // Runs after tests that already revoked or replaced the class as well. The reset clears forced
  // failures together with the creation counts, so the next test counts from zero.
  void TearDown() override {
    com::RevokeClass(Registered::kClsid);
    com::testing::ResetCreationFailures();
  }
  win::testing::ScopedRegistryRoot root_;
};

TEST_F(ClassRegistryTest, creates_by_clsid_progid_and_text) {
  com::ComPtr<IProbe> probe;
  ASSERT_EQ(com::CreateObject(Registered::kClsid, &probe), S_OK);
  EXPECT_EQ(probe->Kind(), 7);
  // The versioned ProgID, the version-independent one, the latter in other letter case, and the
  // identifier as lower-case text must all lead to the same class.
  for (const char* text : {"ovraTest.Probe.1", "ovraTest.Probe", "OVRATEST.PROBE",
                           "{9d1c0a30-1111-4c3b-8d2e-000000000000}"}) {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromString(text, &clsid), S_OK) << text;
    EXPECT_EQ(clsid, Registered::kClsid) << text;
  }
  com::Bstr progId;
  EXPECT_EQ(ProgIDFromCLSID(Registered::kClsid, &progId), S_OK);
  EXPECT_EQ(progId, "ovraTest.Probe.1");
}

TEST_F(ClassRegistryTest, unknown_classes_fail_with_com_codes) {
  com::ComPtr<IProbe> probe;
  // Probe<9> is registered by no test, so its identifier is well formed but unknown.
  EXPECT_EQ(com::CreateObject(Probe<9>::kClsid, &probe), REGDB_E_CLASSNOTREG);
  CLSID clsid;
  EXPECT_EQ(CLSIDFromString("ovraTest.Missing.1", &clsid), CO_E_CLASSSTRING);
  // An opening brace does not change the failure code: malformed GUID text and an unknown ProgID
  // both give CO_E_CLASSSTRING.
  EXPECT_EQ(CLSIDFromString("{not-a-guid}", &clsid), CO_E_CLASSSTRING);
  com::Bstr progId;
  EXPECT_EQ(ProgIDFromCLSID(Probe<9>::kClsid, &progId), REGDB_E_CLASSNOTREG);
  EXPECT_TRUE(progId.IsNull());
}

TEST_F(ClassRegistryTest, progid_found_through_registry_and_curver) {
  // Neither name belongs to a class registered in code, so the answer has to come from the
  // registry in two steps: ovraTest.Other leads through CurVer to ovraTest.Other.2, whose CLSID
  // key holds the identifier.
  win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, "ovraTest.Other.2\\CLSID")
      .SetString("", "{9D1C0A30-1111-4C3B-8D2E-000000000000}");
  win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, "ovraTest.Other\\CurVer")
      .SetString("", "ovraTest.Other.2");
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID("ovraTest.Other", &clsid), S_OK);
  EXPECT_EQ(clsid, Registered::kClsid);
}

TEST_F(ClassRegistryTest, creation_failure_and_counts) {
  com::testing::FailCreation(Registered::kClsid, E_OUTOFMEMORY);
  com::ComPtr<IProbe> probe;
  EXPECT_EQ(com::CreateObject(Registered::kClsid, &probe), E_OUTOFMEMORY);
  // S_OK as the forced result lifts the failure, and creation works again.
  com::testing::FailCreation(Registered::kClsid, S_OK);
  EXPECT_EQ(com::CreateObject(Registered::kClsid, &probe), S_OK);
  // Two, not one: the attempt that was made to fail is counted as well.
  EXPECT_EQ(com::testing::CreationCount(Registered::kClsid), 2);
}

TEST_F(ClassRegistryTest, creations_on_several_threads_are_all_counted) {
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> threads;
  std::atomic<int> made{0};
  for (int t = 0; t < kThreads; ++t) {
    // Only the atomic counter is shared through the capture; each creation has its own pointer.
    // Workers count successes instead of asserting, and the checks run on the main thread.
    threads.emplace_back([&made] {
      for (int i = 0; i < kEach; ++i) {
        com::ComPtr<IProbe> probe;
        if (com::CreateObject(Registered::kClsid, &probe) == S_OK && probe->Kind() == 7) ++made;
      }
    });
  }
  // Both totals, 4 * 500 = 2000, are final only after every thread has ended.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(made, kThreads * kEach);
  EXPECT_EQ(com::testing::CreationCount(Registered::kClsid), kThreads * kEach);
  com::testing::ResetCreationFailures();
  EXPECT_EQ(com::testing::CreationCount(Registered::kClsid), 0);
  com::ComPtr<IProbe> probe;
  ASSERT_EQ(com::CreateObject(Registered::kClsid, &probe), S_OK);
  EXPECT_EQ(com::testing::CreationCount(Registered::kClsid), 1);
}

TEST_F(ClassRegistryTest, a_class_replaced_or_revoked_counts_from_the_next_creation_on) {
  com::ComPtr<IProbe> probe;
  ASSERT_EQ(com::CreateObject(Registered::kClsid, &probe), S_OK);
  com::ClassInfo replacement = com::ClassInfoOf<Probe<4>>();
  // The factory of Probe<4> under the identifier of Registered: creating by the old identifier
  // then gives an object whose Kind is 4.
  replacement.clsid = Registered::kClsid;
  const com::ClassInfo original = com::ClassInfoOf<Registered>();
  // The rows depend on their order, since each changes the state the one before it left: 7 becomes
  // 4, then 7, then not creatable, then 7 again.
  const struct {
    const char* change;
    std::function<void()> make;
    int kind;  // 0: not creatable
  } cases[] = {
      {"replaced", [&] { com::RegisterClass(replacement); }, 4},
      {"registered again", [&] { com::RegisterClass(original); }, 7},
      {"revoked", [] { com::RevokeClass(Registered::kClsid); }, 0},
      {"registered after its revocation", [&] { com::RegisterClass(original); }, 7},
  };
  for (const auto& c : cases) {
    c.make();
    const HRESULT hr = com::CreateObject(Registered::kClsid, &probe);
    EXPECT_EQ(hr, c.kind ? S_OK : REGDB_E_CLASSNOTREG) << c.change;
    // After the revocation there is no new object to ask for its Kind.
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(probe->Kind(), c.kind) << c.change;
    }
  }
}

TEST_F(ClassRegistryTest, category_lists_classes_in_registration_order_and_skips_failures) {
  const CATID category = com::GuidLiteral("{9D1C0A40-1111-4C3B-8D2E-000000000000}");
  // Registered as 3, 1, 2, so an enumeration sorted by identifier would not match the expected
  // order.
  com::RegisterClass(com::ClassInfoOf<Probe<3>>());
  com::RegisterClass(com::ClassInfoOf<Probe<1>>());
  com::RegisterClass(com::ClassInfoOf<Probe<2>>());
  com::ComPtr<ICatRegister> reg;
  ASSERT_EQ(com::CreateObject(CLSID_StdComponentCategoriesMgr, &reg), S_OK);
  // The description is longer than a category keeps: 200 characters go in and 127 are read back
  // below.
  CATEGORYINFO info{category, 0x409, std::string(200, 'x')};
  ASSERT_EQ(reg->RegisterCategories(1, &info), S_OK);
  for (const CLSID& c : {Probe<3>::kClsid, Probe<1>::kClsid, Probe<2>::kClsid})
    ASSERT_EQ(reg->RegisterClassImplCategories(c, 1, &category), S_OK);

  auto info2 = reg.As<ICatInformation>();
  com::Bstr description;
  ASSERT_EQ(info2->GetCategoryDesc(category, 0x409, &description), S_OK);
  EXPECT_EQ(description.str().size(), 127u);

  com::ComPtr<IEnumGUID> classes;
  // Only an implemented category is asked for. The required list is passed as a count of -1 with a
  // null array and excludes none of the three classes.
  ASSERT_EQ(info2->EnumClassesOfCategories(1, &category, ULONG(-1), nullptr,
                                           classes.ReleaseAndGetAddressOf()),
            S_OK);
  GUID got[4];
  ULONG fetched = 0;
  // Four are requested and three exist, so the call reports S_FALSE but still delivers the three.
  EXPECT_EQ(classes->Next(4, got, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 3u);
  EXPECT_EQ(got[0], Probe<3>::kClsid);
  EXPECT_EQ(got[2], Probe<2>::kClsid);

  // The enumerator class hands out the same, then the null identifier.
  com::ComPtr<ICategoryClassEnumerator> enumerator;
  ASSERT_EQ(com::CreateObject(CLSID_CategoryClassEnumerator, &enumerator), S_OK);
  enumerator->SetCategory(category);
  CLSID next;
  int seen = 0;
  while (enumerator->Next(&next) == S_OK) ++seen;
  EXPECT_EQ(seen, 3);
  // The call that ended the loop wrote the null identifier over the last class it had handed out.
  EXPECT_EQ(next, GUID_NULL);

  // Creating the next class skips one that fails.
  com::testing::FailCreation(Probe<1>::kClsid, E_FAIL);
  com::CategoryClassEnumerator creator(category);
  com::ComPtr<IProbe> probe;
  std::vector<int> kinds;
  while (creator.CreateNext(&probe)) kinds.push_back(probe->Kind());
  // Probe 1 is passed over without ending the loop, so 2 still follows 3. The call that finds no
  // further class leaves the pointer empty.
  EXPECT_EQ(kinds, (std::vector<int>{3, 2}));
  EXPECT_FALSE(probe);

  ASSERT_EQ(reg->UnRegisterClassImplCategories(Probe<3>::kClsid, 1, &category), S_OK);
  EXPECT_EQ(com::ClassesOfCategory(category),
            (std::vector<CLSID>{Probe<1>::kClsid, Probe<2>::kClsid}));
  // TearDown revokes only Registered, so these three would otherwise stay registered for later
  // tests.
  for (const CLSID& c : {Probe<3>::kClsid, Probe<1>::kClsid, Probe<2>::kClsid}) com::RevokeClass(c);
}

TEST_F(ClassRegistryTest,
       category_takes_classes_whose_script_wrote_the_category_key_after_the_rest) {
  const CATID category = com::GuidLiteral("{9D1C0A41-1111-4C3B-8D2E-000000000000}");
  com::ComPtr<ICatRegister> reg;
  ASSERT_EQ(com::CreateObject(CLSID_StdComponentCategoriesMgr, &reg), S_OK);
  // Category membership does not need a creatable class: Probe<2> is not registered in code in
  // this test.
  ASSERT_EQ(reg->RegisterClassImplCategories(Probe<2>::kClsid, 1, &category), S_OK);
  // Probe 1's class key and its category as a script writes them, without the manager.
  const std::string script = R"(
HKCR
{
  NoRemove CLSID
  {
    ForceRemove {9D1C0A21-1111-4C3B-8D2E-000000000000} = s 'Probe'
    {
      InprocServer32 = s '%MODULE%'
      'Implemented Categories'
      {
        {9D1C0A41-1111-4C3B-8D2E-000000000000}
      }
    }
  }
}
)";
  ASSERT_EQ(com::RegisterScript(script, {{"MODULE", "/servers/probe.so"}}), S_OK);
  // Probe 1 has the lower identifier yet comes second, because the class entered through the
  // manager goes first.
  EXPECT_EQ(com::ClassesOfCategory(category),
            (std::vector<CLSID>{Probe<2>::kClsid, Probe<1>::kClsid}));

  // Running the same script backwards removes the class key with its category, while the entry
  // made through the manager stays.
  ASSERT_EQ(com::UnregisterScript(script, {{"MODULE", "/servers/probe.so"}}), S_OK);
  EXPECT_EQ(com::ClassesOfCategory(category), std::vector<CLSID>{Probe<2>::kClsid});
}

}  // namespace
