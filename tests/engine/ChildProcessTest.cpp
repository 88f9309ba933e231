// A program run beside the frames: its arguments reach it as they are (no
// shell reads them), its output comes a line at a time without ever waiting,
// and one stopped or left running goes with its owner.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/io/ChildProcess.h"

namespace engine {
namespace {

bool PollUntilEnded(ChildProcess& child, std::vector<std::string>& lines) {
  for (int i = 0; i < 2000; ++i) {
    child.Poll();
    for (auto& l : child.TakeLines()) lines.push_back(l);
    if (!child.running()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST(ChildProcess, ArgumentsArriveAsTheyAreAndOutputComesByLines) {
  const std::string odd = "Löwe & 'Co' $(rm -rf x); \"live\" `id` *.wav";
  ChildProcess child;
  std::string error;
  ASSERT_TRUE(child.Start({"/usr/bin/printf", "%s\\n%s", odd, "last line without a newline"}, error)) << error;
  std::vector<std::string> lines;
  ASSERT_TRUE(PollUntilEnded(child, lines));
  EXPECT_EQ(child.exitCode(), 0);
  EXPECT_EQ(lines, (std::vector<std::string>{odd, "last line without a newline"}));
}

TEST(ChildProcess, ReportsFailuresAndStopsWhatRunsOn) {
  std::string error;
  {
    ChildProcess missing;
    EXPECT_FALSE(missing.Start({"/no/such/program"}, error));
    EXPECT_NE(error.find("/no/such/program"), std::string::npos) << error;
  }
  {
    ChildProcess failing;
    ASSERT_TRUE(failing.Start({"/bin/ls", "/no/such/folder"}, error));
    std::vector<std::string> lines;
    ASSERT_TRUE(PollUntilEnded(failing, lines));
    EXPECT_NE(failing.exitCode(), 0);
    EXPECT_NE(failing.errorText().find("/no/such/folder"), std::string::npos) << failing.errorText();
  }
  const auto start = std::chrono::steady_clock::now();
  {
    ChildProcess sleeper;
    ASSERT_TRUE(sleeper.Start({"/bin/sleep", "30"}, error));
    sleeper.Poll();
    EXPECT_TRUE(sleeper.running()) << "polling never waits for the child";
  }  // gone with its owner
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace engine
