// The style gallery's classes: a name, the kind interface of its items and a preview ratio.
#pragma once

#include <string>
#include <vector>

#include "com/Guid.h"
#include "display/GalleryInterfaces.h"

namespace display {

struct GalleryClassInfo {
  const char* name;
  IID itemInterface;
  double previewRatio;
};

const std::vector<GalleryClassInfo>& GalleryClasses();
// The first class whose kind the object answers; null when none.
const GalleryClassInfo* GalleryClassOf(IUnknown* object);
HRESULT MakeGalleryClass(const GalleryClassInfo& info, StyleGalleryClass** galleryClass);

}  // namespace display
