// CursorPicture: the picture object GetResPicture gives for one of the designer's cursors; it
// names the cursor, which is what a window's mouse icon keeps.
#pragma once

#include <string>

#include "com/Bstr.h"
#include "com/Object.h"

struct ICursorPicture : IUnknown {
  COM_INTERFACE_ID("{5E2A9C41-7B3D-4F68-A1C5-93D0E6B7F214}");
  // The cursor's resource name in capitals.
  virtual HRESULT Name(com::Bstr* name) = 0;
};

namespace designer {

class CursorPicture : public com::ComObject<ICursorPicture> {
 public:
  explicit CursorPicture(std::string name) : name_(std::move(name)) {}
  HRESULT Name(com::Bstr* name) override;

  // The cursor of a resource name (any letter case) the designer ships; none for another name.
  static com::ComPtr<ICursorPicture> Find(const std::string& resourceName);

 private:
  std::string name_;
};

}  // namespace designer
