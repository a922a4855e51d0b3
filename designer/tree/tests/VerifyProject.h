// VerifyProject: gives a project the element types, attributes, identifiers, associations and
// builders the verification checks read.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "grid/PlexisUtil.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/Components.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace designer::testing {

class VerifyProject {
 protected:
  // A new element type; each attribute is a constant naming a field, and the identifier reads
  // "ID" unless `identified` is false.
  com::ComPtr<IVxElementType> Type(const char* name, LONG kind,
                                   std::initializer_list<const char*> attributes = {},
                                   IVxElementType* parent = nullptr, bool identified = true) {
    com::ComPtr<IVxElementType> made;
    EXPECT_EQ(project_->CreateElementType(name, kind, parent, VARIANT_FALSE,
                                          made.ReleaseAndGetAddressOf()),
              S_OK);
    for (const char* attribute : attributes) Constant(made.Get(), attribute, attribute);
    if (identified) {
      EXPECT_EQ(made->SetIdentifierFields(Fields({"ID"}).Get()), S_OK);
    }
    return made;
  }
  // A constant attribute whose value (the field it names) is `field`.
  void Constant(IVxObjectType* owner, const char* name, const char* field) {
    com::ComPtr<IVxAttribute> attribute;
    ASSERT_EQ(
        owner->CreateAttribute(name, kVxConstantAttribute, attribute.ReleaseAndGetAddressOf()),
        S_OK);
    EXPECT_EQ(attribute.As<IVxConstantAttribute>()->SetValue(field), S_OK);
  }
  static com::ComPtr<IVxFieldNameList> Fields(const std::vector<std::string>& names) {
    com::ComPtr<IVxFieldNameList> list;
    EXPECT_EQ(com::CreateObject(schematic::kClsidVxFieldNameList, &list), S_OK);
    for (const std::string& name : names) {
      com::ComPtr<IVxFieldName> field;
      EXPECT_EQ(com::CreateObject(schematic::kClsidVxFieldName, &field), S_OK);
      field->SetName(name);
      list->Add(field.Get());
    }
    return list;
  }
  com::ComPtr<IVxDiagramType> Associated(const char* name,
                                         std::initializer_list<IVxElementType*> elementTypes) {
    com::ComPtr<IVxDiagramType> diagramType;
    EXPECT_EQ(project_->CreateDiagramType(name, nullptr, diagramType.ReleaseAndGetAddressOf()),
              S_OK);
    for (IVxElementType* elementType : elementTypes)
      EXPECT_EQ(diagramType->Associate(elementType), S_OK);
    return diagramType;
  }
  // Gives the diagram type a builder that creates element types itself.
  static void AutoCreating(IVxDiagramType* diagramType) {
    com::ComPtr<com::ClassIdentifier> clsid;
    ASSERT_EQ(com::MakeObject(&clsid), S_OK);
    ASSERT_EQ(clsid->SetGuid(schematic::kClsidGeometricNetworkBuilder, 0), S_OK);
    PlexisUtil::SetBuilderCLSID(diagramType, clsid.Get());
  }
  // A project every check passes: "Feeders" holds the node "Station" and the link "Cable".
  void SoundProject() {
    auto station = Type("Station", kVxNode, {"InitialXPosition", "InitialYPosition"});
    auto cable = Type("Cable", kVxLink, {"OriginNode", "ExtremityNode"});
    Associated("Feeders", {station.Get(), cable.Get()});
  }

  // The project the helpers fill.
  com::ComPtr<IVxProjectEdit> project_;
};

}  // namespace designer::testing
