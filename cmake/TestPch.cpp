// Carries the precompiled GoogleTest header that every test program reuses; it holds no tests.
#include <gtest/gtest.h>
