/*
 * Supplies the rule panel's tab and toolbar pictures as named artwork, each either a small inline
 * SVG drawing or an icon of the desktop theme. Both fill functions register all the artwork first,
 * which takes effect only once, and then add pictures to the given image list by name. One command
 * table serves both the registration and the lookup of a button's picture, so a new toolbar
 * command needs a row there. The tab pictures are found by key, the toolbar pictures by position.
 */
#include "RulePanelPictures.h"

#include <string>
#include <utility>
#include <vector>

#include "rendula/RendulaResources.h"
#include "ui/Pictures.h"

namespace representation {
namespace {

// A 16 by 16 drawing of the panel's own.
std::string RuleDrawing(const char* body) {
  // The body goes in as it stands, so it has to be valid SVG elements drawn within 0 to 16 on both
  // axes.
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">)") + body +
         "</svg>";
}

// The layer kinds and the global effects, drawn small: a filled shape, a stroke, a marker, and
// a shape bent by an effect. An added layer carries a green plus.
constexpr const char* kFillLayer =
    R"(<path d="M2 4 L9 2 L14 6 L12 13 L4 13 Z" fill="#7fb0e0" stroke="#1f4f8f"/>)";
constexpr const char* kStrokeLayer =
    R"(<path d="M1.5 12 L5.5 5 L10 10 L14.5 3" fill="none" stroke="#1f4f8f" stroke-width="2.5" stroke-linejoin="round" stroke-linecap="round"/>)";
constexpr const char* kMarkerLayer =
    R"(<circle cx="8" cy="8" r="4.5" fill="#e07f3f" stroke="#8f3f0f"/><circle cx="8" cy="8" r="1.2" fill="#ffffff"/>)";
constexpr const char* kGlobalEffects =
    R"(<path d="M2 13 C2 6 6 3 13 3" fill="none" stroke="#5f5f5f" stroke-width="1.5" stroke-dasharray="2 1.5"/><path d="M2 13 C6 13 10 9 13 3" fill="none" stroke="#1f4f8f" stroke-width="2"/><path d="M11 2 L14.5 2.5 L13.5 6 Z" fill="#1f4f8f"/>)";
// Appended after the layer's shape and therefore painted over it, as a cross centred on (12, 12)
// in the lower right corner.
constexpr const char* kAddedPlus =
    R"(<path d="M12 9 V15 M9 12 H15" stroke="#2f8f2f" stroke-width="2"/>)";
// The list of values, and the list with its values read from fields.
constexpr const char* kDefaultValues =
    R"(<rect x="1.5" y="2.5" width="13" height="11" fill="#ffffff" stroke="#5f5f5f"/><path d="M3 5.5 H7 M3 8 H7 M3 10.5 H7" stroke="#5f5f5f"/><path d="M9 5.5 H13 M9 8 H13 M9 10.5 H13" stroke="#1f4f8f" stroke-width="1.5"/>)";
constexpr const char* kFieldOverrides =
    R"(<rect x="1.5" y="2.5" width="13" height="11" fill="#ffffff" stroke="#5f5f5f"/><path d="M3 5.5 H7 M3 8 H7 M3 10.5 H7" stroke="#5f5f5f"/><ellipse cx="11" cy="5.5" rx="2.5" ry="1.2" fill="#e0c070" stroke="#8f6f0f"/><path d="M8.5 5.5 V11 C8.5 12.6 13.5 12.6 13.5 11 V5.5" fill="#e0c070" stroke="#8f6f0f"/>)";

constexpr const char* kFillLayerPicture = "Rendula.FillLayer";
constexpr const char* kStrokeLayerPicture = "Rendula.StrokeLayer";
constexpr const char* kMarkerLayerPicture = "Rendula.MarkerLayer";
constexpr const char* kGlobalEffectsPicture = "Rendula.GlobalEffects";

// The command buttons' pictures: the icon theme's standard actions, else drawings.
struct CommandPicture {
  win::UINT command;
  const char* picture;
  // Each row fills either this or svg: the move and remove commands use theme icons, the others
  // their own drawing.
  const char* themeIcon;
  // Owns its text because the drawing is put together at run time, while the other members point
  // to literals.
  std::string svg;
};

// Built on the first call and kept until the program ends, so references to the rows stay valid.
const std::vector<CommandPicture>& CommandPictures() {
  static const std::vector<CommandPicture> pictures = {
      {kCommandAddMarkerLayer, "Rendula.AddMarkerLayer", "",
       RuleDrawing((std::string(kMarkerLayer) + kAddedPlus).c_str())},
      {kCommandAddStrokeLayer, "Rendula.AddStrokeLayer", "",
       RuleDrawing((std::string(kStrokeLayer) + kAddedPlus).c_str())},
      {kCommandAddFillLayer, "Rendula.AddFillLayer", "",
       RuleDrawing((std::string(kFillLayer) + kAddedPlus).c_str())},
      {kCommandMoveLayerUp, "Rendula.MoveLayerUp", "go-up", ""},
      {kCommandMoveLayerDown, "Rendula.MoveLayerDown", "go-down", ""},
      {kCommandRemoveLayer, "Rendula.RemoveLayer", "list-remove", ""},
      {kCommandDisplayDefaultValues, "Rendula.DefaultValues", "", RuleDrawing(kDefaultValues)},
      {kCommandDisplayFieldOverrides, "Rendula.FieldOverrides", "", RuleDrawing(kFieldOverrides)},
  };
  return pictures;
}

void RegisterRulePanelArtwork() {
  // The initialiser of a static local runs once, even with several threads, so repeated fills do
  // not register the artwork again.
  static const bool registered = [] {
    for (const auto& [picture, body] :
         {std::pair{kFillLayerPicture, kFillLayer}, std::pair{kStrokeLayerPicture, kStrokeLayer},
          std::pair{kMarkerLayerPicture, kMarkerLayer},
          std::pair{kGlobalEffectsPicture, kGlobalEffects}})
      ui::RegisterPictureArtwork(picture, {{}, RuleDrawing(body)});
    for (const CommandPicture& command : CommandPictures())
      ui::RegisterPictureArtwork(command.picture, {command.themeIcon, command.svg});
    return true;
  }();
  (void)registered;
}

}  // namespace

void FillRuleTabImages(ui::ImageList& images) {
  RegisterRulePanelArtwork();
  // The keys are the panel's tab image numbers: fill 0, stroke 1, marker 2, global effects 6.
  images.Add(0, "0", kFillLayerPicture);
  images.Add(0, "1", kStrokeLayerPicture);
  images.Add(0, "2", kMarkerLayerPicture);
  // The key matters here and not the position: this is the fourth picture added, yet the panel
  // asks for it as 6.
  images.Add(0, "6", kGlobalEffectsPicture);
}

void FillRuleToolbarImages(const ui::Toolbar& toolbar, ui::ImageList& images) {
  RegisterRulePanelArtwork();
  for (const auto& button : toolbar.Buttons()) {
    // Buttons without an image must not take up a place, or the pictures after them would no
    // longer line up with the image indexes.
    if (button->ImageIndex() < 0) continue;
    std::string picture;
    for (const CommandPicture& command : CommandPictures())
      if (command.command == button->CommandId()) picture = command.picture;
    // A command missing from the table still adds an entry, with no picture name, so the entries
    // after it keep their positions.
    images.Add(0, {}, picture);
  }
}

}  // namespace representation
