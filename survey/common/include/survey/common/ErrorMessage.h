// Showing a failure to the user in a message box with an OK button.
//
// The toolkit's message boxes are modal to the whole program, so they take no owner window.
#pragma once

#include "com/Bstr.h"
#include "win/StringTable.h"

namespace survey {

// Shows `text` (null or empty: none) and, with `withErrorInfo`, the description of the thread's
// error information on a line of its own, titled with the string `titleId` of `module` (at most
// 511 characters; 0 or a missing id gives an empty title). With `withErrorInfo` the thread's
// error information is taken, whether or not a box is shown. An empty message shows nothing.
void ShowErrorMessage(win::HMODULE module, const com::Bstr& text, win::UINT titleId,
                      bool withErrorInfo);
// The same with the text `textId` of `module` (at most 511 characters; 0: no text).
void ShowErrorMessageById(win::HMODULE module, win::UINT textId, win::UINT titleId,
                          bool withErrorInfo);

}  // namespace survey
