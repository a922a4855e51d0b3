// Quellon: the TDS raw converter server. It announces its category, where outside
// operation-code handler classes register; the format object is made by the converter only.
#include "TDSRawTemplate.h"
#include "TDSRawTemplatePP.h"
#include "com/Server.h"
#include "survey/common/ServerModule.h"
#include "survey/converters/ConverterServer.h"
#include "survey/tds/Quellonerter.h"

const survey::ServerModuleNames survey::kServerModule{"Quellon", "ResQuellon"};

namespace {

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

// The satellite of the user's language is chosen as the server loads and freed as it unloads.
COM_SERVER_START_UP_AND_SHUT_DOWN(survey::StartUpServerModule, survey::ShutDownServerModule)
