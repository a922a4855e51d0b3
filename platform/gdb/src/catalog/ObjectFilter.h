// ObjectFilter: admits catalog objects of some categories. One class per
// filter the callers create by class identifier.
#pragma once

#include <string>
#include <vector>

#include "com/Object.h"
#include "gdb/Catalog.h"
#include "gdb/CatalogInterfaces.h"

namespace gdb {

// A filter is a name to show and a list of category strings, both fixed at construction. The
// classes below differ only in what they pass to this constructor and in the class identifier they
// are created by, so a new filter needs no code of its own beyond those. The name takes no part in
// the choice.
class ObjectFilter : public com::ComObject<IObjectFilter> {
 public:
  ObjectFilter(std::string name, std::vector<std::string> categories)
      : name_(std::move(name)), categories_(std::move(categories)) {}
  HRESULT Name(com::Bstr* name) override;
  HRESULT CanChooseObject(ICatalogObject* object, VARIANT_BOOL* canChoose) override;

 private:
  std::string name_;
  std::vector<std::string> categories_;
};

class SchematicDatasetFilter : public ObjectFilter {
 public:
  static constexpr GUID kClsid = kClsidSchematicDatasetFilter;
  SchematicDatasetFilter() : ObjectFilter("Schematic Datasets", {kCategorySchematicDataset}) {}
};

class FeatureClassFilter : public ObjectFilter {
 public:
  static constexpr GUID kClsid = kClsidFeatureClassFilter;
  FeatureClassFilter() : ObjectFilter("Feature Classes", {kCategoryFeatureClass}) {}
};

class TableFilter : public ObjectFilter {
 public:
  static constexpr GUID kClsid = kClsidTableFilter;
  TableFilter() : ObjectFilter("Tables", {kCategoryTable}) {}
};

// Either category is enough: a feature dataset passes, and so does a geodatabase.
class ContainerFilter : public ObjectFilter {
 public:
  static constexpr GUID kClsid = kClsidContainerFilter;
  ContainerFilter()
      : ObjectFilter("Feature Datasets and Geodatabases",
                     {kCategoryFeatureDataset, kCategoryGeodatabase}) {}
};

// Narrower than ContainerFilter: it takes the geodatabase itself and leaves out the feature
// datasets.
class DatabaseFileFilter : public ObjectFilter {
 public:
  static constexpr GUID kClsid = kClsidDatabaseFileFilter;
  DatabaseFileFilter() : ObjectFilter("Geodatabases", {kCategoryGeodatabase}) {}
};

// Category strings are compared whole, so being admitted here does not make an object pass as a
// geodatabase elsewhere.
class DatabaseConnectionFilter : public ObjectFilter {
 public:
  static constexpr GUID kClsid = kClsidDatabaseConnectionFilter;
  DatabaseConnectionFilter()
      : ObjectFilter("Database Connections", {kCategoryDatabaseConnection}) {}
};

}  // namespace gdb
