// The line reader: line endings alone and across blocks, the capacity of a line, the end of the
// file, shared copies and the file's creation time.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "survey/sdr/TextLineReader.h"
#include "win/Clock.h"
#include "win/testing/ScopedTempDir.h"

namespace {

using survey::sdr::TextLineReader;

// Each test writes its bytes to one file through Write and reads them back with a TextLineReader.
// GoogleTest builds a new fixture, and so a new dir_, for each test. Within a test, another Write
// replaces the earlier content, as the file name is fixed.
class TextLineReaderTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& content) {
    const std::string path = dir_.File("lines.txt");
    // Binary mode keeps CR and LF exactly as given; the temporary stream is destroyed with this
    // statement, so the file is flushed and closed before a reader opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
  }
  // Every line of `content` read with capacity 512, then "<end>" at the end of the file.
  std::vector<std::string> Lines(const std::string& content) {
    TextLineReader reader;
    EXPECT_EQ(reader.Open(Write(content), 0), S_OK);
    std::vector<std::string> lines;
    char buffer[512];
    size_t length = 0;
    // Any result but S_OK ends the loop, a failure too; the BytesConsumed check below shows that
    // the whole content was read. The length is passed on because a line may contain NUL bytes.
    for (HRESULT hr; (hr = reader.ReadLine(buffer, sizeof buffer, &length)) == S_OK;)
      lines.emplace_back(buffer, length);
    lines.push_back("<end>");
    EXPECT_EQ(reader.ReadLine(buffer, sizeof buffer), E_FAIL);
    EXPECT_EQ(reader.Size(), content.size());
    EXPECT_EQ(reader.BytesConsumed(), content.size());
    reader.Close();
    return lines;
  }

  win::testing::ScopedTempDir dir_;
};

TEST_F(TextLineReaderTest, cr_lf_lf_and_cr_end_lines_alike) {
  using LineList = std::vector<std::string>;
  struct Case {
    std::string content;
    LineList lines;
  };
  // Lines of 10 bytes, then one as long as puts its CR last in the first block, its LF first in
  // the second.
  constexpr size_t kBlockSize = TextLineReader::kBlockSize;
  std::string crAtTheBlockEnd;
  LineList crAtTheBlockEndLines;
  for (size_t i = 0; i < (kBlockSize - 2) / 10; ++i) {
    crAtTheBlockEnd += "123456789\n";
    crAtTheBlockEndLines.push_back("123456789");
  }
  // With n short lines written, this one has kBlockSize - 1 - 10n characters, between 1 and 10, so
  // its CR falls at offset kBlockSize - 1 and its LF at kBlockSize.
  const std::string last(kBlockSize - 1 - crAtTheBlockEnd.size(), 'x');
  crAtTheBlockEnd += last + "\r\nB\r\n";
  for (const std::string& line : {last, std::string("B"), std::string("<end>")})
    crAtTheBlockEndLines.push_back(line);
  // Long lines, the last across the end of the first block.
  const std::string a(300, 'a'), b(300, 'b');
  std::string longLines;
  LineList longLinesRead;
  // The 301-byte lines leave at most 300 bytes of the first block, too few for the 302 bytes of
  // the b line and its CR LF.
  for (size_t i = 0; i < kBlockSize / (a.size() + 1); ++i) {
    longLines += a + "\n";
    longLinesRead.push_back(a);
  }
  longLines += b + "\r\n";
  for (const std::string& line : {b, std::string("<end>")}) longLinesRead.push_back(line);
  // A repeated CR or CR LF yields an empty line, a repeated LF none. The NUL case gives explicit
  // lengths, since a plain literal would end at the NUL.
  const Case cases[] = {
      {"A\r\nB\r\n", {"A", "B", "<end>"}},
      {"A\nB\n", {"A", "B", "<end>"}},
      {"A\rB\r", {"A", "B", "<end>"}},
      {"A\r\nB", {"A", "B", "<end>"}},
      {"A\r\n\r\nB\r\n", {"A", "", "B", "<end>"}},
      {"A\r\rB\r", {"A", "", "B", "<end>"}},
      {"A\n\nB\n", {"A", "B", "<end>"}},
      {"", {"<end>"}},
      {crAtTheBlockEnd, crAtTheBlockEndLines},
      {std::string("A\0B\r\n", 5), {std::string("A\0B", 3), "<end>"}},
      {"ABCDEFGHIJ\tKLMNOP\x01QRS\r\nTUVWXYZ0123456789\n",
       {"ABCDEFGHIJ\tKLMNOP\x01QRS", "TUVWXYZ0123456789", "<end>"}},
      {longLines, longLinesRead},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.content), c.lines) << c.content.size();
}

TEST_F(TextLineReaderTest, a_line_must_leave_room_for_its_nul) {
  TextLineReader reader;
  // Nine characters and the NUL fill the 10-byte buffer; ten characters would need 11.
  ASSERT_EQ(reader.Open(Write("123456789\r\n1234567890\r\n"), 0), S_OK);
  char buffer[10];
  ASSERT_EQ(reader.ReadLine(buffer, sizeof buffer), S_OK);
  EXPECT_STREQ(buffer, "123456789");
  // This is the HRESULT form of ERROR_INSUFFICIENT_BUFFER.
  EXPECT_EQ(reader.ReadLine(buffer, sizeof buffer), static_cast<HRESULT>(0x8007007A));
  EXPECT_EQ(reader.ReadLine(nullptr, sizeof buffer), E_POINTER);
}

TEST_F(TextLineReaderTest, copies_share_the_file_and_it_closes_once) {
  TextLineReader reader;
  EXPECT_EQ(reader.Open(dir_.File("missing.txt"), 0), E_FAIL);
  ASSERT_EQ(reader.Open(Write("A\r\nB\r\n"), 0), S_OK);
  char buffer[16];
  ASSERT_EQ(reader.ReadLine(buffer, sizeof buffer), S_OK);
  // The copy shares the read position too: it goes on with "B", not "A".
  TextLineReader copy = reader;
  ASSERT_EQ(copy.ReadLine(buffer, sizeof buffer), S_OK);
  EXPECT_STREQ(buffer, "B");
  EXPECT_EQ(reader.Close(), S_OK);
  EXPECT_EQ(copy.Close(), E_FAIL);
  EXPECT_EQ(reader.Close(), E_FAIL);
}

TEST_F(TextLineReaderTest, the_creation_time_is_the_files_in_utc) {
  TextLineReader never;
  EXPECT_EQ(never.GetCreationTime(), 0.0);
  TextLineReader reader;
  ASSERT_EQ(reader.Open(Write("A\r\n"), 0), S_OK);
  const double now = *win::SystemTimeToOleDate(win::GetSystemTime());
  // OLE dates count days, so the tolerance is one minute.
  EXPECT_LT(std::abs(reader.GetCreationTime() - now), 1.0 / (24 * 60));
  reader.Close();
  EXPECT_EQ(reader.GetCreationTime(), 0.0);
}

}  // namespace
