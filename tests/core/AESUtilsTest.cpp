#include <gtest/gtest.h>
TEST(AESUtilsTest, Builds) {}
