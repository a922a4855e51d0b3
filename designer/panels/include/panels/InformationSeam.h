// InformationExtSeam: the list buttons of a panel whose own list members are not built yet; each
// call is noted by the member's name.
#pragma once

#include <string>
#include <vector>

#include "grid/IInformationExt.h"

namespace designer {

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
