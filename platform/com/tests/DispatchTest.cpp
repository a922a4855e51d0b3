/*
 * Checks an object with a dual interface: ICounter derives from IDispatch and adds its own
 * operations, and Counter implements it together with IProvideClassInfo. The first test reaches
 * those operations through QueryInterface and shows that the late-bound side of IDispatch finds no
 * members. The second registers a type library for the counter's class and reads the name and help
 * text back through the type information.
 */
#include <gtest/gtest.h>

#include "com/ComPtr.h"
#include "com/Dispatch.h"
#include "com/Object.h"
#include "com/TypeLibrary.h"

namespace {

constexpr CLSID kClsidCounter = com::GuidLiteral("{5B0E9A31-7C12-4E55-9D0B-3A1F2C6E8D41}");

struct ICounter : IDispatch {
  COM_INTERFACE_ID("{5B0E9A32-7C12-4E55-9D0B-3A1F2C6E8D41}");
  COM_INTERFACE_BASE(IDispatch);
  virtual HRESULT Add(LONG amount) = 0;
  virtual HRESULT Total(LONG* total) = 0;
};

class Counter : public com::ComObject<com::DispatchOf<ICounter>, IProvideClassInfo> {
 public:
  HRESULT Add(LONG amount) override {
    total_ += amount;
    return S_OK;
  }
  HRESULT Total(LONG* total) override {
    *total = total_;
    return S_OK;
  }
  // The answer comes from the registered type libraries, so kClsidCounter has to be listed by
  // RegisterTypeLibrary first.
  HRESULT GetClassInfo(ITypeInfo** info) override {
    return com::ClassTypeInfo(kClsidCounter, info);
  }

 private:
  LONG total_ = 0;
};

TEST(DispatchTest, DualInterfaceReachesItsOwnOperationsAfterTheFour) {
  com::ComPtr<Counter> counter;
  ASSERT_EQ(com::MakeObject(&counter), S_OK);
  com::ComPtr<IDispatch> dispatch;
  ASSERT_EQ(counter->QueryInterface(IDispatch::kIid, dispatch.ReleaseAndGetVoidAddress()), S_OK);
  com::ComPtr<ICounter> dual;
  ASSERT_EQ(dispatch->QueryInterface(ICounter::kIid, dual.ReleaseAndGetVoidAddress()), S_OK);
  EXPECT_EQ(dual->Add(5), S_OK);
  EXPECT_EQ(dual->Add(7), S_OK);
  LONG total = 0;
  EXPECT_EQ(dual->Total(&total), S_OK);
  EXPECT_EQ(total, 12);

  // No type information and no late-bound members.
  UINT count = 9;
  // The count starts at 9, so reading 0 proves that the call wrote it.
  EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
  const char* names[] = {"Add"};
  DISPID id = 0;
  EXPECT_EQ(dispatch->GetIDsOfNames(GUID{}, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
  EXPECT_EQ(dispatch->Invoke(1, GUID{}, 0, 1, nullptr, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
}

TEST(DispatchTest, ProvideClassInfoNamesTheClassFromItsModulesLibrary) {
  com::RegisterTypeLibrary(
      {"Counter 1.0 Type Library", {{kClsidCounter, "Counter", "Counter class adds numbers."}}});
  com::ComPtr<Counter> counter;
  ASSERT_EQ(com::MakeObject(&counter), S_OK);
  com::ComPtr<ITypeInfo> info;
  ASSERT_EQ(counter->GetClassInfo(info.ReleaseAndGetAddressOf()), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->guid, kClsidCounter);
  EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
  // The type information owns the structure from GetTypeAttr, so it is given back here and
  // attributes must not be read afterwards.
  info->ReleaseTypeAttr(attributes);
  com::Bstr name, help;
  // MEMBERID_NIL asks about the type itself and not one of its members. The null pointers leave
  // out the help context and help file.
  ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, &help, nullptr, nullptr), S_OK);
  EXPECT_EQ(name, "Counter");
  EXPECT_EQ(help, "Counter class adds numbers.");

  ITypeInfo* none = nullptr;
  // Differs from kClsidCounter in one digit and is not in the library registered above, so the
  // lookup fails and leaves the pointer null.
  EXPECT_EQ(com::ClassTypeInfo(com::GuidLiteral("{5B0E9A33-7C12-4E55-9D0B-3A1F2C6E8D41}"), &none),
            TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
