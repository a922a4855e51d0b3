// ItemData: one row of the attribute list, made by the list box and freed with the row.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "display/RepresentationRuleInterfaces.h"
#include "rendula/Export.h"
#include "win/Rect.h"

namespace representation {

struct RENDULA_EXPORT ItemData {
  enum Kind : LONG {
    kValueRow = 0,
    kHeaderRow = 1,
    kSeparatorRow = 2,
    kHiddenRow = 3,  // never drawn
    kInsertionRow = 4,
  };

  // Images of the attribute icons (bitmap 7000).
  enum Icon : LONG {
    kNoIcon = -1,
    kMenuIcon = 0,
    kAddIcon = 1,
    kOverriddenIcon = 2,
    kWarningIcon = 3,
    kFieldIcon = 4,
    kOtherSourceIcon = 5,
    kHoverIcon = 6,
  };

  LONG kind = kValueRow;
  // Nesting depth, drawn as nested frame lines.
  LONG level = 0;
  // Pixels.
  LONG height = 16;
  std::string label;
  LONG leftIcon = kNoIcon;
  // The right-end icon, also the override state: -1 none, 2 overridden, 4 mapped to a field, 5
  // overridden from another source.
  LONG rightIcon = kNoIcon;
  // Where the value was last drawn, in client coordinates.
  win::RECT valueZone{};
  // Value rows: the attribute; header rows: the effect's index in its list (-1 none); insertion
  // rows: the insertion index.
  LONG attributeId = -1;
  com::ComPtr<IGraphicAttributes> owner;
  // The geometry type entering this place of the rule.
  LONG inputGeometryType = 0;
};

}  // namespace representation
