// ComError: a failure with its error information, thrown inside components and
// turned into an HRESULT plus thread error information at an interface operation.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <type_traits>

#include "com/ErrorInfo.h"

namespace com {

class ComError : public std::exception {
 public:
  explicit ComError(HRESULT number, std::string description = {}, std::string source = {},
                    GUID guid = GUID_NULL, std::string helpFile = {}, DWORD helpContext = 0);

  // The error of a failed call: takes the thread's error information, if any,
  // for description, source and the rest.
  static ComError FromErrorInfo(HRESULT number);

  HRESULT Number() const { return number_; }
  const std::string& Description() const { return description_; }
  const std::string& Source() const { return source_; }
  const GUID& Guid() const { return guid_; }
  const std::string& HelpFile() const { return helpFile_; }
  DWORD HelpContext() const { return helpContext_; }
  const char* what() const noexcept override { return description_.c_str(); }

  // Sets this error as the thread's error information and returns the number.
  HRESULT Report() const;

 private:
  HRESULT number_;
  std::string description_;
  std::string source_;
  GUID guid_;
  std::string helpFile_;
  DWORD helpContext_;
};

// Throws ComError::FromErrorInfo(hr) when hr is a failure.
void ThrowIfFailed(HRESULT hr);

// A null out parameter found inside a ComCall body (com::RequireOut of
// com/OutParam.h): ComCall answers E_POINTER without error information.
struct MissingOutParameter {};

// Runs `body` at an interface operation: a ComError becomes thread error
// information and its number, a missing out parameter E_POINTER alone, an
// out-of-memory E_OUTOFMEMORY, and any other exception E_FAIL with its text.
// A body returning HRESULT gives its result.
template <class Body>
HRESULT ComCall(Body&& body) noexcept {
  try {
    if constexpr (std::is_same_v<decltype(body()), HRESULT>) {
      return body();
    } else {
      body();
      return S_OK;
    }
  } catch (const MissingOutParameter&) {
    return E_POINTER;
  } catch (const ComError& e) {
    return e.Report();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception& e) {
    return ComError(E_FAIL, e.what()).Report();
  }
}

}  // namespace com
