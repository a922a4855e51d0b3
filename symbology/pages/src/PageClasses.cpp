/*
 * Lists the property page classes as object map rows, each pairing a class with its name and the
 * component categories it belongs to. Two small templates supply the categories, so a row's choice
 * of helper decides whether its page is listed with the symbol pages or the text background pages.
 * Both helpers add the general component pages category as well. The table is built anew on each
 * call and handed to the caller by value.
 */
#include "symbology/pages/PageClasses.h"

#include "symbology/framework/PageCategories.h"

namespace symbology {
namespace {

// The page class cannot be deduced from the name, so each row has to spell it out as the template
// argument.
template <class Page>
ObjectMapEntry SymbolPageRow(const char* name) {
  return ClassRow<Page>(name, {&kComponentPagesCategory, &kSymbolPropertyPagesCategory});
}

// Differs from SymbolPageRow only in the second category. Using the wrong helper still compiles,
// but it files the page under the other kind.
template <class Page>
ObjectMapEntry TextBackgroundPageRow(const char* name) {
  return ClassRow<Page>(name, {&kComponentPagesCategory, &kTextBackgroundPropertyPagesCategory});
}

}  // namespace

// A new page class needs a row here to be part of the table. The name is plain text beside the
// template argument and the compiler does not compare them, so a renamed class needs both changed.
// The callout pages and the marker text background use the background helper, while the mask and
// chart pages are filed as symbol pages.
std::vector<ObjectMapEntry> PageClassRows() {
  return {
      SymbolPageRow<SimpleLinePropertyPage>("SimpleLinePropertyPage"),
      SymbolPageRow<SimpleFillPropertyPage>("SimpleFillPropertyPage"),
      SymbolPageRow<LineFillPropertyPage>("LineFillPropertyPage"),
      SymbolPageRow<MarkerFillPropertyPage>("MarkerFillPropertyPage"),
      SymbolPageRow<FillPropertiesPropertyPage>("FillPropertiesPropertyPage"),
      SymbolPageRow<GradientFillPropertyPage>("GradientFillPropertyPage"),
      SymbolPageRow<PictureFillPropertyPage>("PictureFillPropertyPage"),
      SymbolPageRow<SimpleMarkerPropertyPage>("SimpleMarkerPropertyPage"),
      SymbolPageRow<CharacterMarkerPropertyPage>("CharacterMarkerPropertyPage"),
      SymbolPageRow<SimpleTextPropertyPage>("SimpleTextPropertyPage"),
      SymbolPageRow<PictureMarkerPropertyPage>("PictureMarkerPropertyPage"),
      SymbolPageRow<ArrowMarkerPropertyPage>("ArrowMarkerPropertyPage"),
      SymbolPageRow<FormattedTextPropertyPage>("FormattedTextPropertyPage"),
      SymbolPageRow<AdvancedTextPropertyPage>("AdvancedTextPropertyPage"),
      SymbolPageRow<CartographicLinePropertyPage>("CartographicLinePropertyPage"),
      SymbolPageRow<HashLinePropertyPage>("HashLinePropertyPage"),
      SymbolPageRow<MarkerLinePropertyPage>("MarkerLinePropertyPage"),
      SymbolPageRow<PictureLinePropertyPage>("PictureLinePropertyPage"),
      SymbolPageRow<TemplatePropertyPage>("TemplatePropertyPage"),
      SymbolPageRow<LinePropertiesPropertyPage>("LinePropertiesPropertyPage"),
      SymbolPageRow<SimpleLineDecorationElementPropertyPage>(
          "SimpleLineDecorationElementPropertyPage"),
      TextBackgroundPageRow<BalloonCalloutPropertyPage>("BalloonCalloutPropertyPage"),
      TextBackgroundPageRow<LineCalloutPropertyPage>("LineCalloutPropertyPage"),
      TextBackgroundPageRow<SimpleLineCalloutPropertyPage>("SimpleLineCalloutPropertyPage"),
      TextBackgroundPageRow<MarkerTextBackgroundPropertyPage>("MarkerTextBackgroundPropertyPage"),
      SymbolPageRow<MaskPropertyPage>("MaskPropertyPage"),
      SymbolPageRow<PieChartSymbolPropertyPage>("PieChartSymbolPropertyPage"),
      SymbolPageRow<BarChartSymbolPropertyPage>("BarChartSymbolPropertyPage"),
      SymbolPageRow<StackedChartSymbolPropertyPage>("StackedChartSymbolPropertyPage"),
  };
}

}  // namespace symbology
