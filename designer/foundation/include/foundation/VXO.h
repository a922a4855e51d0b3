// VXO: the application object, one instance in Start::g_oVXO. It owns the outside schematic
// project: creating the application object creates the project and makes it
// Start::g_oProject. Here it holds the project and the modified flag; it does not yet listen
// to the project's events.
#pragma once

#include "com/Guid.h"
#include "schematic/ProjectInterfaces.h"

namespace designer {

class VXO {
 public:
  // The outside project class.
  static constexpr GUID kVxProjectClsid =
      com::GuidLiteral("{9B334D6F-D75F-11D4-8262-00500487CC1A}");

  // Throws the creation failure when the project cannot be created.
  VXO();
  ~VXO();
  VXO(const VXO&) = delete;
  VXO& operator=(const VXO&) = delete;

  const com::ComPtr<IVxProject>& VxProject() const { return project_; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

 private:
  com::ComPtr<IVxProject> project_;
  bool modified_ = false;
};

}  // namespace designer
