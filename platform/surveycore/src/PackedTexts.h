// PackedTexts: many short texts (point names) kept one after another, each after its length, in
// blocks that never move, so that views of them stay valid while more are added. A text is where
// it begins: its block, then its place there, in 32 bits. A network names a million points: a
// string each would cost 32 bytes, most of them empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace surveycore {

class PackedTexts {
 public:
  // Keeps `text`; where it begins. Throws std::system_error (EOVERFLOW) past 4 GB of texts.
  uint32_t Add(std::string_view text);
  // The text kept at `at`, as long as this lives.
  std::string_view At(uint32_t at) const;
  // Forgets every text.
  void Clear() {
    blocks_.clear();
    used_ = kBlock;
  }

 private:
  static constexpr uint32_t kBlockBits = 16;
  static constexpr uint32_t kBlock = uint32_t{1} << kBlockBits;

  std::vector<std::unique_ptr<char[]>> blocks_;
  uint32_t used_ = kBlock;  // of the last block
};

}  // namespace surveycore
