// LinearMapping: what a scalar reference means in its last base.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "surveycore/ScalarReferenceInterfaces.h"

namespace surveycore {

// Far deeper than any unit definition; a longer chain is a loop.
inline constexpr int kMaxBaseChain = 64;

struct LinearMapping {
  com::ComPtr<IScalarReference> root;  // the base at the end of the chain
  GUID category = GUID_NULL;           // the root's category
  double scale = 1.0;                  // root units per unit
  double offset = 0.0;                 // root value of 0 units

  // Follows the chain of bases through the interface, so that references of
  // any implementation resolve. E_FAIL for a chain that does not end. `own`, when
  // given, tells whether every reference of the chain is this library's, and has
  // their edits counted from now on.
  static HRESULT Resolve(IScalarReference* reference, LinearMapping* mapping, bool* own = nullptr);

  // Whether both are expressed in one base: the same object, or bases of one category.
  bool SharesRootWith(const LinearMapping& other) const;
  double ToRoot(double value) const { return value * scale + offset; }
  double FromRoot(double value) const { return (value - offset) / scale; }
};

// Counts the edits of this library's references that a kept mapping passes through: a mapping
// resolved at one count still holds while the count is the same.
uint64_t ScalarReferenceEdits();
void NoteScalarReferenceEdit();

// The mappings of the last few references converted from or to, kept while no reference
// of this library is edited; one of another implementation is resolved at every call.
class ResolvedMappings {
 public:
  // Both mappings stay valid until the next call. `kept`, when given, tells whether both are
  // this library's, and so hold while ScalarReferenceEdits() stays the same.
  HRESULT Resolve(IScalarReference* from, IScalarReference* to, const LinearMapping** fromMapping,
                  const LinearMapping** toMapping, bool* kept = nullptr);

 private:
  struct Entry {
    com::ComPtr<IScalarReference> reference;  // held, so that its address names it alone
    LinearMapping mapping;
    uint64_t edits = 0;
  };
  // The mapping of `reference`: its entry, filled when it is not there (never over entry
  // `kept`), or `foreign` for a reference of another implementation. *index is -1 then.
  HRESULT Find(IScalarReference* reference, uint64_t edits, int kept, LinearMapping* foreign,
               int* index, const LinearMapping** mapping);

  static constexpr int kEntries = 8;  // a computation converts a handful of units in turn
  Entry entries_[kEntries];
  int next_ = 0;
  LinearMapping foreign_[2];  // from and to of another implementation
};

}  // namespace surveycore
