// COperationCodeData: an operation code of an operation code set
// ("ovraSurveyDX.OperationCodeData.1"). Its set has no fields of its own; the record is read and
// written through IDataObject only.
#pragma once

#include "DataObjectBase.h"
#include "DataObjectSupport.h"
#include "ExchangeClassScript.h"
#include "survey/types/DataObjects.h"
#include "surveycore/DataExchangeClasses.h"

namespace survey {

class COperationCodeData
    : public CDataObjectBase<IOperationCodeData, CSupportErrorInfoFor<IOperationCodeData>>,
      public ExchangeClass<"OperationCodeData", CLSID_OperationCodeData> {
 private:
  const CLSID& InnerClass() const override { return surveycore::kClsidPrivateDataObject; }
};

}  // namespace survey
