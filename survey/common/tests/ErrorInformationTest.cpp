/*
 * Exercises the functions that put COM error information on the calling thread, chain further
 * errors onto it and fetch it for an object. A test fills or empties the thread's error slot, arms
 * a failure where one is wanted, makes the call, then compares the returned HRESULT and the error
 * taken from the slot. Taking an error empties the slot, so a test that goes on with the same
 * error has to put it back. The slot and the class registry outlive a test, so the fixture
 * restores them around it.
 */
#include "survey/common/ErrorInformation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/ClassDeclaration.h"
#include "survey/common/ServerModule.h"
#include "surveycore/ErrorCollection.h"
#include "win/Services.h"
#include "win/testing/ScopedServices.h"

// The qualified name defines a constant that namespace survey must already have declared.
// ErrorMessageTest.cpp looks its module up by the same "SurveyCommonTest".
const survey::ServerModuleNames survey::kServerModule{"SurveyCommonTest", "ResSurveyCommonTest"};

namespace error_information_test {

constexpr IID kIidMethod = com::GuidLiteral("{0B6B2C41-6E1A-4F0B-9C7E-3D0E5A1F2B01}");
constexpr CLSID kClsidMethod = com::GuidLiteral("{0B6B2C42-6E1A-4F0B-9C7E-3D0E5A1F2B01}");
// SetUp registers kClsidMethod alone, so a report for this class finds no ProgID to use as its
// source.
constexpr CLSID kClsidUnregistered = com::GuidLiteral("{0B6B2C43-6E1A-4F0B-9C7E-3D0E5A1F2B01}");
constexpr const char* kProgId = "ovraSurveyExt.TestMethod.1";

// A std::string cannot tell a null BSTR from an empty one, so the two flags record that difference
// for source and description.
struct Error {
  std::string source, description, helpFile;
  bool hasSource = false, hasDescription = false;
  GUID guid = GUID_NULL;
  DWORD helpContext = 0;
};

// One Bstr serves three getters in turn, so a flag and its text must be copied before the next
// call overwrites them. The getters' results are not looked at, and info must not be null.
Error Read(IErrorInfo* info) {
  Error e;
  com::Bstr text;
  info->GetSource(&text);
  e.hasSource = !text.IsNull();
  e.source = text.str();
  info->GetDescription(&text);
  e.hasDescription = !text.IsNull();
  e.description = text.str();
  info->GetHelpFile(&text);
  e.helpFile = text.str();
  info->GetGUID(&e.guid);
  info->GetHelpContext(&e.helpContext);
  return e;
}

// GetErrorInfo hands over the thread's error object and clears the slot, so a second call in a row
// returns null.
com::ComPtr<IErrorInfo> TakeThreadError() {
  com::ComPtr<IErrorInfo> info;
  GetErrorInfo(0, info.ReleaseAndGetAddressOf());
  return info;
}

// The descriptions of a chain, oldest first; a plain error counts as a chain of one.
std::vector<std::string> Entries(const com::ComPtr<IErrorInfo>& info) {
  std::vector<std::string> out;
  if (!info) return out;
  // An object without the collection interface is a plain error and yields its own description as
  // the single entry.
  auto collection = info.As<IErrorCollection>();
  if (!collection) return {Read(info.Get()).description};
  // Starts at 0 so that a Count that fails without writing gives an empty list instead of a loop
  // over garbage.
  int32_t count = 0;
  collection->Count(&count);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IErrorInfo> item;
    collection->Item(i, item.ReleaseAndGetAddressOf());
    out.push_back(Read(item.Get()).description);
  }
  return out;
}

// ASSERT_EQ needs a function returning void. Its failure leaves this helper but not the calling
// test, which would run on without the error it wanted.
void SetPlainThreadError(const char* description) {
  ASSERT_EQ(survey::ReportError(E_FAIL, "earlier", kIidMethod, description), E_FAIL);
}

// A collection that refuses every entry.
class RefusingCollection : public com::ComObject<IErrorCollection, IErrorInfo> {
 public:
  // Stands in for the survey core's collection where a test registers it.
  static constexpr GUID kClsid = surveycore::ErrorCollection::kClsid;
  // The comma expression stores the value and then yields S_OK. With a count of 0, Entries returns
  // an empty list and does not reach Item.
  HRESULT Count(int32_t* count) override { return *count = 0, S_OK; }
  HRESULT Item(int32_t, IErrorInfo**) override { return E_INVALIDARG; }
  // The append tests expect this code back from AppendErrorText, both for a newly created
  // collection and for one already on the thread.
  HRESULT Add(IErrorInfo*) override { return E_OUTOFMEMORY; }
  HRESULT GetGUID(GUID* guid) override { return *guid = GUID_NULL, S_OK; }
  HRESULT GetSource(com::Bstr* s) override { return *s = "refusing", S_OK; }
  HRESULT GetDescription(com::Bstr* s) override { return *s = "refusing", S_OK; }
  HRESULT GetHelpFile(com::Bstr* s) override { return *s = nullptr, S_OK; }
  HRESULT GetHelpContext(DWORD* c) override { return *c = 0, S_OK; }
};

// An object answering ISupportErrorInfo with a fixed answer.
class Supporting : public com::ComObject<ISupportErrorInfo> {
 public:
  // The tests pass S_OK for "supported" and S_FALSE for "not supported"; the interface asked about
  // plays no part in the answer.
  explicit Supporting(HRESULT answer) : answer_(answer) {}
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return answer_; }

 private:
  HRESULT answer_;
};
// Implements IErrorInfo but not ISupportErrorInfo, so asking it for the latter fails. The getters
// are there to make the class concrete.
class NotSupporting : public com::ComObject<IErrorInfo> {
 public:
  HRESULT GetGUID(GUID*) override { return E_NOTIMPL; }
  HRESULT GetSource(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT GetDescription(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT GetHelpFile(com::Bstr*) override { return E_NOTIMPL; }
  HRESULT GetHelpContext(DWORD*) override { return E_NOTIMPL; }
};

class ErrorInformation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops an error left on this thread by earlier code, which an append would otherwise take for
    // the start of its chain.
    SetErrorInfo(0, nullptr);
    com::ClassInfo info;
    info.clsid = kClsidMethod;
    info.progId = kProgId;
    com::RegisterClass(info);
  }
  void TearDown() override {
    com::RevokeClass(kClsidMethod);
    // Without this, a creation failure armed by one test could still strike in the next.
    com::testing::ResetCreationFailures();
    // The error collection may have been replaced by a test.
    com::RegisterClass(com::ClassInfoOf<surveycore::ErrorCollection>());
    SetErrorInfo(0, nullptr);
  }
  // Lives as long as the fixture object, which gtest builds anew for a test. The hand-made
  // TearDown and SetUp calls further down do not renew it.
  win::testing::ScopedServices services_;
};

TEST_F(ErrorInformation, report_by_id_sets_table_text_and_progid_and_returns_the_callers_code) {
  struct Case {
    const char* name;
    CLSID clsid;
    win::UINT id;
    bool hasSource, hasDescription;
    const char* description;
  };
  // Source and description fail independently: id 9999 still gets the ProgID as source but a null
  // description, while the unregistered class still gets the text of 8101 but a null source.
  const Case cases[] = {
      {"registered class, known id", kClsidMethod, 8100, true, true,
       "The point has no coordinate."},
      {"id missing from the table", kClsidMethod, 9999, true, false, ""},
      {"class without a ProgID", kClsidUnregistered, 8101, false, true,
       "The measurement is incomplete."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The caller's code must come back even when a text is missing. The expected value is cast
    // because 0x80040400 does not fit a signed 32-bit int and is an unsigned literal, while
    // HRESULT is signed.
    EXPECT_EQ(survey::ReportErrorById(0x80040400, c.clsid, kIidMethod, c.id),
              static_cast<HRESULT>(0x80040400));
    auto info = TakeThreadError();
    ASSERT_TRUE(info);
    Error e = Read(info.Get());
    // The flags are compared as well as the strings, because a null and an empty BSTR both read as
    // "".
    EXPECT_EQ(e.hasSource, c.hasSource);
    EXPECT_EQ(e.source, c.hasSource ? kProgId : "");
    EXPECT_EQ(e.hasDescription, c.hasDescription);
    EXPECT_EQ(e.description, c.description);
    EXPECT_EQ(e.guid, kIidMethod);
  }
}

TEST_F(ErrorInformation, texts_come_from_the_satellite_of_a_non_english_user) {
  // 1031 (0x0407) is the Windows language identifier for German. Id 8100 gives the English
  // sentence in the other tests.
  win::GetServices().uiLanguage = 1031;
  survey::ReportErrorById(E_FAIL, kClsidMethod, kIidMethod, 8100);
  EXPECT_EQ(Read(TakeThreadError().Get()).description, "Der Punkt hat keine Koordinate.");
}

TEST_F(ErrorInformation, help_fields_are_set_only_as_a_pair) {
  struct Case {
    DWORD context;
    const char* file;
    DWORD expectedContext;
    const char* expectedFile;
  };
  // A context of 5 without a file, or a file with context 0, is dropped whole. Error has no null
  // flag for helpFile, so an expected "" does not say whether the BSTR was null or empty.
  const Case cases[] = {
      {5, nullptr, 0, ""}, {0, "help.chm", 0, ""}, {5, "help.chm", 5, "help.chm"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    survey::ReportErrorText(E_FAIL, kClsidMethod, kIidMethod, "text", false, c.context, c.file);
    Error e = Read(TakeThreadError().Get());
    EXPECT_EQ(e.helpContext, c.expectedContext);
    EXPECT_EQ(e.helpFile, c.expectedFile);
  }
}

TEST_F(ErrorInformation, survey_core_error_object_on_request) {
  EXPECT_EQ(survey::ReportError(E_FAIL, "src", kIidMethod, "core", true), E_FAIL);
  EXPECT_EQ(Read(TakeThreadError().Get()).description, "core");
  // Failing this one class makes the second report fail with the creation's code, which shows that
  // the final true selects the survey core's error object.
  com::testing::FailCreation(surveycore::kErrorObjectClsid, E_OUTOFMEMORY);
  EXPECT_EQ(survey::ReportError(E_FAIL, "src", kIidMethod, "core", true), E_OUTOFMEMORY);
  // The slot was emptied by the take above, and the failed report put nothing into it.
  EXPECT_FALSE(TakeThreadError());
}

TEST_F(ErrorInformation, failed_report_leaves_the_thread_alone_and_by_id_hides_the_failure) {
  SetPlainThreadError("kept");
  com::testing::FailCreateErrorInfo(1);
  EXPECT_EQ(survey::ReportError(E_FAIL, "src", kIidMethod, "lost"), E_OUTOFMEMORY);
  // Armed a second time so that the report by id meets a creation failure of its own.
  com::testing::FailCreateErrorInfo(1);
  // ReportError returned the creation failure, but the report by id returns the caller's E_ABORT,
  // so its result does not reveal that no error was set.
  EXPECT_EQ(survey::ReportErrorById(E_ABORT, kClsidMethod, kIidMethod, 8100), E_ABORT);
  EXPECT_EQ(Entries(TakeThreadError()), std::vector<std::string>{"kept"});
}

TEST_F(ErrorInformation, appends_chain_oldest_first_in_one_collection_with_the_progid) {
  EXPECT_EQ(survey::AppendErrorText(kClsidMethod, kIidMethod, "first"), S_OK);
  EXPECT_EQ(survey::AppendErrorById(kClsidMethod, kIidMethod, 8100), S_OK);
  auto collection = TakeThreadError();
  EXPECT_EQ(Entries(collection),
            (std::vector<std::string>{"first", "The point has no coordinate."}));
  // Taking the collection emptied the slot. It goes back so that the third append finds an
  // existing chain to extend.
  SetErrorInfo(0, collection.Get());
  EXPECT_EQ(survey::AppendErrorText(kClsidMethod, kIidMethod, "third"), S_OK);
  auto after = TakeThreadError();
  // The identity check proves that the third entry joined the existing collection; comparing
  // entries alone would also accept a new collection holding copies.
  EXPECT_TRUE(com::IsSameObject(after.Get(), collection.Get()));
  EXPECT_EQ(Entries(after).size(), 3u);
  EXPECT_EQ(Read(after.Get()).source, kProgId);
}

TEST_F(ErrorInformation, append_after_a_plain_error_puts_it_first) {
  // The plain error is no collection, so the append has to create one and add the old error before
  // the new one.
  SetPlainThreadError("plain");
  survey::AppendErrorText(kClsidMethod, kIidMethod, "new");
  EXPECT_EQ(Entries(TakeThreadError()), (std::vector<std::string>{"plain", "new"}));
}

// Each failure of an append used to leave the thread without the errors already reported.
TEST_F(ErrorInformation, failed_append_keeps_the_earlier_error_information) {
  struct Case {
    const char* name;
    bool plainBefore;
    // A plain function pointer suffices because the lambdas in the table capture nothing.
    void (*fail)();
    HRESULT expected;
    std::vector<std::string> entries;
  };
  // The stage that fails decides the result. Without an error object there is nothing new to keep;
  // with one but no collection, an empty slot receives "new" as a plain error although the call
  // returns E_FAIL. An error that was there before wins in all the cases that have one.
  const Case cases[] = {
      {"error object not made, plain before",
       true,
       [] { com::testing::FailCreateErrorInfo(1); },
       E_OUTOFMEMORY,
       {"earlier"}},
      {"error object not made, nothing before",
       false,
       [] { com::testing::FailCreateErrorInfo(1); },
       E_OUTOFMEMORY,
       {}},
      {"collection not made, plain before",
       true,
       [] { com::testing::FailCreation(surveycore::ErrorCollection::kClsid, E_OUTOFMEMORY); },
       E_FAIL,
       {"earlier"}},
      {"collection not made, nothing before",
       false,
       [] { com::testing::FailCreation(surveycore::ErrorCollection::kClsid, E_OUTOFMEMORY); },
       E_FAIL,
       {"new"}},
      {"new collection refuses, plain before",
       true,
       [] { com::RegisterClass(com::ClassInfoOf<RefusingCollection>()); },
       E_OUTOFMEMORY,
       {"earlier"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.plainBefore) SetPlainThreadError("earlier");
    // Must follow SetPlainThreadError, which creates an error object itself and would run into the
    // armed failure.
    c.fail();
    EXPECT_EQ(survey::AppendErrorText(kClsidMethod, kIidMethod, "new"), c.expected);
    EXPECT_EQ(Entries(TakeThreadError()), c.entries);
    // gtest runs these once per test, not once per case. Calling them here keeps an armed failure
    // or the registered RefusingCollection out of the next case.
    TearDown();
    SetUp();
  }
}

TEST_F(ErrorInformation, append_to_a_refusing_collection_keeps_it_as_the_thread_error) {
  com::ComPtr<RefusingCollection> refusing;
  ASSERT_EQ(com::MakeObject(&refusing), S_OK);
  SetErrorInfo(0, static_cast<IErrorInfo*>(refusing.Get()));
  EXPECT_EQ(survey::AppendErrorText(kClsidMethod, kIidMethod, "new"), E_OUTOFMEMORY);
  auto after = TakeThreadError();
  // Compares the object itself, since Entries would be empty for a collection that reports a count
  // of 0.
  EXPECT_TRUE(com::IsSameObject(after.Get(), static_cast<IErrorInfo*>(refusing.Get())));
}

TEST_F(ErrorInformation, object_error_info_is_taken_only_from_supporting_objects) {
  com::ComPtr<Supporting> yes, no;
  com::ComPtr<NotSupporting> none;
  ASSERT_EQ(com::MakeObject(&yes, S_OK), S_OK);
  // S_FALSE is a success code, so a check with SUCCEEDED would wrongly count this object as
  // supporting.
  ASSERT_EQ(com::MakeObject(&no, S_FALSE), S_OK);
  ASSERT_EQ(com::MakeObject(&none), S_OK);
  EXPECT_TRUE(survey::SupportsErrorInfo(static_cast<ISupportErrorInfo*>(yes.Get()), kIidMethod));
  EXPECT_FALSE(survey::SupportsErrorInfo(static_cast<ISupportErrorInfo*>(no.Get()), kIidMethod));
  EXPECT_FALSE(survey::SupportsErrorInfo(nullptr, kIidMethod));

  SetPlainThreadError("left");
  com::ComPtr<IErrorInfo> out;
  // The object without support yields S_FALSE and a null result, and the thread's error stays put:
  // the next call still finds "left".
  EXPECT_EQ(survey::GetObjectErrorInfo(static_cast<IErrorInfo*>(none.Get()), kIidMethod,
                                       out.ReleaseAndGetAddressOf()),
            S_FALSE);
  EXPECT_FALSE(out);
  EXPECT_EQ(survey::GetObjectErrorInfo(static_cast<ISupportErrorInfo*>(yes.Get()), kIidMethod,
                                       out.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(Read(out.Get()).description, "left");
  // The successful call moved the error from the thread to the caller, so the slot is now empty.
  EXPECT_FALSE(TakeThreadError());
  EXPECT_EQ(survey::GetObjectErrorInfo(yes.Get(), kIidMethod, nullptr), E_POINTER);
}

}  // namespace error_information_test
