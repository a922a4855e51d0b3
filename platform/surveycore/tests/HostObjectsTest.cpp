/*
 * Exercises three COM classes created through the class registry: a handler that records its calls
 * and can be told to fail, an origin that gives back the spatial reference set on it, and a
 * collection that enumerates its objects by kind. The first two tests need nothing but the
 * registry. The last uses the dataset fixture, which makes survey objects of a given kind.
 */
#include "surveycore/HostObjects.h"

#include <gtest/gtest.h>

#include "SurveyDatasetFixture.h"
#include "com/ClassRegistry.h"
#include "com/FailureInjection.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/DataExchangeClasses.h"

namespace surveycore_test {
namespace {

using com::ComPtr;

TEST(OperationCodeHandler, records_each_call_and_answers_what_was_scripted) {
  ComPtr<IOperationCodeHandler> handler;
  ASSERT_EQ(com::CreateObject(surveycore::OperationCodeHandler::kClsid, &handler), S_OK);
  ComPtr<IDataExchangeContainer> container;
  ASSERT_EQ(com::CreateObject(surveycore::kClsidDataExchangeContainer, &container), S_OK);
  // The top bit marks a failure code; the value is beyond the signed range, hence the cast.
  const HRESULT code = static_cast<HRESULT>(0x80040400u);
  com::testing::FailCall("OperationCodeHandler.Interpret", code, 2);
  EXPECT_EQ(handler->Interpret(container.Get(), 0, nullptr), S_OK);
  EXPECT_EQ(handler->Interpret(container.Get(), 2, nullptr), code);
  // The recorded calls are not part of the interface, so the test casts to the class. That holds
  // only because the object was created from this class's own identifier.
  auto* object = static_cast<surveycore::OperationCodeHandler*>(handler.Get());
  ASSERT_EQ(object->Calls().size(), 2u);
  EXPECT_EQ(object->Calls()[1].code, 2);
  // Compares COM identity, since two interface pointers to one object may differ.
  EXPECT_TRUE(com::IsSameObject(object->Calls()[0].container.Get(), container.Get()));
}

TEST(SurveyDef, gives_the_origin_it_was_given) {
  ComPtr<IFormatOrigin> origin;
  ASSERT_EQ(com::CreateObject(surveycore::SurveyDef::kClsid, &origin), S_OK);
  ComPtr<ISpatialReference> reference;
  // An origin with no reference set still answers S_OK and gives null, so a caller has to test the
  // pointer as well as the result.
  EXPECT_EQ(origin->SpatialReference(reference.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_FALSE(reference);
  ComPtr<ISpatialReference> unknown;
  ASSERT_EQ(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &unknown), S_OK);
  origin->SetSpatialReference(unknown.Get());
  ASSERT_EQ(origin->SpatialReference(reference.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_TRUE(com::IsSameObject(reference.Get(), unknown.Get()));
  EXPECT_EQ(origin->Reserved1(), E_NOTIMPL);
}

class SurveyObjectCollectionTest : public SurveyDatasetFixture {};

TEST_F(SurveyObjectCollectionTest, enumerates_the_objects_of_a_kind_in_order) {
  ComPtr<ISurveyObjectCollection> collection;
  ASSERT_EQ(com::CreateObject(surveycore::SurveyObjectCollection::kClsid, &collection), S_OK);
  ComPtr<ISurveyObject> p1 = NewObject(surveycore::kSurveyPointKind);
  ComPtr<ISurveyObject> c1 = NewObject(surveycore::kCoordinateKind);
  ComPtr<ISurveyObject> p2 = NewObject(surveycore::kSurveyPointKind);
  // The coordinate goes in between the two points, so the enumeration of points must step over it
  // and still keep their order.
  for (ISurveyObject* o : {p1.Get(), c1.Get(), p2.Get()}) ASSERT_EQ(collection->Add(o), S_OK);
  struct Case {
    int32_t kind;
    std::vector<ISurveyObject*> expected;
  };
  const Case cases[] = {{surveycore::kSurveyPointKind, {p1.Get(), p2.Get()}},
                        {surveycore::kCoordinateKind, {c1.Get()}},
                        {surveycore::kSetupKind, {}}};
  for (const Case& c : cases) {
    ComPtr<IEnumSurveyObject> objects;
    ASSERT_EQ(collection->ObjectsOfKind(c.kind, objects.ReleaseAndGetAddressOf()), S_OK);
    // Raw pointers are enough here: next releases each object as the loop moves on, but p1, c1 and
    // p2 keep them alive until the comparison. For the setup kind an enumerator is still returned,
    // and its first Next ends the loop.
    std::vector<ISurveyObject*> found;
    ComPtr<ISurveyObject> next;
    while (objects->Next(next.ReleaseAndGetAddressOf()) == S_OK) found.push_back(next.Get());
    EXPECT_EQ(found, c.expected);
  }
}

}  // namespace
}  // namespace surveycore_test
