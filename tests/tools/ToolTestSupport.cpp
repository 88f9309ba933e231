/*
 * Runs content-tool commands in-process with captured output, and reads back what they wrote,
 * turning an unreadable file into an empty string or a length of -1.
 */
#include "ToolTestSupport.h"

#include <mpg123.h>

#include <sstream>

#include "engine/io/FileUtil.h"
#include "tools/ContentTool.h"

namespace tempodash::test {

ToolRun RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = tools::ContentTool().Run(args, out, err);
  return {code, out.str(), err.str()};
}

std::string ReadFile(const std::string& path) { return engine::FileUtil::ReadAll(path).value_or(""); }

long Mp3Frames(const std::string& path, long* rate) {
  int err = 0;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) return -1;
  mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
  long frames = -1;
  if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
    // The scan reads the whole file first, because without it mpg123 may give an estimated length.
    mpg123_scan(mh);
    frames = static_cast<long>(mpg123_length(mh));
    long r = 0;
    int channels = 0, encoding = 0;
    mpg123_getformat(mh, &r, &channels, &encoding);
    if (rate) *rate = r;
    mpg123_close(mh);
  }
  mpg123_delete(mh);
  return frames;
}

}  // namespace tempodash::test
