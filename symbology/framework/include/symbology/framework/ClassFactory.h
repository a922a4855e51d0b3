// ClassFactory: the class object of one object map row. It creates the row's class by the
// row's create function; its server locks count with the module's live objects.
#pragma once

#include "com/ClassRegistry.h"
#include "com/Object.h"

namespace symbology {

class ClassFactory final : public com::ComObject<IClassFactory> {
 public:
  explicit ClassFactory(com::CreateFunction create) : create_(create) {}

  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** ppv) override;
  // True counts one more live object, false one less.
  HRESULT LockServer(bool lock) override;

 private:
  com::CreateFunction create_;
};

}  // namespace symbology
