/*
 * Carries a failure both ways between the thread's COM error object and a C++ exception:
 * FromErrorInfo reads the details in, Report writes them back out.
 */
#include "com/ComError.h"

namespace com {

ComError::ComError(HRESULT number, std::string description, std::string source, GUID guid,
                   std::string helpFile, DWORD helpContext)
    : number_(number),
      description_(std::move(description)),
      source_(std::move(source)),
      guid_(guid),
      helpFile_(std::move(helpFile)),
      helpContext_(helpContext) {}

ComError ComError::FromErrorInfo(HRESULT number) {
  ComPtr<IErrorInfo> info;
  // GetErrorInfo also clears the thread's error object, so the details can be fetched only once;
  // with none set, the exception carries just the number.
  if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK || !info) return ComError(number);
  Bstr description, source, helpFile;
  GUID guid = GUID_NULL;
  DWORD helpContext = 0;
  info->GetDescription(&description);
  info->GetSource(&source);
  info->GetGUID(&guid);
  info->GetHelpFile(&helpFile);
  info->GetHelpContext(&helpContext);
  return ComError(number, description.str(), source.str(), guid, helpFile.str(), helpContext);
}

HRESULT ComError::Report() const {
  ComPtr<ICreateErrorInfo> create;
  if (SUCCEEDED(CreateErrorInfo(create.ReleaseAndGetAddressOf()))) {
    create->SetGUID(guid_);
    create->SetSource(Bstr(source_));
    create->SetDescription(Bstr(description_));
    create->SetHelpFile(Bstr(helpFile_));
    create->SetHelpContext(helpContext_);
    SetErrorInfo(0, create.As<IErrorInfo>().Get());
  }
  // The number is returned even when no error object could be made.
  return number_;
}

void ThrowIfFailed(HRESULT hr) {
  // S_FALSE and other success codes pass without a throw.
  if (FAILED(hr)) throw ComError::FromErrorInfo(hr);
}

}  // namespace com
