// Test layers around the generic data set and data object, built the way the
// survey servers build theirs: an outer layer aggregates a middle layer by
// class, which aggregates the generic one, and every identifier a layer does
// not answer is passed to the layer below.
#pragma once

#include "com/ClassIdentifier.h"
#include "com/ClassRegistry.h"
#include "gdb/FieldInterfaces.h"
#include "surveycore/DataObjectSet.h"

namespace surveycore_test {

struct ILayer : IUnknown {
  COM_INTERFACE_ID("{220D4879-B353-40C1-915E-DEB6995A6771}");
  virtual int Layer() = 0;  // 2 middle, 3 outer
};
struct IOuterSet : ILayer {
  COM_INTERFACE_ID("{428A5B46-3B4C-4A95-8C29-F4BCAB637838}");
  COM_INTERFACE_BASE(ILayer);
};
struct IMiddleSet : ILayer {
  COM_INTERFACE_ID("{3E772471-BD17-4C6C-8151-0C5D7ACE86F2}");
  COM_INTERFACE_BASE(ILayer);
};
struct IOuterObject : ILayer {
  COM_INTERFACE_ID("{61C81F90-F4F2-48F8-8D3B-BAA653D3D3C7}");
  COM_INTERFACE_BASE(ILayer);
};
struct IMiddleObject : ILayer {
  COM_INTERFACE_ID("{49AC17F5-876B-4013-83CA-49C33CB3BB4C}");
  COM_INTERFACE_BASE(ILayer);
};

// Outer set (kind 3) around a middle set (kind 1) around the generic set; the
// outer set's objects are outer objects around middle objects around generic ones.
inline constexpr CLSID kOuterSetClsid = com::GuidLiteral("{C94391CF-B5B8-462F-89A0-B65B0C0491EF}");
inline constexpr CLSID kMiddleSetClsid = com::GuidLiteral("{B408766D-7CC9-467C-9400-F60275D2A516}");
inline constexpr CLSID kOuterObjectClsid =
    com::GuidLiteral("{C9094AC8-FB7F-4C3E-9629-8899A1BC4CBE}");
inline constexpr CLSID kMiddleObjectClsid =
    com::GuidLiteral("{8AA68CD8-87E1-4030-92F9-872512CC744E}");
inline constexpr int32_t kOuterKind = 3;
inline constexpr int32_t kMiddleKind = 1;

// Makes the four test classes creatable.
void RegisterLayerClasses();

// A nullable geodatabase field, made as the data sets make theirs.
com::ComPtr<IField> MakeField(const char* name, int32_t type = gdb::kFieldDouble,
                              int32_t length = 0);

}  // namespace surveycore_test
