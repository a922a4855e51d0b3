// PictureArtwork: what the designer's picture names show on a display: the icon theme's
// standard actions for its commands, and its own small drawings for the project's objects
// (folders, diagram and element types, attributes, behaviours, data sources).
#pragma once

namespace designer {

// Registers the artwork once; later calls do nothing.
void RegisterPictureArtwork();

}  // namespace designer
