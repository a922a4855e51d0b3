// UserSet: a user attribute set or a user procedure set of the project, a
// named item of its list. A procedure set's library name is text only: it is
// stored and saved, never loaded.
#pragma once

#include <string>

#include "Member.h"
#include "com/Object.h"
#include "schematic/Errors.h"
#include "schematic/ProjectInterfaces.h"

namespace schematic {

class VxProject;

template <class ISet>
class UserSet : public com::ComObject<ISet> {
 public:
  UserSet(VxProject* project, std::string name) : project_(project), name_(std::move(name)) {}

  HRESULT Name(com::Bstr* name) override {
    return Member("IVxUserSet.Name", [&] { PutText(name, name_); });
  }
  HRESULT SetName(const com::Bstr& name) override {
    return Member("IVxUserSet.SetName", [&] {
      CheckName(name);
      if (project_ && NameTaken(name.str()))
        Refuse(kVxNameRefused, "A set named '" + name.str() + "' exists already.");
      name_ = name.str();
    });
  }
  HRESULT Delete() override {
    return Member("IVxUserSet.Delete", [&] {
      if (!project_) Refuse(kVxNotOwned, "The set was deleted already.");
      Remove();
    });
  }

  const std::string& NameText() const { return name_; }
  void Detach() { project_ = nullptr; }

 protected:
  bool NameTaken(const std::string& name) const;
  void Remove();

  VxProject* project_;
  std::string name_;
};

class UserAttributeSet : public UserSet<IVxUserAttributeSet> {
 public:
  using UserSet::UserSet;
};

class UserProcedureSet : public UserSet<IVxUserProcedureSet> {
 public:
  using UserSet::UserSet;
  HRESULT LibraryName(com::Bstr* library) override {
    return Member("IVxUserProcedureSet.LibraryName", [&] { PutText(library, library_); });
  }
  HRESULT SetLibraryName(const com::Bstr& library) override {
    return Member("IVxUserProcedureSet.SetLibraryName", [&] { library_ = library.str(); });
  }

 private:
  std::string library_;
};

}  // namespace schematic
