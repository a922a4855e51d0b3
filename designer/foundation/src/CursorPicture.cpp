/*
 * Looks up one of a fixed set of cursor names and wraps it in an object that hands the name back.
 */
#include "foundation/CursorPicture.h"

#include "win/Text.h"

namespace designer {

namespace {

// One cursor per cursor tool, under the tool's key in capitals.
constexpr const char* kCursorNames[] = {"ZOOMIN",     "ZOOMOUT",   "PAN",        "SELECTELEMENTS",
                                        "SELECTEDIT", "VERTEXADD", "VERTEXMOVE", "VERTEXREMOVE"};

}  // namespace

HRESULT CursorPicture::Name(com::Bstr* name) {
  if (!name) return E_POINTER;
  *name = com::Bstr(name_);
  return S_OK;
}

// Case is ignored by capitalising first: "ZoomIn" becomes "ZOOMIN" and matches. An unknown name
// and a failed creation both give null.
com::ComPtr<ICursorPicture> CursorPicture::Find(const std::string& resourceName) {
  const std::string upper = win::ToUpper(resourceName);
  for (const char* cursor : kCursorNames) {
    if (upper != cursor) continue;
    com::ComPtr<CursorPicture> picture;
    if (FAILED(com::MakeObject(&picture, upper))) return nullptr;
    return com::ComPtr<ICursorPicture>(picture.Get());
  }
  return nullptr;
}

}  // namespace designer
