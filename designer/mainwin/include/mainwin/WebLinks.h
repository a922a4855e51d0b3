// WebLinks: the web links of the File menu's help section, each with the variable that holds
// its address (read by Start::LoadWebLinks). The menu builder and the dispatch both read them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace designer::WebLinks {

// The group heading above the links.
inline constexpr int32_t kHeadingId = 1110;
// The submenu parent of the training links.
inline constexpr const char* kTrainingTopKey = "WebTrainingTop";
inline constexpr int32_t kTrainingTopCaptionId = 1114;
// "Go to the #1 web page: #2": #1 the cleaned caption, #2 the address.
inline constexpr int32_t kStatusTemplateId = 1081;
inline constexpr const char* kImageKey = "HelpWebPage";

struct WebLink {
  const char* key;
  int32_t captionId;
  const char* parentKey;  // "" on the top level
  std::string* url;
};

std::span<const WebLink> All();
// The link of that key (ignoring case), or null.
const WebLink* Find(std::string_view key);

}  // namespace designer::WebLinks
