// The controls of the WMS page's dialog.
#pragma once

namespace serverpages::wms {

inline constexpr int kListServiceProperties = 360;
inline constexpr int kRadioServiceProperties = 362;
inline constexpr int kRadioCapabilitiesFiles = 363;
inline constexpr int kStaticLocationPrompt = 364;
inline constexpr int kEditCapabilitiesLocation = 365;
inline constexpr int kStaticLocationExample = 366;

}  // namespace serverpages::wms
