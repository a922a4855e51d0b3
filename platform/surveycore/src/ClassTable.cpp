// The survey core's classes, creatable by class identifier as soon as the
// library is loaded.
#include "DataExchangeContainer.h"
#include "Devices.h"
#include "EngineObjects.h"
#include "PrivateDataObject.h"
#include "PrivateDataSet.h"
#include "ProvisionalEngine.h"
#include "SurveyDataMerger.h"
#include "SurveyFilters.h"
#include "SurveyModel.h"
#include "com/ClassDeclaration.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/ChoiceList.h"
#include "surveycore/ErrorCollection.h"
#include "surveycore/HostObjects.h"
#include "surveycore/MessageLog.h"
#include "surveycore/ProgressDialogFactory.h"
#include "surveycore/ScalarReference.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/ScalarValueConverter.h"

namespace surveycore {
namespace {

// Describes the error object by hand, from its class identifier and a creating function, where the
// other classes get their description from ClassInfoOf. The remaining members of the info keep
// their defaults.
com::ClassInfo ErrorObjectClassInfo() {
  com::ClassInfo info;
  info.clsid = kErrorObjectClsid;
  info.create = CreateErrorObject;
  return info;
}

// A namespace-scope constant whose initializer does the work: the lambda runs once, while the
// library's static objects are initialized, so no caller has to invoke a registration function.
// C++ leaves the order of such initializers between source files open, so another file's static
// initializer cannot count on these classes being registered yet. A class added to the library
// needs its own line here to be registered by this table, along with the include that declares it.
const bool kRegistered = [] {
  com::RegisterClass(com::ClassInfoOf<ScalarReferenceEnvironment>());
  com::RegisterClass(com::ClassInfoOf<ScalarReference>());
  com::RegisterClass(com::ClassInfoOf<ScalarValueConverter>());
  com::RegisterClass(com::ClassInfoOf<ErrorCollection>());
  // Takes the hand-made description, since this class is created through a function.
  com::RegisterClass(ErrorObjectClassInfo());
  com::RegisterClass(com::ClassInfoOf<PrivateDataSet>());
  com::RegisterClass(com::ClassInfoOf<PrivateDataObject>());
  com::RegisterClass(com::ClassInfoOf<DataExchangeContainer>());
  com::RegisterClass(com::ClassInfoOf<MessageLog>());
  com::RegisterClass(com::ClassInfoOf<CancelTracker>());
  com::RegisterClass(com::ClassInfoOf<StepProgressor>());
  com::RegisterClass(com::ClassInfoOf<ProgressDialogFactory>());
  com::RegisterClass(com::ClassInfoOf<SurveyDataMerger>());
  com::RegisterClass(com::ClassInfoOf<SurveyModel>());
  com::RegisterClass(com::ClassInfoOf<SurveyQueryFilter>());
  com::RegisterClass(com::ClassInfoOf<SurveyJoinFilter>());
  com::RegisterClass(com::ClassInfoOf<ProvisionalEngine>());
  com::RegisterClass(com::ClassInfoOf<SurveyDataObjectFactory>());
  com::RegisterClass(com::ClassInfoOf<SurveyHelper>());
  com::RegisterClass(com::ClassInfoOf<OperationCodeHandler>());
  com::RegisterClass(com::ClassInfoOf<SurveyDef>());
  com::RegisterClass(com::ClassInfoOf<SurveyObjectCollection>());
  com::RegisterClass(com::ClassInfoOf<ChoiceList>());
  // The lambda has to give a value because it initializes a bool; it says nothing of whether the
  // registrations succeeded, as no result is checked above.
  return true;
}();

}  // namespace
}  // namespace surveycore
