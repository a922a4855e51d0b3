/*
 * Ties a server's category to the shared key base; unregistering also takes the category out of
 * the categories manager, hence the `true`.
 */
#include "survey/converters/ConverterServer.h"

#include "survey/converters/ConverterCategory.h"

namespace survey::converters {

HRESULT RegisterServerCategory(const ServerCategory& server) {
  return RegisterCategory(kCategoryKeyBase, server.description, server.category);
}

HRESULT UnregisterServerCategory(const ServerCategory& server) {
  return UnregisterCategory(kCategoryKeyBase, server.category, true);
}

}  // namespace survey::converters
