/*
 * Tests picture objects that OleCreatePictureIndirect makes from a PICTDESC naming a bitmap or a
 * metafile. The main concern is who frees the handle: with the ownership flag set, the last
 * release of the picture destroys it, while without the flag, or when creation fails, it stays
 * with the caller. To see whether a handle is still alive, the tests look it up again with
 * GetBitmapData or GetEnhMetaFileBounds.
 */
#include <gtest/gtest.h>

#include "com/ComPtr.h"
#include "com/OlePicture.h"

namespace {

using win::RGBQUAD;

win::HBITMAP EightBitBitmap() {
  win::BitmapData data;
  data.width = 4;
  data.height = 2;
  data.bitsPerPixel = 8;
  // An RGBQUAD starts with blue, so these are red, green and blue. Three entries are fewer than
  // the 256 that 8 bits could address, and the table must come back with 3, not filled up.
  data.colorTable = {RGBQUAD{0, 0, 255, 0}, RGBQUAD{0, 255, 0, 0}, RGBQUAD{255, 0, 0, 0}};
  return win::CreateDIBSection(data);
}

PICTDESC BitmapDescription(win::HBITMAP bitmap) {
  PICTDESC description;
  description.picType = PICTYPE_BITMAP;
  description.hbitmap = bitmap;
  return description;
}

TEST(OlePictureTest, bitmap_picture_gives_its_type_depth_and_colour_table) {
  const win::HBITMAP bitmap = EightBitBitmap();
  const PICTDESC description = BitmapDescription(bitmap);
  com::ComPtr<IPicture> picture;
  ASSERT_EQ(OleCreatePictureIndirect(&description, IPicture::kIid, true,
                                     picture.ReleaseAndGetVoidAddress()),
            S_OK);
  int16_t type = 0;
  ASSERT_EQ(picture->get_Type(&type), S_OK);
  EXPECT_EQ(type, PICTYPE_BITMAP);
  OLE_HANDLE handle = 0;
  ASSERT_EQ(picture->get_Handle(&handle), S_OK);
  // The picture gives out the handle it was made from and not a copy, so a reader must not delete
  // it while the picture owns it.
  EXPECT_EQ(handle, bitmap);
  const win::BitmapData* data = win::GetBitmapData(handle);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->bitsPerPixel, 8);
  ASSERT_EQ(data->colorTable.size(), 3u);
  EXPECT_EQ(data->colorTable[0], (RGBQUAD{0, 0, 255, 0}));

  com::ComPtr<IPictureDisp> disp;
  ASSERT_EQ(picture->QueryInterface(IPictureDisp::kIid, disp.ReleaseAndGetVoidAddress()), S_OK);
  com::ComPtr<IPicture> back;
  ASSERT_EQ(disp->QueryInterface(IPicture::kIid, back.ReleaseAndGetVoidAddress()), S_OK);
  EXPECT_EQ(back.Get(), picture.Get());

  // The last reference frees the bitmap it owns.
  back.Reset();
  // All three pointers hold references to one object, so the bitmap goes only when picture, the
  // last of them, is reset.
  disp.Reset();
  picture.Reset();
  EXPECT_EQ(win::GetBitmapData(bitmap), nullptr);
}

TEST(OlePictureTest, picture_that_does_not_own_its_handle_leaves_it) {
  const win::HBITMAP bitmap = EightBitBitmap();
  const PICTDESC description = BitmapDescription(bitmap);
  com::ComPtr<IPictureDisp> picture;
  ASSERT_EQ(OleCreatePictureIndirect(&description, IPictureDisp::kIid, false,
                                     picture.ReleaseAndGetVoidAddress()),
            S_OK);
  picture.Reset();
  EXPECT_NE(win::GetBitmapData(bitmap), nullptr);
  // The picture did not take the bitmap over, so the test has to free it.
  win::DeleteObject(bitmap);
}

TEST(OlePictureTest, metafile_picture_has_type_4) {
  const win::HENHMETAFILE metafile = win::RegisterEnhMetaFile({0, 0, 10, 10}, {});
  PICTDESC description;
  description.picType = PICTYPE_ENHMETAFILE;
  description.hemf = metafile;
  com::ComPtr<IPicture> picture;
  ASSERT_EQ(OleCreatePictureIndirect(&description, IPicture::kIid, true,
                                     picture.ReleaseAndGetVoidAddress()),
            S_OK);
  int16_t type = 0;
  ASSERT_EQ(picture->get_Type(&type), S_OK);
  EXPECT_EQ(type, PICTYPE_ENHMETAFILE);
  picture.Reset();
  // The picture owned the metafile, so its bounds can no longer be found after the release.
  EXPECT_FALSE(win::GetEnhMetaFileBounds(metafile));
}

TEST(OlePictureTest, bad_descriptions_fail_and_leave_the_handle_with_the_caller) {
  const win::HBITMAP bitmap = EightBitBitmap();
  struct Case {
    const char* what;
    PICTDESC description;
    GUID iid;
    HRESULT expected;
  };
  PICTDESC wrongSize = BitmapDescription(bitmap);
  wrongSize.cbSizeofstruct = 24;
  PICTDESC wrongType = BitmapDescription(bitmap);
  wrongType.picType = 3;
  PICTDESC metafileOfBitmap;
  metafileOfBitmap.picType = PICTYPE_ENHMETAFILE;
  // A live handle of the wrong kind: existing is not enough, it has to be a metafile.
  metafileOfBitmap.hemf = bitmap;
  // The last case has a good description and fails just because a picture does not offer the
  // interface asked for.
  const Case cases[] = {
      {"size", wrongSize, IPicture::kIid, E_INVALIDARG},
      {"type", wrongType, IPicture::kIid, E_INVALIDARG},
      {"handle", metafileOfBitmap, IPicture::kIid, E_INVALIDARG},
      {"no bitmap", BitmapDescription(0), IPicture::kIid, E_INVALIDARG},
      {"interface", BitmapDescription(bitmap), IClassFactory::kIid, E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    int dummy = 0;
    // Starts out non-null, so the check for null shows that the failed call cleared it.
    void* out = &dummy;
    EXPECT_EQ(OleCreatePictureIndirect(&c.description, c.iid, true, &out), c.expected) << c.what;
    EXPECT_EQ(out, nullptr) << c.what;
    // Ownership was asked for, but a failed call must not take it. If the bitmap were freed here,
    // the cases that follow would work with a dead handle.
    EXPECT_NE(win::GetBitmapData(bitmap), nullptr) << c.what;
  }
  void* out = nullptr;
  EXPECT_EQ(OleCreatePictureIndirect(nullptr, IPicture::kIid, true, &out), E_POINTER);
  // After all the failures the bitmap still belongs to the test.
  win::DeleteObject(bitmap);
}

}  // namespace
