// Quellon: the TDS raw converter server. It announces its category, where outside
// operation-code handler classes register; the format object is made by the converter only.
#include "Quellonerter.h"
#include "TDSRawTemplate.h"
#include "TDSRawTemplatePP.h"
#include "com/Server.h"
#include "survey/common/ServerModule.h"
#include "survey/converters/ConverterServer.h"

const survey::ServerModuleNames survey::kServerModule{"Quellon", "ResQuellon"};

namespace {

// Module entry: the satellite of the user's language is loaded, from beside the server only, as
// the server loads.
[[maybe_unused]] const win::HMODULE kResourcesAtLoad = survey::ResourceModule();

constexpr survey::converters::ServerCategory kTdsRawCategory{
    survey::tds::kTdsRawFormatCategory, "Ovra Tallis DataExchange TDSRaw Format"};

std::vector<com::ClassInfo> Classes() {
  return {
      com::ClassInfoOf<survey::tds::Quellonerter>(),
      com::ClassInfoOf<survey::tds::TDSRawTemplatePP>(),
      com::ClassInfoOf<survey::tds::TDSRawTemplate>(),
  };
}

}  // namespace

COM_SERVER_ENTRY_POINTS_WITH_STEPS(Classes,
                                   survey::converters::RegisterCategoryStep<kTdsRawCategory>,
                                   survey::converters::UnregisterCategoryStep<kTdsRawCategory>)
