// Carries a precompiled header that test programs reuse (corvane_reuse_test_pch); no tests.
#include <gtest/gtest.h>
