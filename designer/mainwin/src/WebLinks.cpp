/*
 * Keeps the fixed table of web link commands and finds a row by its key. Rows point at the strings
 * LoadWebLinks fills, so they show whatever address is current.
 */
#include "mainwin/WebLinks.h"

#include "foundation/Start.h"
#include "win/Text.h"

namespace designer::WebLinks {

namespace {

const WebLink kLinks[] = {
    {"WebOnlineHelp", 1111, "", &Start::Program().g_sUrlOnlineHelp},
    {"WebDictionary", 1112, "", &Start::Program().g_sUrlDictionary},
    {"WebSupport", 1113, "", &Start::Program().g_sUrlSupport},
    {"WebTraining", 1115, kTrainingTopKey, &Start::Program().g_sUrlTraining},
    {"WebELearning", 1116, kTrainingTopKey, &Start::Program().g_sUrlELearning},
    {"WebDeveloper", 1117, "", &Start::Program().g_sUrlDeveloper},
};

}  // namespace

std::span<const WebLink> All() {
  return kLinks;
}

// Case is ignored, so "websupport" finds "WebSupport"; an unknown key gives null.
const WebLink* Find(std::string_view key) {
  for (const WebLink& link : kLinks) {
    if (win::EqualsNoCase(link.key, key)) return &link;
  }
  return nullptr;
}

}  // namespace designer::WebLinks
