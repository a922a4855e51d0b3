#include "survey/common/ErrorMessage.h"

#include <string>

#include "com/ErrorInfo.h"
#include "ui/MessageBox.h"

namespace survey {
namespace {

// Texts are loaded as into a buffer of 512 characters.
constexpr int kTextBufferChars = 512;

std::string TableText(win::HMODULE module, win::UINT id) {
  return id == 0 ? std::string() : win::LoadString(module, id, kTextBufferChars);
}

}  // namespace

void ShowErrorMessage(win::HMODULE module, const com::Bstr& text, win::UINT titleId,
                      bool withErrorInfo) {
  std::string message = text.str();
  if (withErrorInfo) {
    com::ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, error.ReleaseAndGetAddressOf()) == S_OK && error) {
      com::Bstr description;
      error->GetDescription(&description);
      // An empty text adds no empty first line.
      if (!message.empty()) message += '\n';
      message += description.str();
    }
  }
  // The whole message is shown: no fixed buffer cuts it.
  if (message.empty()) return;
  ui::MsgBox(message, ui::vbOKOnly, TableText(module, titleId));
}

void ShowErrorMessageById(win::HMODULE module, win::UINT textId, win::UINT titleId,
                          bool withErrorInfo) {
  ShowErrorMessage(module, TableText(module, textId), titleId, withErrorInfo);
}

}  // namespace survey
