// The messages of owner-drawn controls, sent to the control's container (ReflectToChild in
// ui/OwnerDraw.h hands them back when the container leaves them to the default).
#pragma once

#include <cstdint>

#include "ui/OwnerDraw.h"
#include "win/Painting.h"

namespace ui {

class Control;

void SendDrawItem(Control& control, win::UINT type, win::UINT item, win::UINT action,
                  win::UINT state, win::HDC dc, const win::RECT& rect, uintptr_t data);
// The height the owner gives the item (`height` proposed).
win::UINT SendMeasureItem(Control& control, win::UINT type, win::UINT item, win::UINT height,
                          uintptr_t data);
void SendDeleteItem(Control& control, win::UINT type, win::UINT item, uintptr_t data);

}  // namespace ui
