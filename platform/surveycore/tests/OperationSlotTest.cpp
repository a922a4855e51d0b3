// Callers and the layered data sets reach these operations by their position in
// the interface's table, so each one must sit where they look for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "com/ClassRegistry.h"
#include "surveycore/CancelTracker.h"
#include "surveycore/DataExchangeContainer.h"
#include "surveycore/DataSetSchema.h"
#include "surveycore/Devices.h"
#include "surveycore/ErrorCollection.h"
#include "surveycore/HostObjects.h"
#include "surveycore/MessageLog.h"
#include "surveycore/ScalarReference.h"
#include "surveycore/ScalarReferenceEnvironment.h"
#include "surveycore/StepProgressor.h"
#include "surveycore/SurveyDataMerger.h"
#include "surveycore/SurveyDatasetInterfaces.h"
#include "surveycore/TLSurveyObjects.h"

namespace {

// The position of a virtual operation, IUnknown's three counted as 0 to 2. Under
// the Itanium C++ ABI of g++ a pointer to a virtual member holds 1 + the
// operation's byte offset in the table; -1 for anything else.
template <class Interface, class Operation>
int SlotOf(Operation Interface::*operation) {
  // The two words of a pointer to a member function under that ABI: the function's address or
  // table offset, then the adjustment to the object pointer, which plays no part in the position.
  struct Representation {
    uintptr_t pointer;
    ptrdiff_t adjustment;
  };
  // Stops the build where member pointers have another size, since the copy below would then read
  // the wrong bytes or too many.
  static_assert(sizeof(operation) == sizeof(Representation));
  Representation representation;
  // The language has no cast from a member pointer to an integer, so the bytes are copied.
  std::memcpy(&representation, &operation, sizeof representation);
  // A virtual member's offset is a multiple of the pointer size, so adding 1 makes it odd; an even
  // value is the plain address of a function that is not virtual.
  if ((representation.pointer & 1) == 0) return -1;
  // With pointers of 8 bytes, the operation at position 4 lies at offset 32 and is held as 33, and
  // (33 - 1) / 8 gives 4 again.
  return static_cast<int>((representation.pointer - 1) / sizeof(void*));
}

// Expands to two initialisers, the operation's name as text and its position, which fill the first
// two members of a Case; the row then adds the expected position. An overloaded operation cannot
// be given, because SlotOf could not deduce which one is meant.
#define SLOT(operation) #operation, SlotOf(&operation)

TEST(OperationSlot, operations_sit_where_their_callers_reach_them) {
  // The name is kept only so that a failure can say which operation moved.
  struct Case {
    const char* operation;
    int slot;
    int expected;
  };
  // The expected positions are written out rather than derived from the headers, so a change to an
  // interface cannot move both sides together. Position 3 is the first after IUnknown's
  // operations. An operation inserted ahead of IDataObjectSet::Count would push it from 7 to 8 and
  // shift those after it too. Gaps are covered in part: ObjectsOfParent at 15 after
  // CreateDataObject at 12 fixes that two positions lie between them, though not what they hold.
  const Case cases[] = {
      {SLOT(IDataObjectSet::Name), 4},
      {SLOT(IDataObjectSet::SetName), 5},
      {SLOT(IDataObjectSet::Kind), 6},
      {SLOT(IDataObjectSet::Count), 7},
      {SLOT(IDataObjectSet::Item), 8},
      {SLOT(IDataObjectSet::ItemByID), 9},
      {SLOT(IDataObjectSet::ElementClass), 10},
      {SLOT(IDataObjectSet::AddField), 11},
      {SLOT(IDataObjectSet::CreateDataObject), 12},
      {SLOT(IDataObjectSet::ObjectsOfParent), 15},
      {SLOT(IDataObjectSet::ObjectsOfParentInRole), 16},
      {SLOT(IDataObject::ObjectID), 3},
      {SLOT(IDataObject::GetValue), 4},
      {SLOT(IDataObject::PutValue), 5},
      {SLOT(IDataObject::DataObjectSet), 6},
      {SLOT(IDataObject::ParentCount), 7},
      {SLOT(IDataObject::Parent), 8},
      {SLOT(IDataObject::AddParent), 9},
      {SLOT(IEnumDataObject::Next), 3},
      {SLOT(IEnumDataObject::Reset), 4},
      {SLOT(IEnumDataObjectSet::Next), 3},
      {SLOT(IEnumDataObjectSet::Reset), 4},
      {SLOT(IDataSetSchema::Fields), 3},
      {SLOT(IDataSetSchema::FieldScalarReference), 6},
      {SLOT(IDataSetSchema::SetFieldScalarReference), 7},
      {SLOT(IDataSetSchema::FindField), 8},
      {SLOT(IDataExchangeContainer::DataSetsOfKind), 7},
      {SLOT(IDataExchangeContainer::AddDataSet), 8},
      {SLOT(IScalarReference::Base), 5},
      {SLOT(IScalarReference::IsEqual), 8},
      {SLOT(IScalarReferenceEdit::SetName), 10},
      {SLOT(IScalarReferenceEdit::SetBase), 11},
      {SLOT(IScalarReferenceEdit::SetFactor), 12},
      {SLOT(IScalarReferenceEdit::SetOffset), 13},
      {SLOT(IScalarReferenceEnvironment::PredefinedReference), 13},
      {SLOT(IScalarValueConverter::SetReferences), 5},
      {SLOT(IScalarValueConverter::Convert), 6},
      {SLOT(IErrorCollection::Add), 5},
      {SLOT(ITrackCancel::Progressor), 6},
      {SLOT(ITrackCancel::Continue), 9},
      {SLOT(IStepProgressor::SetMinRange), 8},
      {SLOT(IStepProgressor::SetMaxRange), 10},
      {SLOT(IStepProgressor::SetStepValue), 12},
      {SLOT(IStepProgressor::SetPosition), 14},
      {SLOT(IMessageLog::AddMessage), 8},
      {SLOT(ISurveyCoordinate::CopyFrom), 32},
      {SLOT(ITLSurveyPoint::SetName), 33},
      {SLOT(ITLSurveyPoint::Name), 34},
      {SLOT(ITLSurveyPoint::Reserved8), 42},
      {SLOT(ITLSurveyCoordinate::Reserved1), 33},
      {SLOT(ISurveyObject::SurveyClass), 5},
      {SLOT(ISurveyClass::SurveyDataset), 19},
      {SLOT(ISurveyClass::PackageIdentifier), 26},
      {SLOT(ISurveyCoordinateObject::SurveyPoint), 25},
      {SLOT(IDeviceReferences::DeviceSetupID), 4},
      {SLOT(ISurveyDataMerger::SetMessageLog), 3},
      {SLOT(ISurveyDataMerger::Add), 4},
      {SLOT(ISurveyDataMerger::StoredObject), 5},
      {SLOT(ISurveyDataMerger::Merge), 6},
      {SLOT(ISurveyDataMerger::Errors), 7},
      {SLOT(IDeviceService::DeviceSetups), 8},
      {SLOT(IEnumDeviceSetup::Next), 3},
      {SLOT(IDeviceSetup::ID), 3},
      {SLOT(IDeviceSetup::PrimaryDevice), 7},
      {SLOT(IDeviceSetup::SecondaryDevice), 8},
      {SLOT(ISurveyDevice::DeviceType), 5},
      {SLOT(ISurveyDevice::Parameters), 8},
      {SLOT(IDefaultDevices::DefaultDevices), 5},
      {SLOT(ISurveyHelperEx::SurveyHelper), 3},
      {SLOT(ISurveyHelperEx::SetSurveyHelper), 4},
      {SLOT(IFormatOrigin::SpatialReference), 5},
  };
  // EXPECT rather than ASSERT lets one run list every operation out of place, which shows whether
  // a single one moved or a whole tail of the table.
  for (const Case& c : cases) EXPECT_EQ(c.slot, c.expected) << c.operation;
}

// A reserved operation fills a position in the table so that those after it keep theirs. Calling
// one must still return an error code rather than report success for work not done.
TEST(OperationSlot, reserved_operations_are_not_implemented) {
  com::ComPtr<IScalarReferenceEnvironment> environment;
  // ASSERT ends the test if an object cannot be created, as the calls below go straight through
  // these pointers.
  ASSERT_EQ(com::CreateObject(surveycore::ScalarReferenceEnvironment::kClsid, &environment), S_OK);
  com::ComPtr<IScalarReferenceEdit> reference;
  ASSERT_EQ(com::CreateObject(surveycore::ScalarReference::kClsid, &reference), S_OK);
  com::ComPtr<ITrackCancel> tracker;
  ASSERT_EQ(com::CreateObject(surveycore::CancelTracker::kClsid, &tracker), S_OK);
  com::ComPtr<IMessageLog> log;
  ASSERT_EQ(com::CreateObject(surveycore::MessageLog::kClsid, &log), S_OK);
  // The calls run while the list is being filled, so all eight have returned before the first
  // result is compared.
  const HRESULT results[] = {
      environment->Reserved1(), environment->Reserved9(), reference->Reserved1(),
      reference->Reserved7(),   tracker->Reserved1(),     tracker->Reserved2(),
      log->Reserved1(),         log->Reserved2(),
  };
  for (HRESULT hr : results) EXPECT_EQ(hr, E_NOTIMPL);
}

}  // namespace
