/*
 * Supplies the pictures behind the designer's command and object names. One table maps names to
 * icon theme actions, the other maps names to SVG fragments drawn on a 16 by 16 grid.
 * RegisterPictureArtwork walks both tables once, wraps each fragment into a whole SVG document,
 * and hands everything to the ui registry together with the splash. Fragments are painted in text
 * order, so later shapes cover earlier ones, and several names may share one fragment.
 */
#include "grid/PictureArtwork.h"

#include <string>
#include <utility>

#include "ui/Pictures.h"

namespace designer {
// Named, so that its short names meet no other file's in a unity batch.
namespace picture_artwork {

// The designer's commands that are the icon theme's standard actions.
constexpr std::pair<const char*, const char*> kThemeIcons[] = {
    {"ProjectOpen", "document-open"},
    {"CommandOpenProject", "document-open"},
    {"DiagramOpen", "document-open"},
    {"CommandOpenDiagramForm", "document-open"},
    {"ProjectSave", "document-save"},
    {"CommandSaveProject", "document-save"},
    {"DiagramSave", "document-save"},
    {"CommandSaveDiagram", "document-save"},
    {"ProjectClose", "document-close"},
    {"CommandCloseProject", "document-close"},
    {"ProjectEdit", "document-properties"},
    {"EditProperties", "document-properties"},
    {"DiagramRefresh", "view-refresh"},
    {"CommandRefreshDiagram", "view-refresh"},
    {"DiagramNewView", "window-new"},
    {"CommandNewView", "window-new"},
    {"Delete", "edit-delete"},
    {"RemoveSelectedElements", "edit-delete"},
    {"CommandRemoveElement", "edit-delete"},
    {"Undo", "edit-undo"},
    {"Redo", "edit-redo"},
    {"ZoomIn", "zoom-in"},
    {"CommandSetZoomInMode", "zoom-in"},
    {"ZoomOut", "zoom-out"},
    {"CommandSetZoomOutMode", "zoom-out"},
    {"ZoomToFullExtent", "zoom-fit-best"},
    {"CommandFitAll", "zoom-fit-best"},
    {"ZoomToSelection", "zoom-fit-selection"},
    {"CommandFit", "zoom-fit-selection"},
    {"Pan", "transform-move"},
    {"CommandSetPanMode", "transform-move"},
    {"SelectElements", "tool-pointer"},
    {"CommandSetSelectMode", "tool-pointer"},
    {"SelectAll", "edit-select-all"},
    {"SelectAll_Objects", "edit-select-all"},
    {"ClearAll", "edit-clear"},
    {"ClearAll_Objects", "edit-clear"},
    {"QueryEditor", "view-filter"},
    {"Wizard", "tools-wizard"},
    {"CreateAttribute", "list-add"},
    {"LabelSizeIncrease", "format-font-size-more"},
    {"CommandIncreaseTextSize", "format-font-size-more"},
    {"LabelSizeDecrease", "format-font-size-less"},
    {"CommandDecreaseTextSize", "format-font-size-less"},
    {"Legend", "view-list-details"},
    {"CommandLegend", "view-list-details"},
    {"LayoutApply", "system-run"},
    {"Apply", "system-run"},
    {"WindowsCascade", "window-duplicate"},
    {"WindowsTileHorizontal", "object-rows"},
    {"WindowsTileVertical", "object-columns"},
    {"SelectEdit", "edit-select"},
    {"CommandSetMoveGraphicOrLabelMode", "edit-select"},
    {"VertexMove", "edit-node"},
    {"CommandSetMoveLinkPointMode", "edit-node"},
    {"HelpWebPage", "help-contents"},
    {"PreviousPage", "go-previous"},
    {"NextPage", "go-next"},
    {"CopyIdentifier", "list-add"},
    {"RemoveIdentifier", "list-remove"},
    {"MoveUp", "go-up"},
    {"MoveDown", "go-down"},
    {"Browse", "document-open"},
    {"SelectSymbol", "view-list-icons"},
    {"EditSymbol", "draw-brush"},
};

// A 16 by 16 drawing of the designer's own.
std::string Drawing(const char* body) {
  // The body must be a fragment without its own svg element, with coordinates from 0 to 16;
  // anything beyond is cut off by the view box. The fragments are raw strings that end at the
  // first closing parenthesis followed by a quote, so one that needs that pair inside, as a
  // gradient reference does, must use a custom delimiter like the splash.
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">)") + body +
         "</svg>";
}

// The tab runs along y 3 from x 1 to 6, then steps down to the body, which reaches x 15 and y 14.
constexpr const char* kFolderClosed =
    R"(<path d="M1 3h5l1 2h8v9H1z" fill="#e8c15a" stroke="#9a7a22"/>)";
// The back panel comes first and the lighter front flap second. Both share the slanted edge from
// (4, 7) to (1, 14), so moving one means moving the other.
constexpr const char* kFolderOpen =
    R"(<path d="M1 3h5l1 2h7v2H4L1 14z" fill="#e8c15a" stroke="#9a7a22"/>)"
    R"(<path d="M4 7h11l-3 7H1z" fill="#f5d77f" stroke="#9a7a22"/>)";
// The link joins the circle centres (4, 5) and (12, 11) and is painted last, so it shows across
// both nodes. The second circle is split over two literals; the space at the end of the first
// keeps its attributes apart, without which the SVG would not parse.
constexpr const char* kDiagram =
    R"(<rect x="1" y="2" width="14" height="12" fill="#fff" stroke="#456"/>)"
    R"(<circle cx="4" cy="5" r="1.5" fill="#2a7ab9"/><circle cx="12" cy="11" r="1.5" )"
    R"(fill="#2a7ab9"/><path d="M4 5L12 11" stroke="#c33"/>)";
constexpr const char* kNode = R"(<circle cx="8" cy="8" r="5" fill="#2a7ab9" stroke="#134"/>)";
// The centres lie about 7.2 apart, so two radii of 3.5 just miss each other and only the outlines
// overlap. With the stroke the pair spans x 1 to 15.
constexpr const char* kNodeGroup =
    R"(<circle cx="5" cy="6" r="3.5" fill="#2a7ab9" stroke="#134"/>)"
    R"(<circle cx="11" cy="10" r="3.5" fill="#2a7ab9" stroke="#134"/>)";
// The link is drawn before the node so that the circle covers the middle of the line.
constexpr const char* kNodeOnLink =
    R"(<path d="M1 8h14" stroke="#c33" stroke-width="2"/>)"
    R"(<circle cx="8" cy="8" r="3.5" fill="#2a7ab9" stroke="#134"/>)";
constexpr const char* kLink = R"(<path d="M2 13L14 3" stroke="#c33" stroke-width="2.5"/>)";
// The same line as kLink, told apart only by its dashes: 3 drawn, 2 left out.
constexpr const char* kSubLink =
    R"(<path d="M2 13L14 3" stroke="#c33" stroke-width="2.5" stroke-dasharray="3 2"/>)";
// Two parallel strokes in one path, each going 9 right and 8 up, the second shifted by (5, 4).
constexpr const char* kLinkGroup = R"(<path d="M1 10L10 2M6 14L15 6" stroke="#c33" )"
                                   R"(stroke-width="2.5"/>)";
// A pencil with its tip at (2, 14). The pairs after the lowercase l are relative steps: (4, 9),
// (12, 1), (15, 4), then (7, 12) and back to the tip.
constexpr const char* kDrawing =
    R"(<path d="M2 14l2-5 8-8 3 3-8 8z" fill="#f0b040" stroke="#865"/>)";
// The ellipse spans x 2 to 14, the same as the cylinder's walls, and is painted last to form the
// lid over the open top.
constexpr const char* kDataSource =
    R"(<path d="M2 3v10c0 1.5 12 1.5 12 0V3" fill="#9bc" stroke="#345"/>)"
    R"(<ellipse cx="8" cy="3" rx="6" ry="1.8" fill="#cde" stroke="#345"/>)";
// A letter A whose bar at y 9 runs from x 6 to 10, where the legs are. The path needs fill none,
// as SVG otherwise fills an open path with black.
constexpr const char* kAttribute =
    R"(<rect x="2" y="2" width="12" height="12" rx="2" fill="#6a5" stroke="#353"/>)"
    R"(<path d="M5 11l3-7 3 7M6 9h4" stroke="#fff" fill="none"/>)";
// A letter P: the arc drops 4 units with a radius of 2, which makes it an exact half circle
// bulging right to x 11.
constexpr const char* kProperty =
    R"(<rect x="2" y="2" width="12" height="12" rx="2" fill="#a6c" stroke="#537"/>)"
    R"(<path d="M6 12V4h3a2 2 0 0 1 0 4H6" stroke="#fff" fill="none"/>)";
// A gear made from a dashed ring. The circumference at radius 5 is about 31.4 and one dash with
// its gap takes 3.9, which gives about eight teeth; changing the radius or the dashes spoils that
// fit.
constexpr const char* kBehavior =
    R"(<circle cx="8" cy="8" r="5" fill="none" stroke="#666" stroke-width="3" )"
    R"(stroke-dasharray="2.5 1.4"/><circle cx="8" cy="8" r="2" fill="#666"/>)";
// The flag's right edge steps in from (13, 2) to (10, 5) and out again to (13, 8), which cuts the
// notch.
constexpr const char* kFlagModel =
    R"(<path d="M3 15V1" stroke="#444"/><path d="M3 2h10l-3 3 3 3H3z" fill="#d33"/>)";
constexpr const char* kPatternModel =
    R"(<rect x="1" y="1" width="14" height="14" fill="#fff" stroke="#456"/>)"
    R"(<path d="M1 5.5h14M1 10.5h14M5.5 1v14M10.5 1v14" stroke="#89a"/>)";
constexpr const char* kUserData = R"(<circle cx="8" cy="5" r="3" fill="#c96" stroke="#643"/>)"
                                  R"(<path d="M2 15c0-4 12-4 12 0z" fill="#c96" stroke="#643"/>)";
constexpr const char* kProject =
    R"(<rect x="2" y="1" width="12" height="14" fill="#fff" stroke="#456"/>)"
    R"(<path d="M4 5h8M4 8h8M4 11h5" stroke="#2a7ab9"/>)";
// Lines at y 6 and 10 divide the height of 12 into three equal rows; the one at x 6 sets off the
// first column.
constexpr const char* kTable =
    R"(<rect x="1" y="2" width="14" height="12" fill="#fff" stroke="#456"/>)"
    R"(<path d="M1 6h14M1 10h14M6 2v12" stroke="#456"/>)";

// Imports: an arrow down into the layers or the table imported from.
constexpr const char* kImportLayers =
    R"(<path d="M8 0v5M5.5 2.5L8 5l2.5-2.5" stroke="#2a7ab9" stroke-width="1.6" fill="none"/>)"
    R"(<path d="M1 9l7-3 7 3-7 3z" fill="#9c6" stroke="#363"/>)"
    R"(<path d="M1 12l7 3 7-3" fill="none" stroke="#363"/>)";
// The arrow is the same as in kImportLayers and ends at y 5, so the table is squeezed into y 7 to
// 15 to leave it room.
constexpr const char* kImportTables =
    R"(<path d="M8 0v5M5.5 2.5L8 5l2.5-2.5" stroke="#2a7ab9" stroke-width="1.6" fill="none"/>)"
    R"(<rect x="1" y="7" width="14" height="8" fill="#fff" stroke="#456"/>)"
    R"(<path d="M1 10.5h14M6 7v8" stroke="#456"/>)";
// The shaft starts at x 8, the right edge of the ring of radius 3 around x 5, and carries its two
// teeth at x 12 and 14.5.
constexpr const char* kKey = R"(<circle cx="5" cy="8" r="3" fill="none" stroke="#865" )"
                             R"(stroke-width="2"/><path d="M8 8h7M12 8v3M14.5 8v2" )"
                             R"(stroke="#865" stroke-width="1.6"/>)";

// The button of a row's own dialog: an ellipsis.
constexpr const char* kEllipsis = R"(<circle cx="3" cy="11" r="1.4" fill="#222"/>)"
                                  R"(<circle cx="8" cy="11" r="1.4" fill="#222"/>)"
                                  R"(<circle cx="13" cy="11" r="1.4" fill="#222"/>)";
// An editor header's line from the parent's picture down and across to the object's.
constexpr const char* kTreeLine =
    R"(<path d="M6.5 0V8.5H16" fill="none" stroke="#808080" stroke-dasharray="1 1"/>)";
// The program's icon: a schematic of nodes and links on a sheet.
constexpr const char* kProgram =
    R"(<rect x="0.5" y="0.5" width="15" height="15" rx="2" fill="#e9f1f8" stroke="#2a5a86"/>)"
    R"(<path d="M4 4L12 4M4 4L4 12M4 12L12 12M12 4L12 12" stroke="#c33" stroke-width="1.2"/>)"
    R"(<circle cx="4" cy="4" r="2" fill="#2a7ab9"/><circle cx="12" cy="4" r="2" fill="#2a7ab9"/>)"
    R"(<circle cx="4" cy="12" r="2" fill="#2a7ab9"/><rect x="10" y="10" width="4" height="4" )"
    R"(fill="#3a3"/>)";

// The splash at its 480 by 288 pixels: the program's name over a schematic.
constexpr const char* kSplash = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 480 288">
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#2a5a86"/><stop offset="1" stop-color="#10263c"/></linearGradient></defs>
<rect width="480" height="288" fill="url(#sky)"/>
<g stroke="#e0a040" stroke-width="3" fill="none"><path d="M60 200H200V120H330V200H420"/>
<path d="M200 200V250H330"/></g>
<g fill="#8cc4ee"><circle cx="60" cy="200" r="9"/><circle cx="200" cy="120" r="9"/>
<circle cx="330" cy="120" r="9"/><circle cx="420" cy="200" r="9"/>
<circle cx="200" cy="250" r="9"/><circle cx="330" cy="250" r="9"/></g>
<text x="40" y="80" font-family="sans-serif" font-size="44" font-weight="bold" fill="#fff">Plexdesk</text>
<text x="42" y="106" font-family="sans-serif" font-size="16" fill="#cfe3f5">Schematic dataset designer</text>
</svg>)svg";

// The three traffic lights share one circle and differ only in fill and outline colour.
constexpr const char* kTrafficGo = R"(<circle cx="8" cy="8" r="6" fill="#3a3" stroke="#161"/>)";
constexpr const char* kTrafficCaution =
    R"(<circle cx="8" cy="8" r="6" fill="#eb3" stroke="#863"/>)";
constexpr const char* kTrafficStop = R"(<circle cx="8" cy="8" r="6" fill="#d33" stroke="#811"/>)";
// The hook ends at (8, 10), straight above the dot at (8, 12.3). Its path data continues across
// two literals, which the compiler joins before the SVG is read.
constexpr const char* kQuestion =
    R"(<circle cx="8" cy="8" r="7" fill="#2a7ab9"/><path d="M5.5 6a2.5 2.5 0 1 1 3.5 2.3)"
    R"(c-.7.3-1 .8-1 1.7" stroke="#fff" stroke-width="1.6" fill="none"/>)"
    R"(<circle cx="8" cy="12.3" r="1" fill="#fff"/>)";

constexpr const char* kSymbolSmaller =
    R"(<circle cx="6" cy="10" r="3" fill="#2a7ab9" stroke="#134"/>)"
    R"(<path d="M10 4h5" stroke="#333" stroke-width="1.6"/>)";
// The plus is the minus of kSymbolSmaller with an upright added through its middle at x 12.5, and
// the circle grows from radius 3 to 5.
constexpr const char* kSymbolLarger =
    R"(<circle cx="6" cy="10" r="5" fill="#2a7ab9" stroke="#134"/>)"
    R"(<path d="M10 4h5M12.5 1.5v5" stroke="#333" stroke-width="1.6"/>)";

// Fragments are shared where kinds need no picture of their own; all attribute kinds use
// kAttribute, for example. No name here also stands in kThemeIcons, so the order in which the
// tables are registered does not matter. Keep it so when adding a name, or the outcome will depend
// on how the registry treats duplicates.
constexpr std::pair<const char*, const char*> kDrawings[] = {
    {"SymbolSizeDecrease", kSymbolSmaller},
    {"CommandDecreaseSymbolSize", kSymbolSmaller},
    {"SymbolSizeIncrease", kSymbolLarger},
    {"CommandIncreaseSymbolSize", kSymbolLarger},
    {"TrafficGo", kTrafficGo},
    {"TrafficCaution", kTrafficCaution},
    {"TrafficStop", kTrafficStop},
    {"Question", kQuestion},
    {"InfoDataSource", kDataSource},
    {"FolderClosed", kFolderClosed},
    {"FolderOpen", kFolderOpen},
    {"NothingExpanded", kFolderOpen},
    {"Nothing", kFolderClosed},
    {"DiagramType", kDiagram},
    {"Node", kNode},
    {"NodeGroup", kNodeGroup},
    {"NodeOnLink", kNodeOnLink},
    {"NodeOnLinkGroup", kNodeOnLink},
    {"Link", kLink},
    {"SubLink", kSubLink},
    {"LinkGroup", kLinkGroup},
    {"SubLinkGroup", kLinkGroup},
    {"Drawing", kDrawing},
    {"SubDrawing", kDrawing},
    {"DrawingGroup", kDrawing},
    {"SubDrawingGroup", kDrawing},
    {"AttributeConstant", kAttribute},
    {"AttributeField", kAttribute},
    {"AttributeFormatted", kAttribute},
    {"AttributeFunction", kAttribute},
    {"AttributeGeometry", kAttribute},
    {"AttributeQuery", kAttribute},
    {"AttributeInitialListPoints", kAttribute},
    {"AttributePropertySet", kAttribute},
    {"PropertyTextual", kProperty},
    {"PropertyDiscrete", kProperty},
    {"PropertyBounded", kProperty},
    {"PropertyDirect", kProperty},
    {"DataSource", kDataSource},
    {"UserAttributeSet", kAttribute},
    {"UserProcedureSet", kBehavior},
    {"FlagModel", kFlagModel},
    {"PatternModel", kPatternModel},
    {"PatternModelText", kPatternModel},
    {"Behavior", kBehavior},
    {"UserData", kUserData},
    {"Project", kProject},
    {"Table", kTable},
    {"CreateElementType", kNode},
    {"ImportFeatureLayers", kImportLayers},
    {"ImportFeatureClasses", kImportTables},
    {"IDEditor", kKey},
    {"EditValue", kEllipsis},
    {"TreeLine", kTreeLine},
    {"AppIcon", kProgram},
};

}  // namespace picture_artwork

void RegisterPictureArtwork() {
  using namespace picture_artwork;
  // A function-local static runs its initializer once, even with several threads calling, so
  // repeated calls cost nothing. Should a registration throw, the static stays uninitialized and
  // the next call starts again from the first entry. The returned true only gives the static a
  // value.
  static const bool registered = [] {
    // The first field of the artwork takes a theme icon name and the second an SVG document; each
    // entry here fills one and leaves the other empty.
    for (const auto& [name, icon] : kThemeIcons) ui::RegisterPictureArtwork(name, {icon, {}});
    for (const auto& [name, body] : kDrawings)
      ui::RegisterPictureArtwork(name, {{}, Drawing(body)});
    // Passed without Drawing, because the splash brings its own svg element and a 480 by 288 view
    // box.
    ui::RegisterPictureArtwork("Splash", {{}, kSplash});
    return true;
  }();
  (void)registered;
}

}  // namespace designer
