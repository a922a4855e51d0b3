#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "schematic/Classes.h"
#include "schematic/ProjectInterfaces.h"

TEST(VxProject, is_creatable_by_class_identifier) {
  com::ComPtr<IVxProject> project;
  ASSERT_EQ(S_OK, com::CreateObject(schematic::kClsidVxProject, &project));
  VARIANT_BOOL open = VARIANT_TRUE;
  EXPECT_EQ(S_OK, project->IsOpen(&open));
  EXPECT_EQ(VARIANT_FALSE, open);
}
