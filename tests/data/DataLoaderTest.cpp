#include <gtest/gtest.h>
TEST(DataLoaderTest, Builds) {}
