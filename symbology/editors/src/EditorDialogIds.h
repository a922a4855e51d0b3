// Controls of dialog 2043 "Editor", the template of the chart symbol, text background and text
// symbol editors. The zoom controls are CEditorDialog's.
#pragma once

namespace symbology::editor_dialog_ids {

inline constexpr unsigned kDialog = 2043;
inline constexpr int kPreview = 2775;
inline constexpr int kTypeLabel = 2818;
inline constexpr int kTypeList = 2772;
inline constexpr int kUnitsList = 2773;
inline constexpr int kPageTabs = 2774;
inline constexpr int kPageArea = 2776;

}  // namespace symbology::editor_dialog_ids
