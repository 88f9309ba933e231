#include <gtest/gtest.h>
TEST(EnvelopeToolTest, Builds) {}
