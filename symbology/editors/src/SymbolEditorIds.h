// Controls of the symbol property editor (dialog 2068). The zoom controls are CEditorDialog's.
#pragma once

namespace symbology::symbol_editor_ids {

// The dialog's template and CSymbolEditor meet only through these numbers; they must agree.
inline constexpr unsigned kDialog = 2068;
inline constexpr int kPreview = 2672;
inline constexpr int kCrosshair = 2757;
inline constexpr int kStraightLine = 2755;
inline constexpr int kJaggedLine = 2756;
// CSymbolEditor's constructor positions this list itself and assigns it this id.
inline constexpr int kLayerList = 2668;
inline constexpr int kAddLayer = 2669;
inline constexpr int kRemoveLayer = 2670;
inline constexpr int kLayerUp = 2674;
inline constexpr int kLayerDown = 2675;
inline constexpr int kCopyLayer = 2706;
inline constexpr int kPasteLayer = 2679;
inline constexpr int kUnusedButton1 = 2681;
inline constexpr int kUnusedButton2 = 2683;
// Picking a type here replaces the selected layer's object, whereas kAddLayer uses the picked type
// for a new layer.
inline constexpr int kTypeList = 2671;
inline constexpr int kUnitsList = 2685;
inline constexpr int kPageTabs = 2666;
inline constexpr int kPageArea = 2673;

// Bitmaps are a resource type of their own, so these numbers cannot clash with dialog ids.
inline constexpr unsigned kStraightLineBitmap = 2019;
inline constexpr unsigned kJaggedLineBitmap = 2020;
inline constexpr unsigned kCrosshairBitmap = 2021;

}  // namespace symbology::symbol_editor_ids
