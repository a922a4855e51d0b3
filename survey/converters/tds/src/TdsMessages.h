// The texts of the TDS raw reader in Quellon's string table and the levels of its messages.
#pragma once

#include <cstdint>
#include <string>

namespace survey::tds {

inline constexpr int32_t kLevelInformation = 0;
inline constexpr int32_t kLevelWarning = 1;
inline constexpr int32_t kLevelError = 2;

inline constexpr uint32_t kTextDegreesMinutesSeconds = 13001;
inline constexpr uint32_t kTextInternationalFeet = 13002;
inline constexpr uint32_t kTextImportStarted = 13007;
inline constexpr uint32_t kTextFileToAnalyze = 13008;
inline constexpr uint32_t kTextImportFinished = 13009;
inline constexpr uint32_t kTextImportAborted = 13010;
inline constexpr uint32_t kTextMergeFailed = 13011;
inline constexpr uint32_t kTextUserCanceled = 13013;
inline constexpr uint32_t kTextCoordinateSystemUnusable = 13015;
inline constexpr uint32_t kTextAnalyzingFile = 13021;
inline constexpr uint32_t kTextLineCorrupt = 13022;
inline constexpr uint32_t kTextRecordUnknown = 13023;
inline constexpr uint32_t kTextFieldUnknown = 13024;
inline constexpr uint32_t kTextType = 13025;
inline constexpr uint32_t kTextPointFailed = 13026;
inline constexpr uint32_t kTextBacksightFailed = 13027;
inline constexpr uint32_t kTextOccupyFailed = 13028;
inline constexpr uint32_t kTextLineOfSightFailed = 13029;
inline constexpr uint32_t kTextTraverseFailed = 13030;
inline constexpr uint32_t kTextSideshotFailed = 13031;
inline constexpr uint32_t kTextPointWithoutGeometry = 13032;
inline constexpr uint32_t kTextObjectNotCreated = 13033;
inline constexpr uint32_t kTextBacksightOverwritten = 13034;
inline constexpr uint32_t kTextFeet = 13035;
inline constexpr uint32_t kTextMeter = 13036;
inline constexpr uint32_t kTextGon = 13038;
inline constexpr uint32_t kTextJobNotUsed = 13039;
inline constexpr uint32_t kTextNewSetupFailed = 13040;
inline constexpr uint32_t kTextNoteNotUsed = 13041;
inline constexpr uint32_t kTextUnitsNotSet = 13042;
inline constexpr uint32_t kTextFieldNotSupported = 13057;
inline constexpr uint32_t kTextNoProjectSpatialReference = 13059;
inline constexpr uint32_t kTextNoDistanceUnit = 13061;
inline constexpr uint32_t kTextNoAngleUnit = 13062;
inline constexpr uint32_t kTextCoordinateFieldEmpty = 13063;
inline constexpr uint32_t kTextNoCoordinates = 13064;
inline constexpr uint32_t kTextDistanceUnitAssumed = 13065;
inline constexpr uint32_t kTextAngleUnitAssumed = 13066;
// printf formats: the point's name, the earlier line, the later line, the metres apart in
// position and in height (in height alone for 13069).
inline constexpr uint32_t kTextPointGivenAgain = 13068;
inline constexpr uint32_t kTextHeightGivenAgain = 13069;
// The station's name takes the "%s".
inline constexpr uint32_t kTextAzimuthsUnoriented = 13071;

// The text of `id` from the server's table (or its satellite).
std::string Text(uint32_t id);

}  // namespace survey::tds
