/*
 * Keeps two tables keyed by picture name without regard to case: where a picture's pixels lie in a
 * module's resources, and the artwork registered for it. Registering a name again replaces its
 * entry. One mutex guards both tables, and finding nothing is an ordinary empty result.
 */
#include "ui/Pictures.h"

#include <map>
#include <mutex>

#include "win/ResourceImages.h"
#include "win/Text.h"

namespace ui {
namespace {

struct NamedPictureSource {
  std::string module;
  win::UINT id = 0;
  win::UINT type = win::IMAGE_BITMAP;
};

struct PictureTable {
  std::mutex mutex;
  std::map<std::string, NamedPictureSource, win::LessNoCase> sources;
  std::map<std::string, PictureArtwork, win::LessNoCase> artwork;
};

// Built on first use, so static initialisers elsewhere can register pictures whatever order they
// run in.
PictureTable& PictureTableInstance() {
  static PictureTable table;
  return table;
}

}  // namespace

void RegisterPicture(std::string name, const std::string& module, win::UINT id, win::UINT type) {
  PictureTable& table = PictureTableInstance();
  std::lock_guard lock(table.mutex);
  table.sources[std::move(name)] = {module, id, type};
}

std::shared_ptr<const win::BitmapData> PicturePixels(std::string_view name) {
  // The source is copied out inside the block so that the lock is released before the resource is
  // loaded.
  NamedPictureSource source;
  {
    PictureTable& table = PictureTableInstance();
    std::lock_guard lock(table.mutex);
    auto found = table.sources.find(std::string(name));
    if (found == table.sources.end()) return nullptr;
    source = found->second;
  }
  return win::ResourcePixels(win::GetModuleHandle(source.module), source.id, source.type);
}

void RegisterPictureArtwork(std::string name, PictureArtwork artwork) {
  PictureTable& table = PictureTableInstance();
  std::lock_guard lock(table.mutex);
  table.artwork[std::move(name)] = std::move(artwork);
}

std::optional<PictureArtwork> FindPictureArtwork(std::string_view name) {
  PictureTable& table = PictureTableInstance();
  std::lock_guard lock(table.mutex);
  auto found = table.artwork.find(std::string(name));
  if (found == table.artwork.end()) return std::nullopt;
  return found->second;
}

}  // namespace ui
