// SymbolDraw: drawing a symbol as a sample into a rectangle of a device context (previews,
// lists, buttons), through the symbol's own drawing, which the display model records.
#pragma once

#include <cstdint>
#include <vector>

#include "com/Unknown.h"
#include "display/ViewInterfaces.h"
#include "win/Gdi.h"

namespace glimra {

// Draws `symbol` (any object offering ISymbol) inside `rect` (pixels). `option` is the callers'
// 0, 1 or 5; every symbol is drawn whole whatever it says. `transformation` may be null.
// E_POINTER for no symbol, E_NOINTERFACE for an object that is no symbol.
HRESULT DrawSymbol(IUnknown* symbol, win::HDC dc, const win::RECT& rect, int32_t option,
                   ITransformation* transformation);

// Draws a text symbol (an object offering ITextSymbol) as a sample at the point (`x`, `y`)
// (pixels): its text (a sample text where it has none) in its font, colour, angle and
// background, centred on the point. `transformation` (may be null) is
// the display's, between the pixels and the map units the symbol is drawn in. E_POINTER for no
// symbol, E_NOINTERFACE for an object that is no text symbol.
HRESULT DrawTextSymbol(IUnknown* symbol, win::HDC dc, int32_t x, int32_t y,
                       ITransformation* transformation);

// Draws a line symbol along a horizontal line through the middle of `rect`, or along a zigzag of
// three segments across it (the jagged sample of line lists), in pixels. `option` and
// `transformation` (may be null) as for DrawSymbol.
HRESULT DrawStraightLineSymbol(IUnknown* symbol, win::HDC dc, const win::RECT& rect, int32_t option,
                               ITransformation* transformation);
HRESULT DrawJaggedLineSymbol(IUnknown* symbol, win::HDC dc, const win::RECT& rect, int32_t option,
                             ITransformation* transformation);

// The option of each DrawSymbol and line sample into `dc`, in order; the display model's record
// of the dc holds what was drawn where.
const std::vector<int32_t>& RecordedDrawOptions(win::HDC dc);
void ClearRecordedDrawOptions(win::HDC dc);

}  // namespace glimra
