// DataSourceProxy: one data source of the open dataset, with its current name and the name the
// dataset stores it under, so that renames made in the designer reach the dataset on saving.
#pragma once

#include <string>

#include "com/Object.h"

namespace designer {

namespace Start {
struct ProgramState;
}  // namespace Start

struct IDataSourceProxy : IUnknown {
  COM_INTERFACE_ID("{838EB3DA-1438-4535-B03F-07206F296321}");
};

class DataSourceProxy : public com::ComObject<IDataSourceProxy> {
 public:
  using Marker = IDataSourceProxy;

  // `program`: the program state whose dataset manager lists the entry.
  explicit DataSourceProxy(Start::ProgramState& program) : program_(program) {}

  const std::string& Name() const { return name_; }
  // Lists the entry in the dataset manager's list under the new name, in place of the current
  // one, so it moves to the end of the list. A name that another entry holds, in any letter
  // case, is refused with 11585 and the entry stays as it was: listed under a taken name it
  // would drop out of the list, and its rename would never reach the dataset.
  void SetName(const std::string& name);

  const std::string& InitialName() const { return initialName_; }
  void SetInitialName(const std::string& name) { initialName_ = name; }

 private:
  Start::ProgramState& program_;
  std::string name_;
  std::string initialName_;
};

}  // namespace designer
