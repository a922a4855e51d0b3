// A representation class on a feature class of a geodatabase, its rule collection and its
// class attributes. The class and its rules live in the representation model's own tables of
// the geodatabase (made by RepresentationWorkspaceExtension); each feature holds its rule id and
// its overrides in the two fields the class adds to the feature class.
//
// Class attributes ("Visible") and their field mappings are kept by the class object only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "com/Object.h"
#include "display/ClassIds.h"
#include "display/GraphicObject.h"
#include "display/RepresentationInterfaces.h"

namespace display {

class RepresentationStore;
struct RepresentationClassRecord;

class RepresentationClassAttributesClass
    : public GraphicObject<RepresentationClassAttributesClass, IGraphicAttributeMappings> {
 public:
  static constexpr GUID kClsid = kClsidRepresentationClassAttributes;
  static constexpr const char* kDescription = "Representation Class Attributes";
  static constexpr const char* kListName = "Representation class";
  static constexpr LONG kVisible = 1;
  static const std::vector<GraphicAttributeSpec>& Attributes();

  // IGraphicAttributeMappings, over its own attributes.
  HRESULT Reset() override;
  HRESULT Next(com::Bstr* fieldName, LONG* attributeId, IGraphicAttributes** owner) override;
  HRESULT SetMapping(IGraphicAttributes* owner, LONG attributeId,
                     const com::Bstr& fieldName) override;

 private:
  std::map<LONG, std::string> mappings_;
  std::map<LONG, std::string>::const_iterator next_;
  bool walking_ = false;
};

// The rules of one class, read from the store at creation; Add, Update and Remove write
// through. Failed on demand as "IRepresentationRules.Add".
class RepresentationRuleCollection : public com::ComObject<IRepresentationRules> {
 public:
  RepresentationRuleCollection(std::shared_ptr<RepresentationStore> store, LONG classId);
  HRESULT FinalConstruct() override;

  HRESULT Count(LONG* count) override;
  HRESULT Reset() override;
  HRESULT Next(LONG* id, IRepresentationRule** rule) override;
  HRESULT Rule(LONG id, IRepresentationRule** rule) override;
  HRESULT Exists(LONG id, VARIANT_BOOL* exists) override;
  HRESULT Add(IRepresentationRule* rule, LONG* id) override;
  HRESULT Update(LONG id) override;
  HRESULT Remove(LONG id) override;

 private:
  std::shared_ptr<RepresentationStore> store_;
  LONG classId_;
  std::map<LONG, com::ComPtr<IRepresentationRule>> rules_;
  LONG nextId_ = 0;  // the walk's next id: the first held id not below it
};

class RepresentationClassObject
    : public com::ComObject<IRepresentationClass, IRepresentationClassFields> {
 public:
  RepresentationClassObject(std::shared_ptr<RepresentationStore> store,
                            const RepresentationClassRecord& record,
                            com::ComPtr<IFeatureClass> featureClass);
  HRESULT FinalConstruct() override;

  HRESULT ID(LONG* id) override;
  HRESULT Name(com::Bstr* name) override;
  HRESULT FeatureClass(IFeatureClass** featureClass) override;
  HRESULT ClassAttributes(IGraphicAttributes** attributes) override;
  HRESULT Rules(IRepresentationRules** rules) override;
  HRESULT Representation(IFeature* feature, IRepresentation** representation) override;
  HRESULT RuleIDFieldName(com::Bstr* name) override;
  HRESULT OverrideFieldName(com::Bstr* name) override;

 private:
  std::shared_ptr<RepresentationStore> store_;
  LONG id_;
  std::string name_;
  std::string ruleIdField_;
  std::string overrideField_;
  com::ComPtr<IFeatureClass> featureClass_;
  com::ComPtr<IGraphicAttributes> attributes_;
  com::ComPtr<IRepresentationRules> rules_;
};

}  // namespace display
