// Attribute: an attribute of a diagram or element type, of one of seven kinds.
//
// One class holds the data of every kind, and QueryInterface answers only the
// interface of the attribute's own kind, so reading through another kind's
// interface fails as it does on Windows.
#pragma once

#include <string>

#include "com/Object.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace schematic {

class Attribute;

// What an attribute needs of the type that owns it.
class AttributeOwner {
 public:
  virtual IVxObjectType* ObjectTypeInterface() = 0;
  virtual bool AttributeNameTaken(const std::string& name, const Attribute* except) const = 0;
  virtual void RemoveAttribute(Attribute& attribute) = 0;

 protected:
  ~AttributeOwner() = default;
};

class Attribute : public com::ComObject<IVxAttribute>,
                  public IVxConstantAttribute,
                  public IVxFieldAttribute,
                  public IVxFormattedAttribute,
                  public IVxFunctionAttribute,
                  public IVxGeometryAttribute,
                  public IVxQueryAttribute,
                  public IVxPropertySetAttribute {
 public:
  Attribute(AttributeOwner* owner, std::string name, LONG kind);

  static bool IsKnownKind(LONG kind);

  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    return ComObject::QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ComObject::AddRef(); }
  ULONG Release() override { return ComObject::Release(); }

  // IVxAttribute
  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT Kind(LONG* kind) override;
  HRESULT Owner(IVxObjectType** owner) override;
  HRESULT Delete() override;

  // IVxConstantAttribute
  HRESULT Value(com::Bstr* value) override;
  HRESULT SetValue(const com::Bstr& value) override;
  // IVxFieldAttribute
  HRESULT FieldNames(IVxFieldNameList** fields) override;
  HRESULT SetFieldNames(IVxFieldNameList* fields) override;
  // IVxFormattedAttribute
  HRESULT Format(com::Bstr* format) override;
  HRESULT SetFormat(const com::Bstr& format) override;
  HRESULT Parameters(IVxAttributeList** parameters) override;
  HRESULT SetParameters(IVxAttributeList* parameters) override;
  // IVxFunctionAttribute
  HRESULT FunctionName(com::Bstr* name) override;
  HRESULT SetFunctionName(const com::Bstr& name) override;
  HRESULT AttributeSetName(com::Bstr* name) override;
  HRESULT SetAttributeSetName(const com::Bstr& name) override;
  HRESULT Parameters(IVxFieldNameList** parameters) override;
  HRESULT SetParameters(IVxFieldNameList* parameters) override;
  HRESULT LinkedObject(IUnknown** object) override;
  HRESULT SetLinkedObject(IUnknown* object) override;
  // IVxGeometryAttribute, IVxQueryAttribute and IVxPropertySetAttribute
  HRESULT FieldName(com::Bstr* name) override;
  HRESULT SetFieldName(const com::Bstr& name) override;
  HRESULT CoordinateType(LONG* type) override;
  HRESULT SetCoordinateType(LONG type) override;
  HRESULT DataSource(IVxDataSource** dataSource) override;
  HRESULT SetDataSource(IVxDataSource* dataSource) override;
  HRESULT Query(com::Bstr* text) override;
  HRESULT SetQuery(const com::Bstr& text) override;
  HRESULT QueryParameters(IVxQueryParameters** parameters) override;
  HRESULT SetQueryParameters(IVxQueryParameters* parameters) override;
  HRESULT TypeText(com::Bstr* text) override;
  HRESULT SetTypeText(const com::Bstr& text) override;

  const std::string& NameText() const { return name_; }
  void Detach() { owner_ = nullptr; }
  // Re-points a query attribute from one data source object to another.
  void ReplaceDataSource(IVxDataSource* oldSource, IVxDataSource* newSource);

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override;

 private:
  AttributeOwner* owner_;
  std::string name_;
  LONG kind_;
  std::string text_;  // constant value, format, or property set type text
  std::string functionName_;
  std::string attributeSetName_;
  std::string fieldName_;
  std::string query_;
  LONG coordinateType_ = 0;
  com::ComPtr<IVxFieldNameList> fieldNames_;
  com::ComPtr<IVxAttributeList> attributeParameters_;
  com::ComPtr<IUnknown> linkedObject_;
  com::ComPtr<IVxDataSource> dataSource_;
  com::ComPtr<IVxQueryParameters> queryParameters_;
};

}  // namespace schematic
