// FlagModel: a flag model of the project, with its effects.
#pragma once

#include <string>

#include "EffectTable.h"
#include "com/Object.h"
#include "schematic/PropertyInterfaces.h"

namespace schematic {

class VxProject;

// Clients may hold a model after it has left the project, so its methods must cope with a null
// project_.
class FlagModel : public com::ComObject<IVxFlagModel, IEffectOwner> {
 public:
  FlagModel(VxProject* project, std::string name) : project_(project), name_(std::move(name)) {}

  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT GetEffect(LONG code, com::Variant* value) override;
  HRESULT SetEffect(LONG code, const com::Variant& value) override;
  HRESULT RemoveEffect(LONG code) override;
  HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) override;
  HRESULT Delete() override;

  const std::string& NameText() const { return name_; }
  EffectTable& Effects() { return effects_; }
  VxProject* ProjectPtr() const { return project_; }
  // Has to run before the project is destroyed or lets the model go, because project_ is not
  // counted.
  void Detach() { project_ = nullptr; }

 private:
  // Borrowed, so a model does not keep its project alive.
  VxProject* project_;
  std::string name_;
  EffectTable effects_;
};

}  // namespace schematic
