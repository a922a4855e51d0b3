// The rows of the element type panel's four row tabs, as data: Display lays them out and fills
// them from it, Save finds the parameter and conversion of a committed row in it. Also the
// reads of the element type that the panel's sources share.
// Private to designer/panels.
#pragma once

#include <span>
#include <string>

#include "PanelCalls.h"
#include "com/ComError.h"
#include "com/ComPtr.h"
#include "com/Variant.h"
#include "grid/GraphicParameterCode.h"
#include "grid/VXConst.h"
#include "schematic/TypeInterfaces.h"

namespace designer {

namespace ElementTypePanel {

// What decides the rows and tabs an element type gets.
struct Kinds {
  bool group = false;
  // Node, Drawing and Node On Link.
  bool nodeLike = false;
  // Link and Sub Link.
  bool linkLike = false;
  bool drawing = false;
};

using Label = std::string (VXConst::*)() const;

enum class When {
  Always,
  Group,
  GroupNodeLike,
  GroupLinkLike,
  // Within a tab that only groups have.
  NodeLike,
};

// How a row's value is shown and stored.
enum class Form {
  Section,
  // Shown and saved by the panel row by row (names, flags, data source, pattern model).
  Own,
  // The stored value's text; typed into the plain text box (colours too).
  Text,
  // The same, typed into the Unicode text box.
  UnicodeText,
  // The value label; chosen from the drop-down list.
  Enumeration,
  // The font name of the stored number; chosen from the list of font names.
  Font,
  // As an enumeration, but "No Symmetry" removes the parameter.
  Symmetry,
};

struct Row {
  Label label;
  When when;
  Form form;
  GraphicParameterCode code{};
};

// The rows of a tab in the order shown, section rows included.
std::span<const Row> GeneralRows();
std::span<const Row> EffectsRows();
std::span<const Row> FrameRows();
std::span<const Row> OthersRows();

// Whether a row (or a tab's rows) applies to an element type of those kinds.
bool Applies(When when, const Kinds& kinds);

// Effects and Others are a group's; Frame a group's that is not link-like.
bool HasEffectsTab(const Kinds& kinds);
bool HasFrameTab(const Kinds& kinds);

// The object a getter of the model hands out, possibly null.
template <class Object, class Get>
com::ComPtr<Object> Fetched(Get&& get) {
  com::ComPtr<Object> object;
  com::ThrowIfFailed(get(object.ReleaseAndGetAddressOf()));
  return object;
}

Kinds KindsOf(IVxElementType& type);
// Whether the element type carries its own value of `code`, and that value.
bool OwnEffect(IVxElementType& type, GraphicParameterCode code, com::Variant& value);
// The element type's group, null when it has none.
com::ComPtr<IVxElementType> GroupOf(IVxElementType& type);

}  // namespace ElementTypePanel

}  // namespace designer
