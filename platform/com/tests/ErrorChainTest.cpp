/*
 * Tests com::AppendErrorInfo, which gathers a thread's successive errors into one collection that
 * then serves as the thread's error. TestCollection is registered for each test, so the code under
 * test can create it from its class identifier. NewError makes an error without disturbing what
 * the thread holds, Append passes it on, and ThreadEntries takes the thread's error out and lists
 * its descriptions. They share the thread's one error slot and the static refuse flag, which the
 * fixture resets between tests.
 */
#include "com/ErrorChain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "com/Object.h"

namespace {

// A plain collection; `refuse` makes every Add fail.
class TestCollection : public com::ComObject<IErrorCollection, IErrorInfo> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{5E0C51A1-2B7D-4C1E-9F3A-6D2B8E4C7A01}");
  // Static because AppendErrorInfo creates the collection itself, so a test has no instance on
  // which to set it beforehand.
  static inline bool refuse = false;

  HRESULT Count(int32_t* count) override {
    *count = static_cast<int32_t>(errors_.size());
    return S_OK;
  }
  HRESULT Item(int32_t index, IErrorInfo** error) override {
    if (index < 0 || index >= static_cast<int32_t>(errors_.size())) return E_INVALIDARG;
    return errors_[static_cast<size_t>(index)].CopyTo(error);
  }
  HRESULT Add(IErrorInfo* error) override {
    if (refuse) return E_OUTOFMEMORY;
    errors_.emplace_back(error);
    return S_OK;
  }
  // The comma operator makes the assignment first and then yields S_OK as the return value; the
  // four getters below do the same.
  HRESULT GetGUID(GUID* guid) override { return *guid = GUID_NULL, S_OK; }
  HRESULT GetSource(com::Bstr* s) override { return *s = nullptr, S_OK; }
  HRESULT GetDescription(com::Bstr* s) override { return *s = "chain", S_OK; }
  HRESULT GetHelpFile(com::Bstr* s) override { return *s = nullptr, S_OK; }
  HRESULT GetHelpContext(DWORD* c) override { return *c = 0, S_OK; }

 private:
  std::vector<com::ComPtr<IErrorInfo>> errors_;
};

// A new error object; the thread keeps what it held.
com::ComPtr<IErrorInfo> NewError(const char* description) {
  com::ComPtr<IErrorInfo> held, made;
  // Reading an error clears the thread's slot, so the held one is put aside here and set again at
  // the end. If nothing was held, the slot ends up empty again.
  GetErrorInfo(0, held.ReleaseAndGetAddressOf());
  com::ComError(E_FAIL, description).Report();
  GetErrorInfo(0, made.ReleaseAndGetAddressOf());
  SetErrorInfo(0, held.Get());
  return made;
}

// The descriptions the thread holds, oldest first; a plain error counts as a chain of one.
std::vector<std::string> ThreadEntries() {
  com::ComPtr<IErrorInfo> info;
  // This empties the thread's slot too: a second call straight after it returns an empty list, and
  // a test that needs the error again must set it back.
  GetErrorInfo(0, info.ReleaseAndGetAddressOf());
  std::vector<std::string> out;
  if (!info) return out;
  com::Bstr text;
  // Whether the object answers IErrorCollection is what tells a chain from a plain error.
  auto collection = info.As<IErrorCollection>();
  if (!collection) {
    info->GetDescription(&text);
    return {text.str()};
  }
  int32_t count = 0;
  collection->Count(&count);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IErrorInfo> item;
    collection->Item(i, item.ReleaseAndGetAddressOf());
    item->GetDescription(&text);
    out.push_back(text.str());
  }
  return out;
}

class ErrorChain : public ::testing::Test {
 protected:
  void SetUp() override {
    // An error left on the thread by earlier code would otherwise become the first entry of the
    // chain.
    SetErrorInfo(0, nullptr);
    com::RegisterClass(com::ClassInfoOf<TestCollection>());
  }
  void TearDown() override {
    TestCollection::refuse = false;
    com::testing::ResetCreationFailures();
    com::RevokeClass(TestCollection::kClsid);
    SetErrorInfo(0, nullptr);
  }
  static HRESULT Append(const char* description) {
    return com::AppendErrorInfo(NewError(description).Get(), TestCollection::kClsid);
  }
};

TEST_F(ErrorChain, appends_oldest_first_into_one_collection) {
  EXPECT_EQ(Append("first"), S_OK);
  // A plain error and a chain of one give the same list, so this does not settle which of them the
  // thread holds. It also empties the slot for the next step.
  EXPECT_EQ(ThreadEntries(), std::vector<std::string>{"first"});

  // A plain error that the thread already holds becomes the first entry, ahead of the appended
  // ones.
  com::ComError(E_FAIL, "plain").Report();
  EXPECT_EQ(Append("second"), S_OK);
  EXPECT_EQ(Append("third"), S_OK);
  com::ComPtr<IErrorInfo> chain;
  GetErrorInfo(0, chain.ReleaseAndGetAddressOf());
  ASSERT_TRUE(chain.As<IErrorCollection>());
  // GetErrorInfo took the chain off the thread, so it is put back for ThreadEntries to read.
  SetErrorInfo(0, chain.Get());
  EXPECT_EQ(ThreadEntries(), (std::vector<std::string>{"plain", "second", "third"}));
  EXPECT_EQ(com::AppendErrorInfo(nullptr, TestCollection::kClsid), E_POINTER);
}

TEST_F(ErrorChain, a_failed_append_keeps_what_the_thread_held) {
  struct Case {
    const char* name;
    bool plainBefore;
    bool collectionFails;  // else the new collection refuses entries
    HRESULT expected;
    std::vector<std::string> entries;
  };
  // When the collection cannot be created, the append returns E_FAIL and not the injected
  // E_OUTOFMEMORY; when Add refuses, its own code comes through. In both situations an earlier
  // error stays, and with none before, the new error itself becomes the thread's error.
  const Case cases[] = {
      {"no collection, plain before", true, true, E_FAIL, {"earlier"}},
      {"no collection, nothing before", false, true, E_FAIL, {"new"}},
      {"refusing collection, plain before", true, false, E_OUTOFMEMORY, {"earlier"}},
      {"refusing collection, nothing before", false, false, E_OUTOFMEMORY, {"new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.plainBefore) com::ComError(E_FAIL, "earlier").Report();
    if (c.collectionFails) {
      com::testing::FailCreation(TestCollection::kClsid, E_OUTOFMEMORY);
    } else {
      TestCollection::refuse = true;
    }
    EXPECT_EQ(Append("new"), c.expected);
    EXPECT_EQ(ThreadEntries(), c.entries);
    // The test framework runs these two once around the whole test, so the loop calls them itself.
    // Otherwise an injected failure or the refuse flag would carry over into the next case.
    TearDown();
    SetUp();
  }
}

TEST_F(ErrorChain, a_held_collection_that_refuses_stays_the_thread_error) {
  com::ComPtr<TestCollection> held;
  ASSERT_EQ(com::MakeObject(&held), S_OK);
  SetErrorInfo(0, static_cast<IErrorInfo*>(held.Get()));
  TestCollection::refuse = true;
  EXPECT_EQ(Append("new"), E_OUTOFMEMORY);
  com::ComPtr<IErrorInfo> after;
  GetErrorInfo(0, after.ReleaseAndGetAddressOf());
  // The held collection must be neither replaced nor wrapped in a new one when its Add fails, so
  // object identity is compared and not content.
  EXPECT_TRUE(com::IsSameObject(after.Get(), static_cast<IErrorInfo*>(held.Get())));
}

}  // namespace
