/*
 * Checks how QwAnnotationSymbol draws sample text with a text symbol taken from a collection. The
 * fixture puts one line symbol and one text symbol into a collection and draws into a memory DC,
 * and the tests then read back the calls recorded for that DC.
 */
#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "display/SimpleSymbols.h"
#include "display/SymbolCollection.h"
#include "display/SymbolDrawing.h"
#include "display/Texts.h"
#include "morrow/AnnotationSymbol.h"
#include "win/Gdi.h"

namespace morrow {
namespace annotation_symbol_test {
namespace {

// The line symbol is there to be the wrong kind, and the text symbol already holds "Caller" so
// that a test can see whether drawing changed it.
class AnnotationSymbolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(com::CreateObject(display::SymbolCollectionClass::kClsid, &collection_), S_OK);
    ASSERT_EQ(com::CreateObject(display::TextSymbolClass::kClsid, &text_), S_OK);
    text_->SetText(com::Bstr("Caller"));
    ASSERT_EQ(com::CreateObject(display::SimpleLineSymbolClass::kClsid, &line_), S_OK);
    ASSERT_EQ(collection_->AddSymbol(line_.Get(), com::Bstr(""), lineId_.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(collection_->AddSymbol(text_.As<ISymbol>().Get(), com::Bstr(""),
                                     textId_.ReleaseAndGetAddressOf()),
              S_OK);
    item_.hDC = dc_;
    // The rectangle starts at 10 rather than 0, so its left edge and its middle, (60, 20), are
    // distinct from the origin.
    item_.rcItem = {10, 0, 110, 40};
  }
  void TearDown() override {
    // The records are looked up by DC, so they are cleared before the DC is deleted.
    display::ClearRecordedSymbolDraws(dc_);
    win::ClearRecordedCalls(dc_);
    win::DeleteDC(dc_);
  }

  com::ComPtr<ISymbolCollection2> collection_;
  com::ComPtr<ITextSymbol> text_;
  com::ComPtr<ISymbol> line_;
  com::ComPtr<ISymbolIdentifier2> lineId_, textId_;
  const win::HDC dc_ = win::CreateCompatibleDC(0);
  win::DRAWITEMSTRUCT item_;
};

TEST_F(AnnotationSymbolTest, draws_the_sample_text_in_the_middle_and_leaves_the_callers_text) {
  QwAnnotationSymbol annotation;
  // The same identifier is refused until UpdateSymbols has supplied the collection. This attempt
  // must record no drawing either, as the count below allows only the calls of the second one.
  EXPECT_EQ(annotation.DrawSymbol(textId_.Get(), item_, "55", true, true), E_INVALIDARG);
  ASSERT_EQ(annotation.UpdateSymbols(collection_.Get()), S_OK);
  ASSERT_EQ(annotation.DrawSymbol(textId_.Get(), item_, "AaBbYyZz", true, true), S_OK);

  const auto& calls = win::RecordedCalls(dc_);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "FillRect");
  EXPECT_EQ(calls[0].rect, item_.rcItem);
  EXPECT_EQ(calls[1].text, "AaBbYyZz");
  const auto& draws = display::RecordedSymbolDraws(dc_);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].symbolClass, display::TextSymbolClass::kClsid);
  // The middle of the item: (10 + 110) / 2 = 60 across and (0 + 40) / 2 = 20 down.
  EXPECT_EQ(draws[0].points[0].x, 60);
  EXPECT_EQ(draws[0].points[0].y, 20);
  com::Bstr callers;
  text_->Text(&callers);
  // The sample text must not stay behind in the symbol that the caller put into the collection.
  EXPECT_EQ(callers, "Caller");
}

TEST_F(AnnotationSymbolTest,
       starts_the_text_at_the_left_edge_unless_centred_and_skips_other_kinds) {
  QwAnnotationSymbol annotation;
  ASSERT_EQ(annotation.UpdateSymbols(collection_.Get()), S_OK);
  ASSERT_EQ(annotation.DrawSymbol(textId_.Get(), item_, "Ab", false, false), S_OK);
  const auto& calls = win::RecordedCalls(dc_);
  // With both flags false there is a single call, without the FillRect seen in the other test.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].rect.left, 10);
  // The line symbol is in the collection, so the refusal comes from its kind and not from an
  // unknown identifier.
  EXPECT_EQ(annotation.DrawSymbol(lineId_.Get(), item_, "Ab", false, false), E_INVALIDARG);
  EXPECT_EQ(annotation.DrawSymbol(nullptr, item_, "Ab", false, false), E_POINTER);
  EXPECT_EQ(annotation.UpdateSymbols(nullptr), E_POINTER);
}

}  // namespace
}  // namespace annotation_symbol_test
}  // namespace morrow
