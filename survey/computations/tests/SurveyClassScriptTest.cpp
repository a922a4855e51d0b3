// The registration of the survey data classes: the keys regsvr writes and takes away, creation
// by every name a host may use, and aggregation.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CalcoraServer.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "hosts/testing/AggregatingHost.h"
#include "survey/types/AdjustmentMethod.h"
#include "survey/types/CoordinateConversion.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/GridMeasurement.h"
#include "survey/types/GridMeasurementResults.h"
#include "survey/types/HelmertTransformation2D.h"
#include "survey/types/InstrumentSetupResults.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/PolarMeasurementResults.h"
#include "survey/types/RotationTransformation3D.h"
#include "survey/types/SeaLevelCorrection.h"
#include "survey/types/SimpleTransformation2D.h"
#include "survey/types/SurveyCoordinateResults.h"
#include "survey/types/TacheometryMethod.h"
#include "survey/types/TraverseMethod.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/RegistryKey.h"

namespace {

// Describes one registered class. `word` is the part after "ovraSurveyExt." in its ProgID,
// `mainInterface` is what the aggregation test asks for, and `programmable` says whether a
// Programmable key is expected under the class key.
struct Class {
  const char* word;
  CLSID clsid;
  IID mainInterface;
  bool programmable = false;
};
// Both tests walk this table, so a class added here is checked for its registry keys, its names
// and its aggregation together. HelmertTransform2D is the one row that expects the Programmable
// key.
const Class kClasses[] = {
    {"SurveyCoord", CLSID_SurveyCoordinate, ISurveyCoordinate::kIid},
    {"PolarMeas", CLSID_PolarMeasurement, IPolarMeasurement::kIid},
    {"GridMeas", CLSID_GridMeasurement, IGridMeasurement::kIid},
    {"InstrumentSetup", CLSID_InstrumentSetup, IInstrumentSetup::kIid},
    {"PointSetup", CLSID_PointSetup, IPointSetup::kIid},
    {"MeasContainer", CLSID_MeasurementContainer, IMeasurementContainer::kIid},
    {"PntSetupContainer", CLSID_PointSetupContainer, IPointSetupContainer::kIid},
    {"PolarMeasResults", CLSID_PolarMeasurementResults, IResidualPolarMeasurement::kIid},
    {"GridMeasResults", CLSID_GridMeasurementResults, IGridMeasurementResults::kIid},
    {"SurveyCoordResults", CLSID_SurveyCoordinateResults, IResidualSurveyCoordinate::kIid},
    {"InstrumentSetupRes", CLSID_InstrumentSetupResults, IResidualInstrumentSetup::kIid},
    {"CorrectionContnr", CLSID_CorrectionContainer, ICorrectionContainer::kIid},
    {"SeaLevelCorrection", CLSID_SeaLevelCorrection, ISeaLevelCorrection::kIid},
    {"CoordConversion", CLSID_CoordinateConversion, IGridToPolar::kIid},
    {"TacheometryMethod", CLSID_TacheometryMethod, ITacheometryMethod::kIid},
    {"TraverseMethod", CLSID_TraverseMethod, ITraverseMethod::kIid},
    {"AdjustmentMethod", CLSID_AdjustmentMethod, IAdjustmentMethod::kIid},
    {"CoordTransformatn", CLSID_CoordinateTransformation, IRotationTransformation3D::kIid},
    {"HelmertTransform2D", CLSID_HelmertTransformation2D, IHelmertTransformation2D::kIid, true},
    {"SimpTransform2D", CLSID_SimpleTransformation2D, ISimpleTransformation2D::kIid},
};

// The optional result keeps a value that is not there apart from one that is there but empty.
std::optional<std::string> ClassValue(const std::string& key, const std::string& name = "") {
  return win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, key).GetString(name);
}

bool ClassKeyExists(const std::string& key) {
  return win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, key);
}

// Registers the server, compares the registry with the table, then unregisters and looks again.
// Registration is asserted first, since without it every later check would fail for the same
// reason.
TEST(SurveyClassScript, writes_both_progids_and_the_class_key_and_unregistering_removes_them) {
  survey::testing::ScopedCalcoraRegistration calcora;
  ASSERT_TRUE(calcora.Registered());
  for (const Class& c : kClasses) {
    SCOPED_TRACE(c.word);
    // For the word SurveyCoord the names are ovraSurveyExt.SurveyCoord and
    // ovraSurveyExt.SurveyCoord.1.
    const std::string progId = std::string("ovraSurveyExt.") + c.word;
    const std::string versioned = progId + ".1";
    const std::string clsid = com::GuidToString(c.clsid);
    const std::string classKey = "CLSID\\" + clsid;
    struct Value {
      std::string key, name, value;
    };
    // The keys must lead in both directions: each ProgID leads to the class ID, CurVer leads from
    // the plain ProgID to the versioned one, and the class key leads back to both. The Apartment
    // threading model tells COM to create the objects in a single-threaded apartment, so calls
    // from other apartments go through a proxy.
    const Value values[] = {
        {versioned, "", progId},
        {versioned + "\\CLSID", "", clsid},
        {progId, "", progId},
        {progId + "\\CLSID", "", clsid},
        {progId + "\\CurVer", "", versioned},
        {classKey, "", progId},
        {classKey + "\\ProgID", "", versioned},
        {classKey + "\\VersionIndependentProgID", "", progId},
        {classKey + "\\InprocServer32", "", CALCORA_PATH},
        {classKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {classKey + "\\TypeLib", "", "{B7BD1FF7-F9B2-11D3-BBDF-204C4F4F5020}"},
    };
    for (const Value& v : values) {
      SCOPED_TRACE(v.key + " " + v.name);
      EXPECT_EQ(ClassValue(v.key, v.name), std::optional<std::string>(v.value));
    }
    // Comparing the two flags checks absence as well as presence: a Programmable key on a class
    // that should have none fails too.
    EXPECT_EQ(ClassKeyExists(classKey + "\\Programmable"), c.programmable);
  }

  // Unregistering happens here by an explicit call, and not at the end of the scope, so that the
  // registry can still be inspected afterwards.
  ASSERT_TRUE(calcora.Unregister());
  for (const Class& c : kClasses) {
    SCOPED_TRACE(c.word);
    const std::string progId = std::string("ovraSurveyExt.") + c.word;
    // Looking for the three top keys is enough, because a registry key cannot exist without its
    // parent: once they are gone, CLSID, CurVer, InprocServer32 and the other subkeys are gone
    // too.
    EXPECT_FALSE(ClassKeyExists(progId));
    EXPECT_FALSE(ClassKeyExists(progId + ".1"));
    EXPECT_FALSE(ClassKeyExists("CLSID\\" + com::GuidToString(c.clsid)));
  }
}

using hosts::testing::AggregatingHost;
using hosts::testing::IHostPart;

// Checks what a host relies on after registration: that names and class IDs translate into each
// other, and that each class can live inside an outer object as COM aggregation requires.
TEST(SurveyClassScript, classes_are_made_by_every_name_and_can_be_aggregated) {
  survey::testing::ScopedCalcoraRegistration calcora;
  ASSERT_TRUE(calcora.Registered());
  for (const Class& c : kClasses) {
    SCOPED_TRACE(c.word);
    const std::string progId = std::string("ovraSurveyExt.") + c.word;
    // CLSIDFromString takes a registered ProgID as well as a class ID in text form, so one loop
    // covers the three spellings. `found` is reset for each name, so an earlier success cannot
    // hide a failure.
    for (const std::string& name : {progId, progId + ".1", com::GuidToString(c.clsid)}) {
      CLSID found = GUID_NULL;
      EXPECT_EQ(CLSIDFromString(name, &found), S_OK) << name;
      EXPECT_EQ(found, c.clsid) << name;
    }
    com::Bstr versioned;
    // The way back gives the versioned name, which is the one stored under the class key's ProgID
    // subkey.
    EXPECT_EQ(ProgIDFromCLSID(c.clsid, &versioned), S_OK);
    EXPECT_EQ(versioned, com::Bstr(progId + ".1"));

    // Outside an aggregate only IUnknown may be asked of an inner object.
    com::ComPtr<IUnknown> refused;
    com::ComPtr<IHostPart> host;
    // The host is made first because it also serves as the outer object in the refused creation
    // that follows. It is given the class ID of the object it is to aggregate.
    ASSERT_EQ(com::CreateInstance<AggregatingHost>(nullptr, IHostPart::kIid,
                                                   host.ReleaseAndGetVoidAddress(), c.clsid),
              S_OK);
    // The outer object is passed together with an interface other than IUnknown. COM forbids this,
    // since the outer object needs the inner one's own IUnknown to control its lifetime.
    EXPECT_EQ(CoCreateInstance(c.clsid, host.Get(), CLSCTX_INPROC_SERVER, c.mainInterface,
                               refused.ReleaseAndGetVoidAddress()),
              CLASS_E_NOAGGREGATION);
    // The Calcora object answers through the host, and gives the host's identity.
    com::ComPtr<IUnknown> part;
    ASSERT_EQ(host->QueryInterface(c.mainInterface, part.ReleaseAndGetVoidAddress()), S_OK);
    com::ComPtr<IHostPart> back;
    // The inner object does not implement IHostPart itself, so this succeeds only if its
    // QueryInterface passes the request on to the host.
    EXPECT_EQ(part->QueryInterface(IHostPart::kIid, back.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(back.Get(), host.Get());
    // COM identity is decided by the IUnknown pointer, so part and host must give the same one
    // although they are different interfaces.
    EXPECT_TRUE(com::IsSameObject(part.Get(), host.Get()));
  }
}

}  // namespace
