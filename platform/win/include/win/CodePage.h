// CodePage: conversion between UTF-8 and the single-byte "ANSI" text of outside file formats,
// with the code page named explicitly (never the process's locale).
//
// Code pages: 1252 (Windows Western; its five unassigned bytes map to U+0081, U+008D, U+008F,
// U+0090 and U+009D as Windows maps them), 28591 (ISO 8859-1) and 65001 (UTF-8, passed through).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win/Types.h"

namespace win {

inline constexpr UINT CP_WINDOWS_1252 = 1252;
inline constexpr UINT CP_ISO_8859_1 = 28591;
inline constexpr UINT CP_UTF8 = 65001;

bool IsSupportedCodePage(UINT codePage);

// nullopt for a code page not supported.
std::optional<std::string> CodePageToUtf8(std::string_view bytes, UINT codePage);

// Characters the code page lacks (and invalid UTF-8 bytes) become `replacement`, as Windows
// writes its default character; nullopt for a code page not supported.
std::optional<std::string> Utf8ToCodePage(std::string_view text, UINT codePage,
                                          char replacement = '?');

}  // namespace win
