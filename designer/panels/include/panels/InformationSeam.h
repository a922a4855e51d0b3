// InformationSeam: a property panel of the project editor that is not built yet. It keeps the
// host and the objects its Init is given, so the editor can hand it what it shows, and shows
// nothing itself: its grid members do nothing (Save only counts) and it edits no row.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "grid/IInformation.h"
#include "grid/IInformationExt.h"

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

// The list buttons of a seam whose panel has them: each call is noted by the member's name.
class InformationExtSeam : public IInformationExt {
 public:
  const std::vector<std::string>& ListCalls() const { return listCalls_; }

  void ClickOnAdd() override { listCalls_.emplace_back("ClickOnAdd"); }
  void ClickOnEdit() override { listCalls_.emplace_back("ClickOnEdit"); }
  void ClickOnDelete() override { listCalls_.emplace_back("ClickOnDelete"); }
  void ClickOnFlag() override { listCalls_.emplace_back("ClickOnFlag"); }
  void ClickOnUp() override { listCalls_.emplace_back("ClickOnUp"); }
  void ClickOnDown() override { listCalls_.emplace_back("ClickOnDown"); }
  void ItemClickOnListView(ui::ListItem&) override {
    listCalls_.emplace_back("ItemClickOnListView");
  }

 private:
  std::vector<std::string> listCalls_;
};

}  // namespace designer
