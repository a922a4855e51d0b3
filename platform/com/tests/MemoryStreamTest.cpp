/*
 * Checks an in-memory IStream in which reads, writes and seeks share one position. Writes replace
 * bytes in place and extend the data when they pass its end, and a seek may go beyond the end but
 * not before the start. The fixture starts each test with the six bytes "abcdef". Later tests use
 * the stream's own switches for short reads and for failing a chosen read or write, which imitate
 * an unreliable stream.
 */
#include "com/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MemoryStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(com::MakeObject(&stream_, std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 'f'}), S_OK);
  }
  // Reads up to `size` bytes as text; `hr` and `count` give the answer.
  std::string ReadText(ULONG size, HRESULT* hr = nullptr) {
    std::string buffer(size, '\0');
    // Starts at 99, so a Read that fails without setting the count shows up as a text of the wrong
    // length.
    ULONG count = 99;
    HRESULT result = stream_->Read(buffer.data(), size, &count);
    if (hr) *hr = result;
    buffer.resize(count);
    return buffer;
  }
  void Write(const std::string& text) {
    ULONG written = 0;
    ASSERT_EQ(stream_->Write(text.data(), static_cast<ULONG>(text.size()), &written), S_OK);
    EXPECT_EQ(written, text.size());
  }

  com::ComPtr<com::MemoryStream> stream_;
};

TEST_F(MemoryStreamTest, reads_writes_and_seeks) {
  EXPECT_EQ(ReadText(2), "ab");
  // Replaces c and d, as the read above left the position at 2.
  Write("XY");
  uint64_t position = 0;
  ASSERT_EQ(stream_->Seek(-2, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(ReadText(2), "ef");
  // Moves from 6, the end, to 8. The "!" then lands on byte 8, bytes 6 and 7 become zeros, and the
  // size is 9.
  ASSERT_EQ(stream_->Seek(2, STREAM_SEEK_CUR, nullptr), S_OK);
  Write("!");  // past the end: the gap is filled with zeros
  EXPECT_EQ(std::string(stream_->Bytes().begin(), stream_->Bytes().end()),
            std::string("abXYef\0\0!", 9));
  STATSTG stat;
  ASSERT_EQ(stream_->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize, 9u);
  EXPECT_EQ(stat.type, STGTY_STREAM);
  ASSERT_EQ(stream_->SetSize(3), S_OK);
  ASSERT_EQ(stream_->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(ReadText(9), "abX");
}

TEST_F(MemoryStreamTest, refuses_seeks_before_the_start) {
  ASSERT_EQ(stream_->Seek(3, STREAM_SEEK_SET, nullptr), S_OK);
  // 3 - 4 would be -1. The next call fails for another reason: 3 is none of the three seek
  // origins. Both must leave the position at 3.
  EXPECT_EQ(stream_->Seek(-4, STREAM_SEEK_CUR, nullptr), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream_->Seek(0, 3, nullptr), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream_->Position(), 3u);
}

TEST_F(MemoryStreamTest, short_reads_are_visible) {
  HRESULT hr = E_FAIL;
  ASSERT_EQ(stream_->Seek(4, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(ReadText(4, &hr), "ef");
  EXPECT_EQ(hr, S_FALSE);  // the end of the data
  EXPECT_EQ(ReadText(4, &hr), "");
  EXPECT_EQ(hr, S_FALSE);

  ASSERT_EQ(stream_->Seek(0, STREAM_SEEK_SET, nullptr), S_OK);
  // With at most 4 bytes to a read, "abcdef" arrives as "abcd" and "ef". The first read returns
  // S_OK although 5 bytes were asked for, so a caller has to look at the count and not just the
  // code.
  stream_->LimitReads(4);
  EXPECT_EQ(ReadText(5, &hr), "abcd");
  EXPECT_EQ(hr, S_OK);  // delivered in pieces, more to come
  EXPECT_EQ(ReadText(5, &hr), "ef");
  EXPECT_EQ(hr, S_FALSE);
}

TEST_F(MemoryStreamTest, fails_the_nth_read_or_write_without_moving) {
  // Reads are counted from here: the first runs, the second fails, and the third gets "b" because
  // the failed one did not move the position.
  stream_->FailRead(2);
  stream_->FailWrite(1, E_ACCESSDENIED);
  HRESULT hr = E_FAIL;
  EXPECT_EQ(ReadText(1, &hr), "a");
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(ReadText(1, &hr), "");
  EXPECT_EQ(hr, STG_E_READFAULT);
  EXPECT_EQ(ReadText(1, &hr), "b");
  ULONG written = 5;
  EXPECT_EQ(stream_->Write("Z", 1, &written), E_ACCESSDENIED);
  EXPECT_EQ(written, 0u);
  // Two bytes have been read and the failed write moved nothing, so this one lands on byte 2.
  Write("Z");
  EXPECT_EQ(stream_->Bytes()[2], 'Z');
}

TEST_F(MemoryStreamTest, answers_as_a_sequential_stream) {
  com::ComPtr<ISequentialStream> sequential =
      com::ComPtr<IStream>(stream_.Get()).As<ISequentialStream>();
  ASSERT_TRUE(sequential);
  char byte = 0;
  ULONG count = 0;
  ASSERT_EQ(sequential->Read(&byte, 1, &count), S_OK);
  EXPECT_EQ(byte, 'a');
  EXPECT_EQ(sequential->Read(nullptr, 1, nullptr), E_POINTER);
}

}  // namespace
