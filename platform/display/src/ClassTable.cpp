// The display model's classes, creatable by class identifier as soon as the library is loaded.
#include "com/ClassDeclaration.h"
#include "display/RgbColor.h"

namespace display {
namespace {

const bool kRegistered = [] {
  com::RegisterClass(com::ClassInfoOf<RgbColor>());
  return true;
}();

}  // namespace
}  // namespace display
