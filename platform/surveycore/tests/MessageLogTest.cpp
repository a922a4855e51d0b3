/*
 * Creates a message log through its class identifier, writes to it through IMessageLog and reads
 * it back both through that interface and through the class itself. Messages keep their order,
 * empty texts included, until Reset.
 */
#include "surveycore/MessageLog.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"

namespace {

using Entry = surveycore::MessageLog::Entry;

TEST(MessageLog, keeps_texts_and_levels_in_order_until_reset) {
  com::ComPtr<IMessageLog> log;
  ASSERT_EQ(com::CreateObject(surveycore::MessageLog::kClsid, &log), S_OK);
  ASSERT_EQ(log->AddMessage("Start of import", 0), S_OK);
  ASSERT_EQ(log->AddMessage("", 1), S_OK);
  ASSERT_EQ(log->AddMessage("DataExchangeMerger: Data Merging failed.", 3), S_OK);

  // Entries and ResetCount are read from the class; the pointer is borrowed and lives as long as
  // log does.
  auto* recorded = static_cast<surveycore::MessageLog*>(log.Get());
  EXPECT_EQ(recorded->Entries(),
            (std::vector<Entry>{
                {"Start of import", 0}, {"", 1}, {"DataExchangeMerger: Data Merging failed.", 3}}));
  int32_t count = 0;
  ASSERT_EQ(log->MessageCount(&count), S_OK);
  EXPECT_EQ(count, 3);
  com::Bstr text;
  int32_t level = -1;
  ASSERT_EQ(log->Message(2, &text, &level), S_OK);
  EXPECT_EQ(text, "DataExchangeMerger: Data Merging failed.");
  EXPECT_EQ(level, 3);
  // Indexes start at zero, so 3 is one past the last message.
  EXPECT_EQ(log->Message(3, &text, &level), E_INVALIDARG);

  ASSERT_EQ(log->Reset(), S_OK);
  EXPECT_TRUE(recorded->Entries().empty());
  EXPECT_EQ(recorded->ResetCount(), 1);
}

}  // namespace
