// ResourceStrings: stand-in for the maker's localized string class. It answers the members of
// the designer's own Resource, with the texts of the satellite table ("ResPlexdesk") of the
// user's interface language when there is one, else the designer's own table.
#pragma once

#include "foundation/Resource.h"
#include "foundation/Start.h"

namespace designer {

class ResourceStrings : public Resource {
 public:
  static constexpr GUID kClsid = Start::kResourceStringsClsid;
  static constexpr const char* kProgId = "ovraLocalization.ResourceStrings.1";
  static constexpr const char* kVersionIndependentProgId = "ovraLocalization.ResourceStrings";
  static constexpr const char* kDescription = "ResourceStrings Class";

  static constexpr const char* kSatellite = "ResPlexdesk";

 protected:
  win::HMODULE Table() const override;
};

}  // namespace designer
