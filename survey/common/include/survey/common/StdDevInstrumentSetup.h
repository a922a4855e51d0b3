// CStdDevInstrumentSetup: the two a-priori standard deviations of an instrument setup
// (IStdDevInstrumentSetup), empty until put.
//
// A reusable base: Calcora's instrument setup and the data exchange setup hold them, and the
// coordinate conversion and the computation methods hold them as the defaults for setups that
// carry none. A class lists it
// among its interfaces, com::ComObject<CStdDevInstrumentSetup, IOther, ...>, and so answers
// IStdDevInstrumentSetup with these values.
#pragma once

#include "survey/common/PlainValue.h"
#include "surveycore/StdDevInstrumentSetup.h"

namespace survey {

class CStdDevInstrumentSetup : public IStdDevInstrumentSetup {
 public:
  HRESULT SetStdDevInstrument1(const com::Variant& v) override { return values_.Put(0, v); }
  HRESULT StdDevInstrument1(com::Variant* v) override { return values_.Get(0, v); }
  HRESULT SetStdDevInstrument2(const com::Variant& v) override { return values_.Put(1, v); }
  HRESULT StdDevInstrument2(com::Variant* v) override { return values_.Get(1, v); }
  HRESULT CopyFrom(IStdDevInstrumentSetup* other) override;

 protected:
  ~CStdDevInstrumentSetup() = default;

 private:
  LazyPlainValues<2> values_;  // Instrument1, Instrument2
};

}  // namespace survey
