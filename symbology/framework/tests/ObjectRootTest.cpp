// The framework's objects: aggregation through the class factory, the common tail of
// QueryInterface with its tear-offs, and the object map's class objects.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "TestClasses.h"
#include "com/ErrorInfo.h"
#include "symbology/framework/ObjectRoot.h"
#include "symbology/framework/SelfRegistration.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace {

using symbology::ClassIdentity;
using symbology::LiveObjectCount;
using symbology::testing::CTestFillPage;
using symbology::testing::CTestLinePage;
using symbology::testing::ITestOutline;
using symbology::testing::ITestShape;

// An outer object that only counts its references.
class CountingOuter final : public IUnknown {
 public:
  // Refuses every interface, IUnknown included, so an answer that comes through the outer can be
  // told from one the inner object gives.
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  // Reaching zero deletes nothing, which lets the tests keep the outer on the stack.
  ULONG Release() override { return --refs; }
  ULONG refs = 1;
};

// Offers rich error information and records its final release.
class CRichErrorPage : public symbology::ObjectRoot<ITestShape> {
 public:
  explicit CRichErrorPage(bool* finalReleased = nullptr) : finalReleased_(finalReleased) {}
  HRESULT Area(double* area) override {
    *area = 1.0;
    return S_OK;
  }
  bool OffersRichErrorInfo() const override { return true; }
  void FinalRelease() override {
    if (finalReleased_) *finalReleased_ = true;
  }

 private:
  // Borrowed from the test and written during the last release, so the flag must outlive the page.
  // Null means nobody is watching.
  bool* finalReleased_;
};

// Its class identifier cannot be had.
class CNoClassIdPage : public symbology::ObjectRoot<ITestShape> {
 public:
  HRESULT Area(double*) override { return E_NOTIMPL; }
  // GetProgID has to ask for the class identifier first, and this failure lets a test see what it
  // makes of that.
  HRESULT GetClassID(CLSID*) override { return E_UNEXPECTED; }
};

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one.
com::ComPtr<IClassFactory> FactoryOf(REFCLSID clsid) {
  com::ComPtr<IClassFactory> factory;
  EXPECT_EQ(symbology::testing::TestObjectMap().GetClassObject(clsid, IClassFactory::kIid,
                                                               factory.ReleaseAndGetVoidAddress()),
            S_OK);
  return factory;
}

// Creates the object unaggregated and without constructor arguments; the returned pointer holds
// its only reference.
template <class T>
com::ComPtr<ITestShape> Make() {
  com::ComPtr<ITestShape> shape;
  EXPECT_EQ(
      symbology::CreateObjectRoot<T>(nullptr, ITestShape::kIid, shape.ReleaseAndGetVoidAddress()),
      S_OK);
  return shape;
}

TEST(ObjectRoot, aggregated_through_iunknown_its_interfaces_count_on_the_outer) {
  // Live objects are counted across the whole module, so the tests compare with the count at their
  // start and not with zero.
  const long live = LiveObjectCount();
  CountingOuter outer;
  IUnknown* inner = nullptr;
  // The IUnknown returned here is the object's own: it does not delegate to the outer, and its
  // reference alone keeps the object alive.
  ASSERT_EQ(FactoryOf(CTestLinePage::kClsid)
                ->CreateInstance(&outer, IUnknown::kIid, reinterpret_cast<void**>(&inner)),
            S_OK);
  EXPECT_EQ(LiveObjectCount(), live + 1);
  ITestOutline* outline = nullptr;
  // The inner IUnknown finds the interface in the class, but the reference it hands out is counted
  // on the outer, which goes from 1 to 2.
  ASSERT_EQ(inner->QueryInterface(ITestOutline::kIid, reinterpret_cast<void**>(&outline)), S_OK);
  EXPECT_EQ(outer.refs, 2u);
  double width = 0;
  EXPECT_EQ(outline->Width(&width), S_OK);
  EXPECT_EQ(width, 1.5);
  outline->AddRef();
  EXPECT_EQ(outer.refs, 3u);
  outline->Release();
  // Gives back the reference from QueryInterface after the one from AddRef, so the outer is at 1
  // again. The object still lives through inner, which is why outline can be called once more
  // below.
  outline->Release();
  EXPECT_EQ(outer.refs, 1u);
  // Through an interface the outer answers: it knows nothing of the class.
  ITestShape* shape = nullptr;
  EXPECT_EQ(outline->QueryInterface(ITestShape::kIid, reinterpret_cast<void**>(&shape)),
            E_NOINTERFACE);
  inner->Release();
  EXPECT_EQ(LiveObjectCount(), live);
}

TEST(ObjectRoot, aggregation_asks_for_iunknown_or_nothing_is_made) {
  const long live = LiveObjectCount();
  CountingOuter outer;
  // Starts non-null so that the check for null proves the failing call cleared it.
  void* made = &outer;
  EXPECT_EQ(FactoryOf(CTestLinePage::kClsid)->CreateInstance(&outer, ITestShape::kIid, &made),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(LiveObjectCount(), live);
}

TEST(ObjectRoot, an_interface_the_class_lacks_destroys_the_new_object) {
  const long live = LiveObjectCount();
  void* made = nullptr;
  // The object has to exist before it can be asked for the interface. When it refuses, the
  // creation must drop it again, which the unchanged live count shows.
  EXPECT_EQ(FactoryOf(CTestFillPage::kClsid)->CreateInstance(nullptr, ITestOutline::kIid, &made),
            E_NOINTERFACE);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(LiveObjectCount(), live);
  com::ComPtr<ITestShape> shape;
  EXPECT_EQ(FactoryOf(CTestFillPage::kClsid)
                ->CreateInstance(nullptr, ITestShape::kIid, shape.ReleaseAndGetVoidAddress()),
            S_OK);
  EXPECT_EQ(LiveObjectCount(), live + 1);
}

// A tear-off is a separate small object that serves one interface and holds a reference to its
// owner. ClassIdentity is served this way, so two requests give two pointers, each to be released
// by itself.
TEST(ObjectRoot, every_class_identity_request_gives_a_new_tear_off_keeping_the_object) {
  const long live = LiveObjectCount();
  com::ComPtr<ITestShape> shape = Make<CTestLinePage>();
  ClassIdentity* first = nullptr;
  ClassIdentity* second = nullptr;
  ASSERT_EQ(shape->QueryInterface(ClassIdentity::kIid, reinterpret_cast<void**>(&first)), S_OK);
  ASSERT_EQ(shape->QueryInterface(ClassIdentity::kIid, reinterpret_cast<void**>(&second)), S_OK);
  EXPECT_NE(first, second);
  // Drops the last direct reference. The two tear-offs now keep the page alive, and the count of
  // one more shows that they are not counted as live objects themselves.
  shape.Reset();
  EXPECT_EQ(LiveObjectCount(), live + 1);
  CLSID clsid = GUID_NULL;
  EXPECT_EQ(first->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, CTestLinePage::kClsid);
  // The tear-off answers for the object.
  ITestOutline* outline = nullptr;
  ASSERT_EQ(first->QueryInterface(ITestOutline::kIid, reinterpret_cast<void**>(&outline)), S_OK);
  outline->Release();
  first->Release();
  EXPECT_EQ(LiveObjectCount(), live + 1);
  // The second tear-off held the last reference, so the page goes with it.
  second->Release();
  EXPECT_EQ(LiveObjectCount(), live);
}

TEST(ObjectRoot, the_prog_id_is_the_registered_versioned_one) {
  // Must come before the registration, so that the entries are written under the test's own
  // registry root.
  win::testing::ScopedRegistryRoot root;
  ASSERT_EQ(symbology::RegisterObjectMap(symbology::testing::TestObjectMap(),
                                         com::GuidLiteral("{016DF9D3-7E81-11D2-A2D1-0000F8774FB5}"),
                                         "ovraDisplayUI", "/opt/lib/TestServer.so"),
            S_OK);
  com::ComPtr<ClassIdentity> identity;
  // The temporary page pointer is gone after this statement; the identity tear-off keeps the page
  // alive for the calls below.
  ASSERT_EQ(Make<CTestLinePage>().As(&identity), S_OK);
  com::Bstr progId;
  EXPECT_EQ(identity->GetProgID(&progId), S_OK);
  EXPECT_EQ(progId, "ovraDisplayUI.SimpleLinePropertyPage.1");
  EXPECT_EQ(identity->GetProgID(nullptr), E_POINTER);

  // The default GetClassID writes nothing: the null identifier has no ProgID.
  ASSERT_EQ(Make<CTestFillPage>().As(&identity), S_OK);
  // A known text shows that the failing call leaves the caller's string alone. The fill page's own
  // row is registered, but the lookup goes by what GetClassID reports and so does not find it.
  progId = com::Bstr("unchanged");
  EXPECT_EQ(identity->GetProgID(&progId), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(progId, "unchanged");

  // GetClassID returns E_UNEXPECTED here, but GetProgID answers with E_FAIL and does not pass the
  // original code on.
  ASSERT_EQ(Make<CNoClassIdPage>().As(&identity), S_OK);
  EXPECT_EQ(identity->GetProgID(&progId), E_FAIL);
}

TEST(ObjectRoot, error_information_is_offered_only_by_flagged_classes) {
  com::ComPtr<ISupportErrorInfo> support;
  EXPECT_EQ(Make<CTestLinePage>().As(&support), E_NOINTERFACE);
  EXPECT_FALSE(support);
  ASSERT_EQ(Make<CRichErrorPage>().As(&support), S_OK);
  // The page does not implement ITestOutline, and the answer is still S_OK: it does not depend on
  // the interface asked about.
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(ITestOutline::kIid), S_OK);
}

TEST(ObjectRoot, the_final_release_comes_as_the_last_reference_goes) {
  bool finalReleased = false;
  com::ComPtr<ITestShape> shape;
  // Names FinalObject directly because the flag's address has to reach the page's constructor, and
  // Make passes no arguments.
  ASSERT_EQ(com::CreateInstance<symbology::detail::FinalObject<CRichErrorPage>>(
                nullptr, ITestShape::kIid, shape.ReleaseAndGetVoidAddress(), &finalReleased),
            S_OK);
  // The copy adds a reference, so the first Reset leaves one and must not trigger the final
  // release; the second Reset does.
  com::ComPtr<ITestShape> second = shape;
  shape.Reset();
  EXPECT_FALSE(finalReleased);
  second.Reset();
  EXPECT_TRUE(finalReleased);
}

TEST(ClassFactory, server_locks_count_as_live_objects) {
  const long live = LiveObjectCount();
  // Made after the count was taken. That the count returns to live while this pointer is still
  // held shows that the factory itself is not counted, only its lock.
  com::ComPtr<IClassFactory> factory = FactoryOf(CTestLinePage::kClsid);
  EXPECT_EQ(factory->LockServer(true), S_OK);
  EXPECT_EQ(LiveObjectCount(), live + 1);
  EXPECT_EQ(factory->LockServer(false), S_OK);
  EXPECT_EQ(LiveObjectCount(), live);
}

TEST(ObjectMap, a_class_no_row_holds_is_not_available_and_the_out_pointer_stays) {
  // Any address other than null will do: it shows that a failed lookup writes nothing, whereas a
  // failed CreateInstance sets its out pointer to null.
  int sentinel = 0;
  void* out = &sentinel;
  EXPECT_EQ(
      symbology::testing::TestObjectMap().GetClassObject(
          com::GuidLiteral("{00000000-1111-2222-3333-444444444444}"), IClassFactory::kIid, &out),
      CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, &sentinel);
  // The category row ends the walk: its null class identifier is no class.
  EXPECT_EQ(
      symbology::testing::TestObjectMap().GetClassObject(GUID_NULL, IClassFactory::kIid, &out),
      CLASS_E_CLASSNOTAVAILABLE);
}

TEST(PalettraEntryPoints, answer_an_unknown_class_and_never_unload) {
  // RTLD_NOW makes unresolved symbols fail here and not at a later call, and RTLD_LOCAL keeps the
  // library's symbols out of the global scope, so its entry points are reached through this
  // handle.
  void* palettra = dlopen(PALETTRA_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(palettra) << dlerror();
  auto getClassObject =
      reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(dlsym(palettra, "DllGetClassObject"));
  auto canUnloadNow = reinterpret_cast<HRESULT (*)()>(dlsym(palettra, "DllCanUnloadNow"));
  ASSERT_TRUE(getClassObject && canUnloadNow);
  int sentinel = 0;
  void* out = &sentinel;
  // The line page is in the test's object map but not in Palettra's. The number is
  // CLASS_E_CLASSNOTAVAILABLE, spelled out as a host would receive it.
  EXPECT_EQ(getClassObject(CTestLinePage::kClsid, IClassFactory::kIid, &out),
            static_cast<HRESULT>(0x80040111u));
  EXPECT_EQ(out, &sentinel);
  // S_FALSE means the library must stay loaded, and it is the answer even though this test created
  // no object from it.
  EXPECT_EQ(canUnloadNow(), S_FALSE);
  // Nothing but the four entry points is exported.
  EXPECT_EQ(dlsym(palettra, "_ZN9symbology15LiveObjectCountEv"), nullptr);
}

}  // namespace
