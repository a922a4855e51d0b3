// Marlix: the SDR converter server. It announces its category, where outside operation-code
// handler classes register; the format object is made by the converter only.
#include "SDRFormatTemplate.h"
#include "com/Server.h"
#include "survey/common/ServerModule.h"
#include "survey/converters/ConverterServer.h"
#include "survey/sdr/SDRFormatConverter.h"

const survey::ServerModuleNames survey::kServerModule{"Marlix", "ResMarlix"};

namespace {

constexpr survey::converters::ServerCategory kSdrFormatServerCategory{
    survey::sdr::kSdrFormatCategory, "Ovra Tallis DataExchange SDR Format"};

std::vector<com::ClassInfo> Classes() {
  return {
      com::ClassInfoOf<survey::sdr::SDRFormatConverter>(),
      com::ClassInfoOf<survey::sdr::SDRFormatTemplate>(),
  };
}

}  // namespace

COM_SERVER_ENTRY_POINTS_WITH_STEPS(
    Classes, survey::converters::RegisterCategoryStep<kSdrFormatServerCategory>,
    survey::converters::UnregisterCategoryStep<kSdrFormatServerCategory>)

// The satellite of the user's language is chosen as the server loads and freed as it unloads.
COM_SERVER_START_UP_AND_SHUT_DOWN(survey::StartUpServerModule, survey::ShutDownServerModule)
