// The registration of the server's classes: the keys regsvr writes and takes away, and creation by
// every name a host may use.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "FieldoraServer.h"
#include "com/ClassRegistry.h"
#include "survey/types/DataExMerger.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataObject.h"
#include "surveycore/DataObjectSet.h"
#include "win/RegistryKey.h"

namespace {

// Checks the server's registration against one table of its classes: that each can be created by
// all its names, and that its registry keys are written and later removed. Both tests first build
// a ScopedFieldoraRegistration and stop if it did not register, because everything they read
// depends on it. They then derive each class's program identifiers from its table name and look up
// the keys below HKEY_CLASSES_ROOT. The second test also adds keys of its own before it
// unregisters, to see which of them survive.
struct Class {
  const char* name;
  CLSID clsid;
};
// The names are the last part of the registered program identifiers, so their spelling counts,
// shortened forms included. IsDataSet goes by them as well: a set's name has to end in DataSet,
// and no other name may.
const Class kClasses[] = {
    {"PointDataSet", CLSID_PointDataSet},
    {"CoordDataSet", CLSID_CoordDataSet},
    {"InstrmntSetpDataSet", CLSID_InstrmntSetpDataSet},
    {"PolarMeasDataSet", CLSID_PolarMeasDataSet},
    {"OpCodeDataSet", CLSID_OpCodeDataSet},
    {"SvyFeatureDataSet", CLSID_SvyFeatureDataSet},
    {"TLPointDataSet", CLSID_TLPointDataSet},
    {"TLCoordDataSet", CLSID_TLCoordDataSet},
    {"TLQMXSetupDataSet", CLSID_TLQMXSetupDataSet},
    {"TLQMXMeasDataSet", CLSID_TLQMXMeasDataSet},
    {"PointData", CLSID_PointData},
    {"CoordData", CLSID_CoordData},
    {"InstrumentSetupData", CLSID_InstrumentSetupData},
    {"PolarMeasData", CLSID_PolarMeasData},
    {"OperationCodeData", CLSID_OperationCodeData},
    {"SurveyFeatureData", CLSID_SurveyFeatureData},
    {"TLPointData", CLSID_TLPointData},
    {"TLCoordData", CLSID_TLCoordData},
    {"TLQMXSetupData", CLSID_TLQMXSetupData},
    {"TLQMXMeasData", CLSID_TLQMXMeasData},
    {"TLDataExMerger", CLSID_TLDataExMerger},
};

// The sets answer IDataObjectSet, the objects the generic object's IDataObject.
bool IsDataSet(const Class& c) {
  return std::string_view(c.name).ends_with("DataSet");
}

// An empty `name` asks for the key's default value, which is where most of the registration is
// kept.
std::optional<std::string> ClassValue(const std::string& key, const std::string& name = "") {
  return win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, key).GetString(name);
}

bool ClassKeyExists(const std::string& key) {
  return win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, key);
}

void AddClassKey(const std::string& key) {
  win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, key);
}

TEST(FieldoraRegistration, every_class_is_made_by_its_progids_and_its_clsid) {
  survey::testing::ScopedFieldoraRegistration fieldora;
  ASSERT_TRUE(fieldora.Registered());
  for (const Class& c : kClasses) {
    SCOPED_TRACE(c.name);
    const std::string progId = std::string("ovraSurveyDX.") + c.name;
    // For PointData these are ovraSurveyDX.PointData.1, ovraSurveyDX.PointData and the class
    // identifier in text form. All three must lead to the same kind of object.
    for (const std::string& name : {progId + ".1", progId, com::GuidToString(c.clsid)}) {
      com::ComPtr<IUnknown> made;
      EXPECT_EQ(com::CreateObject(name, &made), S_OK) << name;
      ASSERT_TRUE(made) << name;
      // Creation alone would not show that the name leads to the right class, so the object must
      // also answer the interface of its group. The merger is neither a set nor a data object and
      // needs a branch of its own.
      if (IsDataSet(c))
        EXPECT_TRUE(made.As<IDataObjectSet>()) << name;
      else if (c.clsid == CLSID_TLDataExMerger)
        EXPECT_TRUE(made.As<ITLDataExMerger>()) << name;
      else
        EXPECT_TRUE(made.As<IDataObject>()) << name;
    }
    // The way back from the class identifier gives the name with the version, the one stored under
    // the class's ProgID key.
    com::Bstr versioned;
    EXPECT_EQ(ProgIDFromCLSID(c.clsid, &versioned), S_OK);
    EXPECT_EQ(versioned, com::Bstr(progId + ".1"));
  }
}

TEST(FieldoraRegistration, writes_the_keys_and_unregistering_honours_force_and_no_remove) {
  survey::testing::ScopedFieldoraRegistration fieldora;
  ASSERT_TRUE(fieldora.Registered());
  for (const Class& c : kClasses) {
    SCOPED_TRACE(c.name);
    const std::string progId = std::string("ovraSurveyDX.") + c.name;
    const std::string versioned = progId + ".1";
    const std::string clsid = com::GuidToString(c.clsid);
    const std::string classKey = "CLSID\\" + clsid;
    // Kept as Fieldora registers it on Windows: this one key's value is the bare class name.
    const std::string progIdKeyValue =
        c.clsid == CLSID_PolarMeasDataSet ? std::string("PolarMeasDataSet") : progId;
    struct Value {
      std::string key, name, value;
    };
    // The entries refer to each other: both names lead to the class identifier, CurVer leads from
    // the plain name to the versioned one, and the class key leads back to both. An empty name
    // stands for the default value.
    const Value values[] = {
        {versioned, "", progId},
        {versioned + "\\CLSID", "", clsid},
        {progId, "", progIdKeyValue},
        {progId + "\\CLSID", "", clsid},
        {progId + "\\CurVer", "", versioned},
        {classKey, "", progId},
        {classKey + "\\ProgID", "", versioned},
        {classKey + "\\VersionIndependentProgID", "", progId},
        {classKey + "\\InprocServer32", "", FIELDORA_PATH},
        {classKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {classKey + "\\TypeLib", "", "{E0D8401F-26DC-11D6-926C-00508B48AE82}"},
    };
    for (const Value& v : values) {
      SCOPED_TRACE(v.key + " " + v.name);
      EXPECT_EQ(ClassValue(v.key, v.name), std::optional<std::string>(v.value));
    }
    // Keys someone else added below the server's keys.
    AddClassKey(versioned + "\\Added");
    // Each of the three key trees gets a foreign subkey. A removal that deletes only the keys the
    // server wrote would stop at it, so the checks after unregistering show that whole trees go.
    AddClassKey(progId + "\\Added");
    AddClassKey(classKey + "\\Added");
  }
  // A class the server does not own. CLSID is shared by all registered classes, so unregistering
  // may remove the server's entries below it but not the key itself.
  AddClassKey("CLSID\\{0F0F0F0F-0000-0000-0000-000000000001}\\InprocServer32");

  ASSERT_TRUE(fieldora.Unregister());
  for (const Class& c : kClasses) {
    SCOPED_TRACE(c.name);
    const std::string progId = std::string("ovraSurveyDX.") + c.name;
    EXPECT_FALSE(ClassKeyExists(progId));
    EXPECT_FALSE(ClassKeyExists(progId + ".1"));
    EXPECT_FALSE(ClassKeyExists("CLSID\\" + com::GuidToString(c.clsid)));
  }
  // Had CLSID been removed together with the server's classes, this key would be gone too.
  EXPECT_TRUE(ClassKeyExists("CLSID\\{0F0F0F0F-0000-0000-0000-000000000001}\\InprocServer32"));
}

}  // namespace
