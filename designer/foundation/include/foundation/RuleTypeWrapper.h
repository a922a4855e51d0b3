// RuleTypeWrapper: one rule type that a diagram type's builder accepts, as the rule type list
// of the diagram type panel offers it.
#pragma once

#include "com/Object.h"
#include "schematic/BuilderInterfaces.h"

namespace designer {

struct IRuleTypeWrapper : IUnknown {
  COM_INTERFACE_ID("{4E5350B4-98F9-4CA6-8C7F-7622E9ED5275}");
};

class RuleTypeWrapper : public com::ComObject<IRuleTypeWrapper> {
 public:
  using Marker = IRuleTypeWrapper;

  // The rule type once it answers for its name; a failure shows the 15008 box and gives none,
  // at every read. None when no object is wrapped.
  com::ComPtr<IVxBuilderRule> Object() const;
  void SetObject(IVxBuilderRule* object) { object_ = object; }

 private:
  com::ComPtr<IVxBuilderRule> object_;
};

}  // namespace designer
