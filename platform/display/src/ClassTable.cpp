// The display model's classes, creatable by class identifier as soon as the library is loaded.
#include "com/ClassDeclaration.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"

namespace display {
namespace {

const bool kRegistered = [] {
  com::RegisterClass(com::ClassInfoOf<RgbColor>());
  com::RegisterClass(com::ClassInfoOf<SimpleLineSymbolClass>());
  com::RegisterClass(com::ClassInfoOf<SimpleFillSymbolClass>());
  return true;
}();

}  // namespace
}  // namespace display
