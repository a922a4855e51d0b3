// InformationSeam: a property panel of the project editor that is not built yet. It keeps the
// host and the objects its Init is given, so the editor can hand it what it shows, and shows
// nothing itself: its grid members do nothing (Save only counts) and it edits no row.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "com/ComPtr.h"
#include "grid/IInformation.h"

namespace designer {

class IContainer;

template <class... Objects>
class InformationSeam : public IInformation {
 public:
  // The host as IContainer, then the objects the panel shows.
  void Init(IContainer& host, com::ComPtr<Objects>... objects) {
    host_ = &host;
    objects_ = std::make_tuple(std::move(objects)...);
    ++initCount_;
  }

  // What the last Init was given; null before the first.
  IContainer* Host() const { return host_; }
  template <size_t N>
  const auto& Object() const {
    return std::get<N>(objects_);
  }
  int32_t InitCount() const { return initCount_; }
  int32_t SaveCount() const { return saveCount_; }

  void Save() override { ++saveCount_; }
  void Display() override {}
  ui::Control* SetEdtControl(int32_t) override { return nullptr; }
  ui::Control* GetEdtControl(int32_t) override { return nullptr; }
  void ClickOnExtBtn(int32_t) override {}
  void InitTab(const std::string& = {}) override {}

 private:
  IContainer* host_ = nullptr;
  std::tuple<com::ComPtr<Objects>...> objects_;
  int32_t initCount_ = 0;
  int32_t saveCount_ = 0;
};

}  // namespace designer
