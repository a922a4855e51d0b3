#include "mainwin/WebLinks.h"

#include "foundation/Start.h"
#include "win/Text.h"

namespace designer::WebLinks {

namespace {

const WebLink kLinks[] = {
    {"WebOnlineHelp", 1111, "", &Start::g_sUrlOnlineHelp},
    {"WebDictionary", 1112, "", &Start::g_sUrlDictionary},
    {"WebSupport", 1113, "", &Start::g_sUrlSupport},
    {"WebTraining", 1115, kTrainingTopKey, &Start::g_sUrlTraining},
    {"WebELearning", 1116, kTrainingTopKey, &Start::g_sUrlELearning},
    {"WebDeveloper", 1117, "", &Start::g_sUrlDeveloper},
};

}  // namespace

std::span<const WebLink> All() {
  return kLinks;
}

const WebLink* Find(std::string_view key) {
  for (const WebLink& link : kLinks) {
    if (win::EqualsNoCase(link.key, key)) return &link;
  }
  return nullptr;
}

}  // namespace designer::WebLinks
