// The data sets a field book reader fills, made once and emptied after each input: making a
// set builds its schema field by field through several classes, more code than reading a small
// book, which libFuzzer would weigh in every input (FieldBookImport.h).
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/DataObjectSet.h"

namespace fuzz {

struct KeptDataSets {
  KeptDataSets() {
    if (FAILED(com::CreateObject(surveycore::kClsidDataExchangeContainer, &container)))
      std::abort();
  }
  // Empties the sets (children first: the order the reader's kinds give) and leaves the
  // container holding them alone, without the sets of feature codes the input made.
  template <class Kinds>
  void Empty(const Kinds& childrenFirst) {
    for (int32_t kind : childrenFirst)
      if (sets[kind - 1]) sets[kind - 1]->RemoveAll();
    container->RemoveAll();
    for (const auto& set : sets)
      if (set) container->AddDataSet(set.Get());
  }

  com::ComPtr<IDataExchangeContainer> container;
  std::array<com::ComPtr<IDataObjectSet>, 4> sets;  // by the reader's kind, less one
};

}  // namespace fuzz
