// ObjectTypeBase: what diagram types and element types share (IVxObjectType,
// named values, attributes).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "Attribute.h"
#include "ListClasses.h"
#include "Member.h"
#include "NamedValues.h"
#include "VxProject.h"
#include "com/Object.h"
#include "schematic/Errors.h"
#include "win/Text.h"

namespace schematic {

// Holds the state and COM methods common to the project's types: name, data source, query,
// identifier fields, attributes and named values. Interface methods run inside Member, and checks
// come before changes, so a refused call leaves the type as it was. The type owns its attributes,
// while they point back to it through AttributeOwner; that link and the type's own link to the
// project are cut by the two kinds of Detach. Once project_ is null, the type can still be read
// and edited, but renaming no longer looks for name clashes.
template <class IType, class... Extra>
class ObjectTypeBase : public com::ComObject<IType, IVxUserDataValues, Extra...>,
                       public AttributeOwner {
 public:
  ObjectTypeBase(VxProject* project, std::string name)
      : project_(project), name_(std::move(name)), queryParameters_(NewList<VxQueryParameters>()) {}
  // Clients may hold references to attributes for longer than the type lives, so each attribute is
  // told to let go of its owner first.
  ~ObjectTypeBase() override {
    for (auto& attribute : attributes_) attribute->Detach();
  }

  HRESULT Name(com::Bstr* name) override {
    return Member("IVxObjectType.Name", [&] { PutText(name, name_); });
  }
  HRESULT SetName(const com::Bstr& name) override {
    return Member("IVxObjectType.SetName", [&] {
      CheckName(name);
      // Uniqueness is a rule of the project, so a type that has left it needs just a well-formed
      // name.
      if (project_ && NameTakenInProject(name.str()))
        Refuse(kVxNameRefused, "A type named '" + name.str() + "' exists already.");
      name_ = name.str();
      // The project is told after name_ has changed, so whatever it reads from the type in
      // response is the new name.
      if (project_) project_->TypeRenamed();
    });
  }
  HRESULT Project(IVxProject** project) override {
    return Member("IVxObjectType.Project",
                  [&] { return PutObject(project, static_cast<IVxProject*>(project_)); });
  }
  HRESULT DataSource(IVxDataSource** dataSource) override {
    return Member("IVxObjectType.DataSource", [&] { return PutObject(dataSource, dataSource_); });
  }
  HRESULT SetDataSource(IVxDataSource* dataSource) override {
    return Member("IVxObjectType.SetDataSource", [&] { dataSource_ = dataSource; });
  }
  HRESULT Query(com::Bstr* text) override {
    return Member("IVxObjectType.Query", [&] { PutText(text, query_); });
  }
  HRESULT SetQuery(const com::Bstr& text) override {
    return Member("IVxObjectType.SetQuery", [&] { query_ = text.str(); });
  }
  HRESULT QueryParameters(IVxQueryParameters** parameters) override {
    return Member("IVxObjectType.QueryParameters",
                  [&] { return PutObject(parameters, queryParameters_); });
  }
  HRESULT SetQueryParameters(IVxQueryParameters* parameters) override {
    return Member("IVxObjectType.SetQueryParameters", [&] { queryParameters_ = parameters; });
  }
  HRESULT IdentifierFields(IVxFieldNameList** fields) override {
    return Member("IVxObjectType.IdentifierFields",
                  [&] { return PutObject(fields, identifierFields_); });
  }
  HRESULT SetIdentifierFields(IVxFieldNameList* fields) override {
    return Member("IVxObjectType.SetIdentifierFields", [&] { identifierFields_ = fields; });
  }
  HRESULT Attributes(IVxAttributeList** attributes) override {
    // Hands out a new list on each call; adding to that list does not add an attribute to the
    // type.
    return Member("IVxObjectType.Attributes",
                  [&] { HandOutList<VxAttributeList>(attributes_, attributes); });
  }
  HRESULT FindAttribute(const com::Bstr& name, IVxAttribute** attribute) override {
    return Member("IVxObjectType.FindAttribute",
                  [&] { return PutObject(attribute, FindOwnAttribute(name.str())); });
  }
  HRESULT CreateAttribute(const com::Bstr& name, LONG kind, IVxAttribute** attribute) override {
    return Member("IVxObjectType.CreateAttribute", [&] {
      CheckName(name);
      if (!Attribute::IsKnownKind(kind))
        Refuse(kVxBadKind, "Unknown attribute kind " + std::to_string(kind) + ".");
      // Attribute names are unique within the type with case ignored: "width" is refused while
      // "Width" exists.
      if (FindOwnAttribute(name.str()))
        Refuse(kVxNameRefused, "An attribute named '" + name.str() + "' exists already.");
      com::ComPtr<Attribute> created;
      // The attribute gets `this` as its owner, the link that RemoveAttribute and the destructor
      // cut again.
      com::ThrowIfFailed(com::MakeObject(&created, this, name.str(), kind));
      attributes_.push_back(created);
      // The out pointer is optional; a caller that passes null still gets the attribute added.
      if (attribute) PutObject(attribute, created);
    });
  }
  HRESULT DeleteAttribute(IVxAttribute* attribute) override {
    return Member("IVxObjectType.DeleteAttribute", [&] {
      for (auto& own : attributes_) {
        // Compared by COM identity, because the caller's pointer may be a different interface of
        // the same attribute.
        if (com::IsSameObject(static_cast<IVxAttribute*>(own.Get()), attribute)) {
          RemoveAttribute(*own);
          // The loop must end here: RemoveAttribute has erased from the vector being walked, and
          // `own` no longer refers to the removed attribute.
          return;
        }
      }
      Refuse(kVxNotOwned, "The attribute does not belong to this type.");
    });
  }

  // IVxUserDataValues
  HRESULT GetValue(IVxUserData* key, com::Variant* value) override {
    return Member("IVxUserDataValues.GetValue", [&] {
      com::RequireOut(value);
      bool found = false;
      *value = values_.Get(NamedValues::KeyName(key), &found);
      // A missing key is not an error: the caller gets an empty value and S_FALSE, which the
      // SUCCEEDED test also accepts.
      return found ? S_OK : S_FALSE;
    });
  }
  HRESULT SetValue(IVxUserData* key, const com::Variant& value) override {
    return Member("IVxUserDataValues.SetValue",
                  [&] { values_.Set(NamedValues::KeyName(key), value); });
  }
  HRESULT RemoveValue(IVxUserData* key) override {
    return Member("IVxUserDataValues.RemoveValue",
                  [&] { values_.Remove(NamedValues::KeyName(key)); });
  }

  // AttributeOwner
  IVxObjectType* ObjectTypeInterface() override { return static_cast<IType*>(this); }
  bool AttributeNameTaken(const std::string& name, const Attribute* except) const override {
    return std::any_of(attributes_.begin(), attributes_.end(), [&](const auto& a) {
      // `except` lets an attribute be renamed to its own name in other case, such as "Width" to
      // "WIDTH", without clashing with itself.
      return a.Get() != except && win::EqualsNoCase(a->NameText(), name);
    });
  }
  void RemoveAttribute(Attribute& attribute) override {
    // Must come before the erase, since the list may hold the last reference. After this the
    // attribute is used just for its address.
    attribute.Detach();
    std::erase_if(attributes_, [&](const auto& a) { return a.Get() == &attribute; });
  }

  const std::string& NameText() const { return name_; }
  VxProject* ProjectPtr() const { return project_; }
  NamedValues& Values() { return values_; }
  std::vector<com::ComPtr<Attribute>>& AttributeItems() { return attributes_; }
  // Returns a borrowed pointer that stays valid while the type keeps the attribute, or null when
  // the name is unknown.
  Attribute* FindOwnAttribute(const std::string& name) const {
    for (const auto& a : attributes_)
      if (win::EqualsNoCase(a->NameText(), name)) return a.Get();
    return nullptr;
  }
  // Leaves the project: the named values go, so objects stored there are released.
  virtual void Detach() {
    project_ = nullptr;
    // A stored object may itself hold a reference back to this type; dropping the values breaks
    // such a cycle.
    values_.Clear();
  }
  // A source can be referred to from three places: the type itself, its attributes and its named
  // values. All three are switched, so that none goes on holding the old source.
  void ReplaceDataSource(IVxDataSource* oldSource, IVxDataSource* newSource) {
    if (dataSource_ && com::IsSameObject(dataSource_.Get(), oldSource)) dataSource_ = newSource;
    for (auto& a : attributes_) a->ReplaceDataSource(oldSource, newSource);
    values_.ReplaceObject(oldSource, newSource);
  }

 protected:
  // For work that cannot be done without a project; a detached type is refused here instead of a
  // null pointer being followed.
  VxProject& OwningProject() const {
    if (!project_) Refuse(kVxNotOwned, "The type no longer belongs to a project.");
    return *project_;
  }
  // The derived class answers this, as it knows which of the project's types share one set of
  // names.
  virtual bool NameTakenInProject(const std::string& name) const = 0;

  // Not reference-counted, so the project must call Detach before it goes away.
  VxProject* project_;

 private:
  std::string name_;
  com::ComPtr<IVxDataSource> dataSource_;
  std::string query_;
  // Starts as an empty list, so parameters can be added without setting a list first.
  com::ComPtr<IVxQueryParameters> queryParameters_;
  com::ComPtr<IVxFieldNameList> identifierFields_;
  std::vector<com::ComPtr<Attribute>> attributes_;
  NamedValues values_;
};

}  // namespace schematic
