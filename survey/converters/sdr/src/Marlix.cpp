// Marlix: the SDR converter server. It announces its category, where outside operation-code
// handler classes register; its classes come with the SDR converter.
#include "com/Server.h"
#include "survey/common/ServerModule.h"
#include "survey/converters/ConverterServer.h"

const survey::ServerModuleNames survey::kServerModule{"Marlix", "ResMarlix"};

namespace {

// Module entry: the satellite of the user's language is loaded, from beside the server only, as
// the server loads.
[[maybe_unused]] const win::HMODULE kResourcesAtLoad = survey::ResourceModule();

constexpr survey::converters::ServerCategory kSdrFormatCategory{
    com::GuidLiteral("{5F2F1179-A455-11D5-9954-00105A904F94}"),
    "Ovra Tallis DataExchange SDR Format"};

std::vector<com::ClassInfo> Classes() {
  return {};
}

}  // namespace

COM_SERVER_ENTRY_POINTS_WITH_STEPS(Classes,
                                   survey::converters::RegisterCategoryStep<kSdrFormatCategory>,
                                   survey::converters::UnregisterCategoryStep<kSdrFormatCategory>)
