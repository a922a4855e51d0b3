/*
 * Supplies the selector tests with a style gallery of their own and with ready-made line, marker
 * and text symbols. SelectorStyles points the style folder at a temporary directory, opens a
 * gallery there and clears its file list at both ends of its life, so tests do not see each
 * other's files. AddItem then fills that gallery one item at a time. The free functions need no
 * gallery and build their symbols directly.
 */
#include "SelectorTestStyles.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/OleFont.h"
#include "display/Lines.h"
#include "display/Markers.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"
#include "display/StyleGallery.h"
#include "display/Texts.h"

namespace symbology::testing {

SelectorStyles::SelectorStyles() {
  // The folder is set before the gallery is created, so the gallery starts out with the temporary
  // one.
  display::SetDefaultStyleFolder(temp_.Path());
  EXPECT_EQ(com::CreateObject(display::StyleGalleryObject::kClsid, &gallery_), S_OK);
  storage_ = gallery_.As<StyleGalleryStorage>();
  // Removal shifts the list, so the loop keeps taking entry 0 until none is left.
  com::Bstr earlier;
  while (storage_->File(0, &earlier) == S_OK) storage_->RemoveFile(earlier);
}

SelectorStyles::~SelectorStyles() {
  com::Bstr file;
  while (storage_->File(0, &file) == S_OK) storage_->RemoveFile(file);
}

void SelectorStyles::AddItem(const std::string& file, IUnknown* object, const std::string& name,
                             const std::string& category, bool referenced) {
  // AddFile answers S_FALSE for a file already in the list. With referenced false, only a file
  // added by this call is taken out again at the end; one listed earlier stays.
  const bool wasReferenced = storage_->AddFile(file) == S_FALSE;
  ASSERT_EQ(storage_->SetTargetFile(file), S_OK);
  com::ComPtr<StyleGalleryItem> item;
  ASSERT_EQ(com::CreateObject(display::StyleGalleryItemClass::kClsid, &item), S_OK);
  item->SetItem(object);
  item->SetName(name);
  item->SetCategory(category);
  ASSERT_EQ(gallery_->AddItem(item.Get()), S_OK) << name;
  if (!referenced && !wasReferenced) storage_->RemoveFile(file);
}

com::ComPtr<ILineSymbol> SelectorTestLine(LONG rgb, double width) {
  com::ComPtr<ILineSymbol> line;
  EXPECT_EQ(com::CreateObject(display::SimpleLineSymbolClass::kClsid, &line), S_OK);
  com::ComPtr<IColor> color;
  com::CreateObject(display::RgbColor::kClsid, &color);
  color->SetRGB(rgb);
  line->SetColor(color.Get());
  line->SetWidth(width);
  return line;
}

com::ComPtr<MarkerSymbol> SelectorTestMarker(double size, double angle) {
  com::ComPtr<MarkerSymbol> marker;
  EXPECT_EQ(com::CreateObject(display::SimpleMarkerSymbolClass::kClsid, &marker), S_OK);
  marker->SetSize(size);
  marker->SetAngle(angle);
  return marker;
}

com::ComPtr<ITextSymbol> SelectorTestText(const std::string& text, const std::string& face,
                                          double size) {
  com::ComPtr<ITextSymbol> symbol;
  EXPECT_EQ(com::CreateObject(display::TextSymbolClass::kClsid, &symbol), S_OK);
  symbol->SetText(text);
  com::ComPtr<IFontDisp> font;
  symbol->Font(font.ReleaseAndGetAddressOf());
  if (auto oleFont = font.As<IFont>()) oleFont->put_Name(face);
  symbol->SetFont(font.Get());
  // Set after the font, so the requested size is the last one written.
  symbol->SetSize(size);
  return symbol;
}

// Gives an empty string when the font does not offer IFont.
std::string FaceOfTestText(ITextSymbol* text) {
  com::ComPtr<IFontDisp> font;
  text->Font(font.ReleaseAndGetAddressOf());
  com::Bstr name;
  if (auto oleFont = font.As<IFont>()) oleFont->get_Name(&name);
  return name.str();
}

}  // namespace symbology::testing
