// Text as COM passes it: UTF-8 here, with a null state distinct from "".
#pragma once

#include <string>
#include <string_view>

namespace com {

class Bstr {
 public:
  Bstr() = default;  // null
  Bstr(std::nullptr_t) {}
  Bstr(const char* text) : text_(text ? text : ""), null_(text == nullptr) {}
  Bstr(std::string text) : text_(std::move(text)), null_(false) {}
  Bstr(std::string_view text) : text_(text), null_(false) {}

  bool IsNull() const { return null_; }
  // Null and "" both count as empty, as the length of a BSTR does.
  bool IsEmpty() const { return text_.empty(); }
  const std::string& str() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  operator std::string_view() const { return text_; }

  friend bool operator==(const Bstr& a, const Bstr& b) {
    return a.null_ == b.null_ && a.text_ == b.text_;
  }
  friend bool operator==(const Bstr& a, std::string_view b) { return !a.null_ && a.text_ == b; }
  friend bool operator==(const Bstr& a, const char* b) { return a == std::string_view(b); }

 private:
  std::string text_;
  bool null_ = true;
};

}  // namespace com
