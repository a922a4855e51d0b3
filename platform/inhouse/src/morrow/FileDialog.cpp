/*
 * Runs the toolkit's file dialog for opening or saving and keeps the chosen path. DoModal builds
 * the request from the stored settings, with the filter text split into pairs; GetFileName and
 * GetFileExt then cut their parts from the path, so they need an IDOK before them.
 */
#include "morrow/FileDialog.h"

#include <vector>

#include "quenta/FileSystemPath.h"
#include "ui/CommonDialog.h"

namespace morrow {
namespace {

// "Bitmaps (*.bmp)|*.bmp|Metafiles (*.emf)|*.emf||" as pairs; a pair missing its pattern is
// dropped.
std::vector<ui::FileFilter> ParseFileFilter(const std::string& filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < filter.size()) {
    // In "A|*.a||" the closing bars yield a third, empty part, which has no partner and so makes
    // no pair below.
    const size_t bar = filter.find('|', start);
    const size_t end = bar == std::string::npos ? filter.size() : bar;
    parts.push_back(filter.substr(start, end - start));
    start = end + 1;
  }
  std::vector<ui::FileFilter> filters;
  for (size_t i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].empty() && !parts[i + 1].empty()) filters.push_back({parts[i], parts[i + 1]});
  return filters;
}

}  // namespace

QwFileDialog::QwFileDialog(std::string, bool open, std::string, std::string fileName,
                           win::DWORD flags, std::string filter, win::HWND parent)
    : open_(open),
      fileName_(std::move(fileName)),
      flags_(flags),
      filter_(std::move(filter)),
      parent_(parent) {}

intptr_t QwFileDialog::DoModal() {
  ui::OpenFileRequest request;
  request.owner = parent_;
  request.title = title_;
  request.filters = ParseFileFilter(filter_);
  request.initialDirectory = initialDirectory_;
  request.fileName = fileName_;
  request.flags = static_cast<int32_t>(flags_);
  request.save = !open_;
  const std::optional<std::string> chosen = ui::GetOpenFileName(request);
  // Cancelling leaves path_ as it was, so the choice of an earlier run remains.
  if (!chosen || chosen->empty()) return win::IDCANCEL;
  path_ = *chosen;
  return win::IDOK;
}

std::string QwFileDialog::GetFileName() const {
  return quenta::FileSystemPath(path_).GetFile();
}

std::string QwFileDialog::GetFileExt() const {
  const std::string name = GetFileName();
  // The last dot counts: "a.tar.gz" gives "gz", without the dot, and "name." gives an empty text.
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace morrow
