#include <gtest/gtest.h>
TEST(EngineCoreTest, Builds) {}
