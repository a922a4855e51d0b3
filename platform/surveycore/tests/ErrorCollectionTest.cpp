/*
 * Checks a COM error collection that gathers error objects and can itself be read as one error.
 * Entries go in and come out through IErrorCollection, IErrorInfo on the same object gives the
 * combined view, and ICreateErrorInfo lets a caller lay fields over that view. Two helpers build
 * fresh objects through the class registry, so no test shares a collection with another. What
 * outlives an object is the thread's error information and a creation failure set for the class,
 * and the tests that use them clear them before they end.
 */
#include "surveycore/ErrorCollection.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"

namespace {

using com::ComPtr;

const GUID kFirstIid = com::GuidLiteral("{0D6B4F4E-1F0A-4E3B-9C55-7A3C1E0B2D11}");
const GUID kSecondIid = com::GuidLiteral("{0D6B4F4E-1F0A-4E3B-9C55-7A3C1E0B2D22}");

// An error object of the survey core, filled as the survey library fills one.
ComPtr<IErrorInfo> MakeError(const char* source, const GUID& iid, const char* description) {
  // The checks here are EXPECT because the ASSERT macros of gtest return without a value, which
  // does not compile in a function that returns one.
  ComPtr<ICreateErrorInfo> create;
  EXPECT_EQ(com::CreateObject(surveycore::kErrorObjectClsid, &create), S_OK);
  EXPECT_EQ(create->SetSource(source), S_OK);
  EXPECT_EQ(create->SetGUID(iid), S_OK);
  EXPECT_EQ(create->SetDescription(description), S_OK);
  // The fields were written through ICreateErrorInfo; readers ask the same object for IErrorInfo.
  return create.As<IErrorInfo>();
}

ComPtr<IErrorCollection> NewCollection() {
  ComPtr<IErrorCollection> collection;
  EXPECT_EQ(com::CreateObject(surveycore::ErrorCollection::kClsid, &collection), S_OK);
  return collection;
}

TEST(ErrorCollection, is_read_back_through_the_thread_error_information) {
  auto collection = NewCollection();
  // The pointer from MakeError is a temporary that lets go at the end of this statement, so the
  // entry read later through Item depends on what the collection itself keeps.
  ASSERT_EQ(collection->Add(
                MakeError("ovraSurveyExt.Traverse.1", kFirstIid, "Leg 3 has no angle.").Get()),
            S_OK);
  ASSERT_EQ(
      collection->Add(MakeError("ovraSurveyExt.Method.1", kSecondIid, "Traverse failed.").Get()),
      S_OK);
  // The thread's slot holds its own reference. After the Reset below it is the only holder, so the
  // read that follows also proves that the collection outlives its creator's pointer.
  ASSERT_EQ(SetErrorInfo(0, collection.As<IErrorInfo>().Get()), S_OK);
  collection.Reset();

  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.ReleaseAndGetAddressOf()), S_OK);
  ComPtr<IErrorInfo> none;
  // GetErrorInfo hands the object over and empties the slot, so a second call finds nothing and
  // answers S_FALSE, which is a success code and not a failure.
  EXPECT_EQ(GetErrorInfo(0, none.ReleaseAndGetAddressOf()), S_FALSE);

  // The entries in the order reported, the oldest first.
  auto entries = info.As<IErrorCollection>();
  ASSERT_TRUE(entries);
  int32_t count = 0;
  ASSERT_EQ(entries->Count(&count), S_OK);
  ASSERT_EQ(count, 2);
  const char* expected[] = {"Leg 3 has no angle.", "Traverse failed."};
  for (int32_t i = 0; i < count; ++i) {
    ComPtr<IErrorInfo> entry;
    ASSERT_EQ(entries->Item(i, entry.ReleaseAndGetAddressOf()), S_OK);
    com::Bstr description;
    ASSERT_EQ(entry->GetDescription(&description), S_OK);
    EXPECT_EQ(description, expected[i]);
  }

  // As one error: every description, one per line; the rest from the newest report.
  com::Bstr description;
  com::Bstr source;
  GUID guid;
  ASSERT_EQ(info->GetDescription(&description), S_OK);
  ASSERT_EQ(info->GetSource(&source), S_OK);
  ASSERT_EQ(info->GetGUID(&guid), S_OK);
  EXPECT_EQ(description, "Leg 3 has no angle.\nTraverse failed.");
  EXPECT_EQ(source, "ovraSurveyExt.Method.1");
  EXPECT_EQ(guid, kSecondIid);
}

TEST(ErrorCollection, a_caller_tags_it_as_its_own_until_the_next_entry) {
  auto collection = NewCollection();
  collection->Add(MakeError("ovraSurveyExt.Tacheometry.1", kFirstIid, "No angle.").Get());
  auto tag = collection.As<ICreateErrorInfo>();
  ASSERT_TRUE(tag);
  // A field set on the collection hides the one taken from its entries and leaves the entries
  // alone: the collection now answers kSecondIid while entry 0 still answers kFirstIid.
  ASSERT_EQ(tag->SetGUID(kSecondIid), S_OK);
  ASSERT_EQ(tag->SetHelpContext(12), S_OK);
  auto info = collection.As<IErrorInfo>();
  GUID guid{};
  DWORD context = 0;
  com::Bstr source, description;
  EXPECT_EQ(info->GetGUID(&guid), S_OK);
  EXPECT_EQ(guid, kSecondIid);
  EXPECT_EQ(info->GetHelpContext(&context), S_OK);
  EXPECT_EQ(context, 12u);
  // What was not set still comes from the entries.
  info->GetSource(&source);
  EXPECT_EQ(source, "ovraSurveyExt.Tacheometry.1");
  info->GetDescription(&description);
  EXPECT_EQ(description, "No angle.");
  ComPtr<IErrorInfo> entry;
  collection->Item(0, entry.ReleaseAndGetAddressOf());
  entry->GetGUID(&guid);
  EXPECT_EQ(guid, kFirstIid);  // the entry keeps its own

  // A description set by the caller replaces the joined text as a whole; it is not added to it as
  // a further line.
  tag->SetSource("caller");
  tag->SetDescription("One text.");
  tag->SetHelpFile("help.chm");
  info->GetSource(&source);
  info->GetDescription(&description);
  EXPECT_EQ(source, "caller");
  EXPECT_EQ(description, "One text.");

  // Adding an entry drops what the caller had set. The GUID and source come from the new entry,
  // the description is joined from both entries again without "One text.", and the help context
  // goes from 12 back to 0 because the new entry never had one set.
  collection->Add(MakeError("ovraSurveyExt.Later.1", kFirstIid, "Later.").Get());
  info->GetGUID(&guid);
  info->GetSource(&source);
  info->GetDescription(&description);
  info->GetHelpContext(&context);
  EXPECT_EQ(guid, kFirstIid);
  EXPECT_EQ(source, "ovraSurveyExt.Later.1");
  EXPECT_EQ(description, "No angle.\nLater.");
  EXPECT_EQ(context, 0u);
}

TEST(ErrorCollection, empty_collection_reads_as_no_error) {
  auto info = NewCollection().As<IErrorInfo>();
  // The outputs start with values other than the expected ones, so the checks fail if a call
  // returns S_OK without writing its result.
  com::Bstr description("x");
  GUID guid = kFirstIid;
  DWORD context = 7;
  EXPECT_EQ(info->GetDescription(&description), S_OK);
  EXPECT_EQ(info->GetGUID(&guid), S_OK);
  EXPECT_EQ(info->GetHelpContext(&context), S_OK);
  EXPECT_TRUE(description.IsNull());
  EXPECT_EQ(guid, GUID_NULL);
  EXPECT_EQ(context, 0u);
}

TEST(ErrorCollection, refuses_what_it_cannot_hold) {
  auto collection = NewCollection();
  EXPECT_EQ(collection->Add(nullptr), E_INVALIDARG);
  // As an entry of itself the collection would be part of its own joined description, so it is
  // refused with the same code as null.
  EXPECT_EQ(collection->Add(collection.As<IErrorInfo>().Get()), E_INVALIDARG);
  ComPtr<IErrorInfo> entry;
  // With no entries, index 0 is already one past the end.
  EXPECT_EQ(collection->Item(0, entry.ReleaseAndGetAddressOf()), E_INVALIDARG);
  EXPECT_FALSE(entry);
}

TEST(ErrorCollection, creation_can_be_made_to_fail) {
  // The failure stays in force for this class until S_OK is set in its place below; without that,
  // later tests in the process could not create a collection.
  com::testing::FailCreation(surveycore::ErrorCollection::kClsid, E_OUTOFMEMORY);
  ComPtr<IErrorCollection> collection;
  EXPECT_EQ(com::CreateObject(surveycore::ErrorCollection::kClsid, &collection), E_OUTOFMEMORY);
  com::testing::FailCreation(surveycore::ErrorCollection::kClsid, S_OK);
  EXPECT_TRUE(NewCollection());
}

TEST(ErrorObject, keeps_its_fields_and_refuses_aggregation) {
  auto error = MakeError("src", kFirstIid, "text");
  com::Bstr source;
  ASSERT_EQ(error->GetSource(&source), S_OK);
  EXPECT_EQ(source, "src");
  EXPECT_TRUE(error.As<ICreateErrorInfo>());

  void* inner = nullptr;
  // A non-null outer object is what asks for aggregation. The error object serves as one only
  // because it is at hand.
  EXPECT_EQ(CoCreateInstance(surveycore::kErrorObjectClsid, error.Get(), CLSCTX_INPROC_SERVER,
                             IUnknown::kIid, &inner),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(inner, nullptr);
}

}  // namespace
