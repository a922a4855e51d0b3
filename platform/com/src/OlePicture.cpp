/*
 * Wraps an existing bitmap or enhanced metafile handle in a COM picture object. The creating
 * function checks the description, confirms that the handle really names an object of the stated
 * kind, builds the picture and asks it for the requested interface. The picture deletes the handle
 * on destruction only if ownership was asked for and that interface was delivered.
 */
#include "com/OlePicture.h"

#include "com/Object.h"
#include "com/OutParam.h"

namespace {

class OlePicture : public com::ComObject<IPicture, com::DispatchOf<IPictureDisp>> {
 public:
  OlePicture(int16_t type, win::HGDIOBJ handle, bool own)
      : type_(type), handle_(handle), own_(own) {}
  ~OlePicture() override {
    if (own_) win::DeleteObject(handle_);
  }

  HRESULT get_Handle(OLE_HANDLE* handle) override { return com::Out(handle, handle_); }
  HRESULT get_Type(int16_t* type) override { return com::Out(type, type_); }

  // Must run while a reference is still held, because the destructor reads own_ when the last one
  // goes.
  void Disown() { own_ = false; }

 private:
  int16_t type_;
  win::HGDIOBJ handle_;
  bool own_;
};

// The description's handle when it names an object of the description's type, else 0.
win::HGDIOBJ HandleOf(const PICTDESC& description) {
  switch (description.picType) {
    case PICTYPE_BITMAP:
      return win::GetBitmapData(description.hbitmap) ? description.hbitmap : 0;
    case PICTYPE_ENHMETAFILE:
      return win::GetEnhMetaFileBounds(description.hemf) ? description.hemf : 0;
    default:
      return 0;
  }
}

}  // namespace

HRESULT OleCreatePictureIndirect(const PICTDESC* description, REFIID iid, BOOL own,
                                 void** picture) {
  if (!description || !picture) return E_POINTER;
  *picture = nullptr;
  // The size must match exactly, so a description with another layout is refused before its type
  // and handle are read.
  if (description->cbSizeofstruct != kPictDescSize) return E_INVALIDARG;
  const win::HGDIOBJ handle = HandleOf(*description);
  if (!handle) return E_INVALIDARG;
  com::ComPtr<OlePicture> made;
  if (HRESULT hr = com::MakeObject(&made, description->picType, handle, own != 0); FAILED(hr))
    return hr;
  const HRESULT hr = made->QueryInterface(iid, picture);
  // A picture the caller does not get leaves the handle with the caller.
  if (FAILED(hr)) made->Disown();
  return hr;
}
