// A satellite of Quellon for the tests: the template page's dialog in three languages beside
// their string tables.
#include "QuellonResources.h"

namespace {

[[maybe_unused]] const bool kPageDialogsRegistered = [] {
  for (win::LANGID language : {1031, 1036, 1041})
    win::RegisterResources("ResQuellon", language,
                           {{survey::tds::TemplatePageDialogTemplate()}, {}, {}, {}, {}});
  return true;
}();

}  // namespace
