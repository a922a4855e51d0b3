// Quellon's resources beside its string table: the template page's dialog and texts.
#pragma once

#include <cstdint>

#include "win/Resources.h"
#include "win/Types.h"

namespace survey::tds {

inline constexpr win::UINT kDialogTemplatePage = 13050;
inline constexpr int kStaticNoteStorage = 32371;
inline constexpr int kRadioMeasurementComment = 13052;
inline constexpr int kRadioFeatureCode = 13054;
inline constexpr win::UINT kTextPageTitle = 13043;
// Not in the string table: the page's help file and doc string are empty.
inline constexpr win::UINT kTextPageHelpFile = 13044;
inline constexpr win::UINT kTextPageDocString = 13046;

// Dialog 13050 as the server's own resources hold it; a satellite holds its translation.
win::DialogTemplate TemplatePageDialogTemplate();

// The module the page takes its dialog and texts from (the satellite of the user's language,
// else the server's own), the server's own dialog registered on first use.
win::HMODULE PageResourceModule();

}  // namespace survey::tds
