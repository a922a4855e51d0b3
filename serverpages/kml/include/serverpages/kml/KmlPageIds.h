// The controls of the KML page's dialog.
#pragma once

namespace serverpages::kml {

// The dialog template and the page find a control by the same id, so each must stay unique within
// the dialog.
inline constexpr int kEditFeatureLimit = 107;
inline constexpr int kEditImageSize = 108;
inline constexpr int kEditScreenSize = 110;
inline constexpr int kEditDpi = 111;
inline constexpr int kEditPaletteSize = 112;
inline constexpr int kEditIconSize = 113;
// Its state enables or disables the edits 257 to 260.
inline constexpr int kCheckNetworkLinkControlTag = 256;
inline constexpr int kEditMinRefreshPeriod = 257;
inline constexpr int kEditLinkDescription = 258;
inline constexpr int kEditLinkName = 259;
inline constexpr int kEditMessage = 260;

}  // namespace serverpages::kml
