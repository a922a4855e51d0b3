// The margins of a balloon or line callout, between its frame and its text, in points.
#pragma once

#include "com/ComPtr.h"
#include "display/TextInterfaces.h"

namespace symbology {

struct CalloutMargins {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;

  // Through TextMargins of the callout; a callout without it leaves them as they are.
  void ReadFrom(IUnknown* callout) {
    com::ComPtr<TextMargins> margins;
    if (FAILED(com::QueryTo(callout, &margins)) || !margins) return;
    margins->LeftMargin(&left);
    margins->RightMargin(&right);
    margins->TopMargin(&top);
    margins->BottomMargin(&bottom);
  }
  void WriteTo(IUnknown* callout) const {
    com::ComPtr<TextMargins> margins;
    if (FAILED(com::QueryTo(callout, &margins)) || !margins) return;
    margins->SetLeftMargin(left);
    margins->SetRightMargin(right);
    margins->SetTopMargin(top);
    margins->SetBottomMargin(bottom);
  }
};

}  // namespace symbology
