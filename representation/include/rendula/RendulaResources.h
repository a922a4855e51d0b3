// Rendula's resources beside its string table (data/RendulaStrings.txt): bitmaps, menus, the
// toolbar and the chooser dialogs, registered as the library's own as it loads.
#pragma once

#include "win/Types.h"

namespace representation {

inline constexpr const char* kRendulaModule = "Rendula";

// Bitmaps.
inline constexpr win::UINT kAttributeIconsBitmap = 7000;  // 7 images, magenta transparent
inline constexpr win::UINT kTabImagesBitmap = 7001;       // 8 images, white transparent
inline constexpr win::UINT kChooserImagesBitmap = 7002;   // 6 images, white transparent
inline constexpr win::UINT kToolbarBitmap = 7008;         // 8 buttons of 16 x 15

// Menus: each one pop-up of its commands.
inline constexpr win::UINT kPlacementMenu = 7005;
inline constexpr win::UINT kEffectMenu = 7006;
inline constexpr win::UINT kFillMenu = 7007;

// The rule panel's toolbar.
inline constexpr win::UINT kRuleToolbar = 7008;

// The choosers.
inline constexpr win::UINT kEffectChooserDialog = 7010;
inline constexpr win::UINT kPlacementChooserDialog = 7011;
inline constexpr int kEffectTree = 7500;
inline constexpr int kPlacementTree = 7501;

// Strings the library shows or records.
inline constexpr win::UINT kModifyRepresentationText = 7100;
inline constexpr win::UINT kOverrideFieldText = 7110;

// Commands of the menus and the toolbar.
inline constexpr win::UINT kCommandSolidColor = 40000;
inline constexpr win::UINT kCommandHatch = 40001;
inline constexpr win::UINT kCommandChangePlacement = 40002;
inline constexpr win::UINT kCommandGradient = 40003;
inline constexpr win::UINT kCommandMoveLayerUp = 40005;
inline constexpr win::UINT kCommandMoveLayerDown = 40006;
inline constexpr win::UINT kCommandRemoveLayer = 40007;
inline constexpr win::UINT kCommandRemoveEffect = 40008;
inline constexpr win::UINT kCommandChangeEffect = 40009;
inline constexpr win::UINT kCommandAddFillLayer = 40011;
inline constexpr win::UINT kCommandAddMarkerLayer = 40012;
inline constexpr win::UINT kCommandAddStrokeLayer = 40013;
inline constexpr win::UINT kCommandDisplayFieldOverrides = 40032;
inline constexpr win::UINT kCommandDisplayDefaultValues = 40033;

// Registers the resources under the library's own module name; done once as it loads.
void RegisterRendulaResources();

}  // namespace representation
