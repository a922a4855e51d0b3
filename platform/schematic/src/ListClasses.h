// The list classes of the model. Those created by class identifier carry their CLSID.
#pragma once

#include "ObjectList.h"
#include "schematic/AttributeInterfaces.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"
#include "schematic/PropertyInterfaces.h"
#include "schematic/TypeInterfaces.h"

namespace schematic {

// These names are template arguments of ObjectList, where a string literal is not allowed, so each
// needs a named array. Being inline, each has a single address in the whole program, which makes a
// list type the same type in every source file that includes this header.
inline constexpr char kFieldNameListName[] = "IVxFieldNameList";
inline constexpr char kQueryParametersName[] = "IVxQueryParameters";
inline constexpr char kAttributeListName[] = "IVxAttributeList";
inline constexpr char kElementTypeSetName[] = "IVxElementTypeSet";
inline constexpr char kDiagramTypeSetName[] = "IVxDiagramTypeSet";
inline constexpr char kSubSymbolListName[] = "IVxSubSymbolList";
// From here on the names serve the plain aliases at the end, which have no CLSID or ProgID of
// their own.
inline constexpr char kPropertyListName[] = "IVxPropertyList";
inline constexpr char kFilterListName[] = "IVxFilterList";
inline constexpr char kFlagModelListName[] = "IVxFlagModelList";
inline constexpr char kPatternModelListName[] = "IVxPatternModelList";
inline constexpr char kDataSourceListName[] = "IVxDataSourceList";
inline constexpr char kUserDataListName[] = "IVxUserDataList";
inline constexpr char kSubSymbolEffectListName[] = "IVxSubSymbolEffectList";
inline constexpr char kUserAttributeSetListName[] = "IVxUserAttributeSetList";
inline constexpr char kUserProcedureSetListName[] = "IVxUserProcedureSetList";

// A derived class rather than an alias, because the identifiers need a class to sit in. It adds no
// behaviour: storage and list operations come from ObjectList.
class VxFieldNameList : public ObjectList<IVxFieldNameList, IVxFieldName, kFieldNameListName> {
 public:
  // kClsid and kProgId are two keys to the same class, one binary and one text. Clients create the
  // list by either, so changing one breaks those that use it.
  static constexpr GUID kClsid = schematic::kClsidVxFieldNameList;
  static constexpr const char* kProgId = "ovraSchematic.VxFieldNameList.1";
};
// The item interface is the singular IVxQueryParameter, the list interface the plural; swapping
// these arguments would give a different template instance.
class VxQueryParameters
    : public ObjectList<IVxQueryParameters, IVxQueryParameter, kQueryParametersName> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxQueryParameters;
  static constexpr const char* kProgId = "ovraSchematic.VxQueryParameters.1";
};
// Items are held by the IVxAttribute interface, so attributes of different classes can share one
// list.
class VxAttributeList : public ObjectList<IVxAttributeList, IVxAttribute, kAttributeListName> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxAttributeList;
  static constexpr const char* kProgId = "ovraSchematic.VxAttributeList.1";
};
// Called a set, yet built on the same ObjectList as the others; nothing in this class adds a check
// for duplicates.
class VxElementTypeSet : public ObjectList<IVxElementTypeSet, IVxElementType, kElementTypeSetName> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxElementTypeSet;
  static constexpr const char* kProgId = "ovraSchematic.VxElementTypeSet.1";
};
// Its identifiers differ from those of the element type set, so the two cannot stand in for each
// other on creation.
class VxDiagramTypeSet : public ObjectList<IVxDiagramTypeSet, IVxDiagramType, kDiagramTypeSetName> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxDiagramTypeSet;
  static constexpr const char* kProgId = "ovraSchematic.VxDiagramTypeSet.1";
};
// The items are full library symbols, as a sub symbol has no interface of its own.
// LibrarySymbol::SubSymbols hands out its children through this class.
class VxSubSymbolList : public ObjectList<IVxSubSymbolList, IVxLibrarySymbol, kSubSymbolListName> {
 public:
  static constexpr GUID kClsid = schematic::kClsidVxSubSymbolList;
  static constexpr const char* kProgId = "ovraSchematic.VxSubSymbolList.1";
};

using PropertyList = ObjectList<IVxPropertyList, IVxProperty, kPropertyListName>;
using FilterList = ObjectList<IVxFilterList, IVxFilter, kFilterListName>;
using FlagModelList = ObjectList<IVxFlagModelList, IVxFlagModel, kFlagModelListName>;
using PatternModelList = ObjectList<IVxPatternModelList, IVxPatternModel, kPatternModelListName>;
using DataSourceList = ObjectList<IVxDataSourceList, IVxDataSource, kDataSourceListName>;
using UserDataList = ObjectList<IVxUserDataList, IVxUserData, kUserDataListName>;
using SubSymbolEffectList =
    ObjectList<IVxSubSymbolEffectList, IVxSubSymbolEffect, kSubSymbolEffectListName>;
using UserAttributeSetList =
    ObjectList<IVxUserAttributeSetList, IVxUserAttributeSet, kUserAttributeSetListName>;
using UserProcedureSetList =
    ObjectList<IVxUserProcedureSetList, IVxUserProcedureSet, kUserProcedureSetListName>;

}  // namespace schematic
