// The model's components found through component categories: builders, rule
// types, layout algorithms and the property pages of builders and rules.
#pragma once

#include "com/Guid.h"

namespace schematic {

inline constexpr CATID kCatidBuilders = com::GuidLiteral("{E1C4348E-3FCD-4FB6-B80A-875D13259D8F}");
inline constexpr CATID kCatidRuleTypes = com::GuidLiteral("{A5005F0F-7FB8-40C1-84D9-22323E1225EE}");
inline constexpr CATID kCatidLayoutAlgorithms =
    com::GuidLiteral("{5D2B8E61-0C47-4F3A-B9D2-7A1E6C3F8B90}");
inline constexpr CATID kCatidRulePages = com::GuidLiteral("{AF04CE4A-FF08-43EB-9FB7-4A25452EFA53}");
inline constexpr CATID kCatidBuilderPages =
    com::GuidLiteral("{8877568E-4C6F-4F54-8035-7C1E0162BC92}");

// The three standard builders, then one of our own for other data sources.
inline constexpr CLSID kClsidGeometricNetworkBuilder =
    com::GuidLiteral("{8ED485A9-8E59-4F29-AE6C-8F4116B4534A}");
inline constexpr CLSID kClsidNetworkDatasetBuilder =
    com::GuidLiteral("{1B9FA801-24FF-42D7-9F9E-44E9E4648EA9}");
inline constexpr CLSID kClsidStandardBuilder =
    com::GuidLiteral("{54F59A65-E433-40D5-9AED-EEB956F915E3}");
inline constexpr CLSID kClsidQueryBuilder =
    com::GuidLiteral("{5D2B8E62-0C47-4F3A-B9D2-7A1E6C3F8B90}");

inline constexpr CLSID kClsidNodeReductionRule =
    com::GuidLiteral("{5D2B8E63-0C47-4F3A-B9D2-7A1E6C3F8B90}");
inline constexpr CLSID kClsidSpatialQueryRule =
    com::GuidLiteral("{5D2B8E64-0C47-4F3A-B9D2-7A1E6C3F8B90}");

// The default layout algorithm, then the others.
inline constexpr CLSID kClsidHierarchicalLayout =
    com::GuidLiteral("{7A56B14C-BEA7-4FBC-830F-EE70557623F4}");
inline constexpr CLSID kClsidGeographicLayout =
    com::GuidLiteral("{5D2B8E65-0C47-4F3A-B9D2-7A1E6C3F8B90}");
inline constexpr CLSID kClsidTreeLayout =
    com::GuidLiteral("{5D2B8E66-0C47-4F3A-B9D2-7A1E6C3F8B90}");

inline constexpr CLSID kClsidBuilderGeneralPage =
    com::GuidLiteral("{5D2B8E67-0C47-4F3A-B9D2-7A1E6C3F8B90}");
inline constexpr CLSID kClsidBuilderElementTypesPage =
    com::GuidLiteral("{5D2B8E68-0C47-4F3A-B9D2-7A1E6C3F8B90}");
inline constexpr CLSID kClsidRuleSettingsPage =
    com::GuidLiteral("{5D2B8E69-0C47-4F3A-B9D2-7A1E6C3F8B90}");

// Registers every component above in its category, in the order listed, in
// the registry of the process (as installing the model does). Running it again
// changes nothing; when every component is registered it writes nothing, so a
// program may call it at each start.
void RegisterComponents();

}  // namespace schematic
