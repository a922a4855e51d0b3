// EditorTest: the project editor's fixture over the real application object.
#pragma once

#include "mainwin/testing/OverApplicationObject.h"
#include "tree/testing/ProjectEditorTest.h"

namespace designer::testing {

using EditorTest = OverApplicationObject<ProjectEditorTest>;

}  // namespace designer::testing
