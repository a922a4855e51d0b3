// InfoAttributePeer: the tests' way to the attribute panel's state and private members.
#pragma once

#include <cstdint>
#include <string>

#include "panels/InfoAttribute.h"

namespace designer::testing {

// Wraps a reference to one attribute panel and hands its private state and helpers to tests. The
// accessors for the container and the attribute read the panel's members at the moment of the
// call, so they reflect what Init or Save left there. The static forwarders need no panel at all.
// The wrapper owns nothing, so the panel must outlive it.
class InfoAttributePeer {
 public:
  explicit InfoAttributePeer(InfoAttribute& panel) : panel_(panel) {}

  IContainer* Container() const { return panel_.m_Container; }
  const com::ComPtr<IVxAttribute>& Attribute() const { return panel_.m_Attribute; }
  // The eight kind flags in declaration order: function, field, query, constant, formatted,
  // geometry, property set, point list.
  std::string Flags() const {
    std::string flags;
    // With just m_IsField and m_IsFormatted set the result is "01001000", so one string comparison
    // checks the eight flags together.
    for (bool flag :
         {panel_.m_IsFunction, panel_.m_IsField, panel_.m_IsQuery, panel_.m_IsConstant,
          panel_.m_IsFormatted, panel_.m_IsGeometry, panel_.m_IsPropertySet, panel_.m_IsPointList})
      flags += flag ? '1' : '0';
    return flags;
  }
  // Unset names keep their commas: four empty names give ",,,".
  std::string ReservedFieldNames() const {
    return panel_.m_ShownDiagramTypeField + "," + panel_.m_ShownDiagramNameField + "," +
           panel_.m_StoredDiagramTypeField + "," + panel_.m_StoredDiagramNameField;
  }

  bool IsRowVisible(const std::string& label) { return panel_.IsRowVisible(label); }
  bool IsRowEditable(const std::string& label) { return panel_.IsRowEditable(label); }
  static int16_t CountFormatPlaceholders(const std::string& text) {
    return InfoAttribute::CountFormatPlaceholders(text);
  }
  static std::string EscapeHashSigns(const std::string& text) {
    return InfoAttribute::EscapeHashSigns(text);
  }
  static com::ComPtr<IVxAttribute> FindInheritedAttribute(const std::string& name,
                                                          IVxObjectType* objectType) {
    return InfoAttribute::FindInheritedAttribute(name, objectType);
  }

 private:
  InfoAttribute& panel_;
};

}  // namespace designer::testing
