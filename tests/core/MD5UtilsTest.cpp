/*
 * Checks the file digest against the well-known MD5 of "abc" and tells two failures apart: a
 * missing file gives empty text, a folder throws.
 */
#include <gtest/gtest.h>

#include "core/MD5Utils.h"
#include "engine/io/FileUtil.h"

#include "tests/support/TestEnvironment.h"

using namespace tempodash;

TEST(MD5Utils, DigestsFilesAndReportsMissingOnes) {
  test::TempDir dir;
  std::string path = (dir.path() / "f.txt").string();
  ASSERT_TRUE(engine::FileUtil::WriteAtomic(path, "abc"));
  EXPECT_EQ(MD5Utils::GetMD5HashFromFile(path), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(MD5Utils::GetMD5HashFromFile((dir.path() / "missing").string()), "");
  try {
    MD5Utils::GetMD5HashFromFile(dir.str());
    FAIL() << "a folder cannot be digested";
  } catch (const std::runtime_error& e) {
    // A search limited to position 0 is a prefix check, leaving the message's ending free.
    EXPECT_EQ(std::string(e.what()).rfind("GetMD5HashFromFile() fail,error:", 0), 0u);
  }
}
