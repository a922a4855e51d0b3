// StandardMirrors: the mirrors of this module's control kinds, added to the registry by family.
#pragma once

#include <memory>

#include "Mirror.h"

namespace uiqt {

template <class T>
std::unique_ptr<Mirror> MakeMirror(ui::Control& control, DisplayContext& context) {
  return std::make_unique<T>(control, context);
}

void AddButtonMirrors(MirrorRegistry& registry);
void AddStaticMirrors(MirrorRegistry& registry);
void AddTextMirrors(MirrorRegistry& registry);
void AddListMirrors(MirrorRegistry& registry);
void AddRangeMirrors(MirrorRegistry& registry);
void AddListViewMirrors(MirrorRegistry& registry);
void AddTabMirrors(MirrorRegistry& registry);
void AddStatusBarMirrors(MirrorRegistry& registry);
void AddImageComboMirrors(MirrorRegistry& registry);
void AddTreeMirrors(MirrorRegistry& registry);
void AddGridMirrors(MirrorRegistry& registry);
void AddGlyphPickerMirrors(MirrorRegistry& registry);
void AddBarMirrors(MirrorRegistry& registry);
void AddToolTipMirrors(MirrorRegistry& registry);
// After the list mirrors: owner-drawn lists and combos replace them.
void AddOwnerDrawMirrors(MirrorRegistry& registry);

}  // namespace uiqt
