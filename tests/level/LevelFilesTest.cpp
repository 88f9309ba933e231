#include <gtest/gtest.h>
TEST(LevelFilesTest, Builds) {}
