// PreviewDrawing: an element type's, flag model's or pattern model's look drawn into a rectangle:
// the drawing of its library symbol where it has one, else from its graphic parameters a node as
// a filled square, a link as a line across, a drawing as a frame; filled solid, hatched
// (horizontal, vertical, 45 or 135 degrees) or empty, edged with the line's colour, style and
// width; a caption under it in the text's colour and size.
#pragma once

#include <optional>
#include <string>

#include "com/Variant.h"
#include "display/SymbolInterfaces.h"
#include "schematic/ByName.h"
#include "win/Gdi.h"

namespace schematic {

// Graphic parameter codes the preview reads.
enum PreviewEffectCode : LONG {
  kEffectLineColor = 1000,
  kEffectLineStyle = 1001,
  kEffectLineWidth = 1002,
  kEffectFillColor = 1006,
  kEffectFillStyle = 1007,
  kEffectHatchStyle = 1008,
  kEffectTextColor = 1009,
  kEffectTextSize = 1010,
  kEffectTextFont = 1011,
  kEffectSymbolName = 1021,
};

// Fill styles (1007) and hatch styles (1008) as the model stores them.
enum PreviewFillStyle : LONG { kFillSolid = 1, kFillHatch = 3, kFillEmpty = 4 };
enum PreviewHatchStyle : LONG {
  kHatchHorizontal = 1,
  kHatchVertical = 2,
  kHatch45 = 3,
  kHatch135 = 4
};

// The owner's own value of a graphic parameter; none when it is not set (or no owner).
std::optional<com::Variant> EffectOf(IEffectOwner* owner, LONG code);

// Draws the owner's look as an element of `kind` (a VxElementKind; 0 draws a node) with the
// caption under it: `symbol`, the drawing of its library symbol, at its own size in the shape's
// place where given (not for a link), else the shape. A parameter that is not set, or not of its
// kind, takes the default: black solid lines 1 pixel wide, a white solid fill, black text of 8
// points. Without an owner (a subject the project lacks) only the caption is drawn.
void DrawPreview(win::HDC dc, const win::RECT& rect, IEffectOwner* owner, LONG kind,
                 const std::string& caption, ISymbol* symbol = nullptr);

}  // namespace schematic
