// Text symbols, their backgrounds and callouts, margins and masks. Properties as in
// SymbolInterfaces.h.
#pragma once

#include "com/Bstr.h"
#include "display/SymbolInterfaces.h"

struct TextBackground;

// The text symbol as the annotation and label code sees it.
struct ITextSymbol : IUnknown {
  COM_INTERFACE_ID("{A80B5E91-7F9C-11D0-9410-080009EEBECB}");
  DISPLAY_DECLARE_OBJECT(IFontDisp, Font);
  DISPLAY_DECLARE_VALUE(double, Size);
  DISPLAY_DECLARE_OBJECT(IColor, Color);
  DISPLAY_DECLARE_VALUE(com::Bstr, Text);
};

struct SimpleTextSymbol : IUnknown {
  COM_INTERFACE_ID("{A80B5E8C-7F9C-11D0-9410-080009EEBECB}");
  DISPLAY_DECLARE_OBJECT(IFontDisp, Font);
  DISPLAY_DECLARE_VALUE(double, Size);
  DISPLAY_DECLARE_OBJECT(IColor, Color);
  DISPLAY_DECLARE_VALUE(LONG, VerticalAlignment);
  DISPLAY_DECLARE_VALUE(LONG, HorizontalAlignment);
  DISPLAY_DECLARE_VALUE(double, Angle);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, RightToLeft);
  DISPLAY_DECLARE_VALUE(LONG, BreakCharacter);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, Clip);
  DISPLAY_DECLARE_VALUE(double, XOffset);
  DISPLAY_DECLARE_VALUE(double, YOffset);
};

struct TextSymbolOptions : IUnknown {
  COM_INTERFACE_ID("{1FA841F8-A2CB-433D-88AC-10A945852320}");
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, CJKCharacterOrientation);
};

struct FormattedTextSymbol : IUnknown {
  COM_INTERFACE_ID("{B65A3E72-2993-11D1-9A43-0080C7EC5C96}");
  DISPLAY_DECLARE_OBJECT(IColor, ShadowColor);
  DISPLAY_DECLARE_VALUE(double, ShadowXOffset);
  DISPLAY_DECLARE_VALUE(double, ShadowYOffset);
  DISPLAY_DECLARE_VALUE(LONG, Position);
  DISPLAY_DECLARE_VALUE(LONG, Case);
  DISPLAY_DECLARE_VALUE(double, CharacterSpacing);
  DISPLAY_DECLARE_VALUE(double, CharacterWidth);
  DISPLAY_DECLARE_VALUE(double, WordSpacing);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, Kerning);
  DISPLAY_DECLARE_VALUE(double, Leading);
  DISPLAY_DECLARE_VALUE(LONG, Direction);
  DISPLAY_DECLARE_VALUE(double, FlipAngle);
  // None switches the background off.
  DISPLAY_DECLARE_OBJECT(TextBackground, Background);
  // None switches the fill off.
  DISPLAY_DECLARE_OBJECT(FillSymbol, TextFillSymbol);
};

// The mask (halo) around a text. (The members say "Mask": a text symbol answers them beside its
// own size.)
struct TextMask : IUnknown {
  COM_INTERFACE_ID("{6A7EF984-6924-11D2-980D-0080C7E04196}");
  // 0 none, 1 halo.
  DISPLAY_DECLARE_VALUE(LONG, MaskStyle);
  DISPLAY_DECLARE_VALUE(double, MaskSize);
  DISPLAY_DECLARE_OBJECT(FillSymbol, MaskSymbol);
};

// Backgrounds of a text: callouts and marker backgrounds.
struct TextBackground : IUnknown {
  COM_INTERFACE_ID("{8FEB6611-2A0D-11D1-9A44-0080C7EC5C96}");
};

struct BalloonCallout : IUnknown {
  COM_INTERFACE_ID("{C8D09ED0-4FBB-11D1-9A72-0080C7EC5C96}");
  DISPLAY_DECLARE_VALUE(double, LeaderTolerance);
  DISPLAY_DECLARE_VALUE(LONG, Style);
  DISPLAY_DECLARE_OBJECT(FillSymbol, Symbol);
};

struct LineCallout : IUnknown {
  COM_INTERFACE_ID("{C8D09ED1-4FBB-11D1-9A72-0080C7EC5C96}");
  DISPLAY_DECLARE_VALUE(double, LeaderTolerance);
  DISPLAY_DECLARE_OBJECT(FillSymbol, Border);
  DISPLAY_DECLARE_VALUE(double, Gap);
  DISPLAY_DECLARE_OBJECT(ILineSymbol, AccentBar);
  DISPLAY_DECLARE_VALUE(LONG, Style);
  DISPLAY_DECLARE_OBJECT(ILineSymbol, LeaderLine);
};

struct SimpleLineCallout : IUnknown {
  COM_INTERFACE_ID("{AD134202-770B-47AB-80BD-E3457C5E3168}");
  DISPLAY_DECLARE_VALUE(double, LeaderTolerance);
  DISPLAY_DECLARE_OBJECT(ILineSymbol, LeaderLine);
  // The leader snaps to the text by itself.
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, AutoSnap);
};

struct MarkerTextBackground : IUnknown {
  COM_INTERFACE_ID("{A8577A00-7283-11D2-9816-0080C7E04196}");
  DISPLAY_DECLARE_OBJECT(MarkerSymbol, Symbol);
  DISPLAY_DECLARE_VALUE(VARIANT_BOOL, ScaleToFit);
};

// The room between a callout's frame and its text.
struct TextMargins : IUnknown {
  COM_INTERFACE_ID("{6A7EF982-6924-11D2-980D-0080C7E04196}");
  DISPLAY_DECLARE_VALUE(double, LeftMargin);
  DISPLAY_DECLARE_VALUE(double, RightMargin);
  DISPLAY_DECLARE_VALUE(double, TopMargin);
  DISPLAY_DECLARE_VALUE(double, BottomMargin);
};
