// InfoDataSource: the property panel of a data source of the project.
// A seam until the panel is built: it keeps the host and objects of its Init, and notes each
// opening of the data source editor.
#pragma once

#include <string>
#include <vector>

#include "panels/InformationSeam.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class InfoDataSource final : public InformationSeam<IVxDataSource> {
 public:
  std::string InfoName() override { return "InfoDataSource"; }

  // Opens the data source editor on the data source named, or on a new one for ""; with
  // `selectInTree` the tree shows the saved data source.
  void Edit(const std::string& name, bool selectInTree) {
    edits_.push_back(name + (selectInTree ? ", True" : ", False"));
  }
  // "<name>, True" or "<name>, False" per Edit, in order.
  const std::vector<std::string>& Edits() const { return edits_; }

 private:
  std::vector<std::string> edits_;
};

}  // namespace designer
