/*
 * Fills a SongImporter request from the command line, runs it and prints the outcome. Parse stores
 * the options that Run reads later, so all arguments must be parsed before Run is called.
 */
#include "import/ImportCommand.h"

#include <sys/resource.h>

#include <cstring>
#include <ostream>

#include "import/SongImporter.h"

namespace tempodash {

bool ImportCommand::Parse(int argc, char** argv, int& i) {
  if (std::strcmp(argv[i], "--progress") == 0 || std::strcmp(argv[i], "--background") == 0) {
    (argv[i][2] == 'p' ? progress_ : background_) = true;
    return true;
  }
  // The remaining options need a value, so one standing last is left unconsumed.
  if (i + 1 >= argc) return false;
  if (std::strcmp(argv[i], "--import") == 0) {
    // Leaves `i` on the value, so a caller that then advances by one reaches the next option.
    file_ = argv[++i];
    return true;
  }
  if (std::strcmp(argv[i], "--difficulty") == 0) {
    difficulty_ = argv[++i];
    return true;
  }
  return false;
}

int ImportCommand::Run(std::ostream& out, std::ostream& err) const {
  if (background_) ::setpriority(PRIO_PROCESS, 0, 10);
  SongImporter::Request request;
  request.path = file_;
  request.difficulty = difficulty_;
  // Whole percents only: the reader redraws a bar, it needs no more.
  int shown = -1;
  std::string shownStage;
  auto progress = [&](double share, const std::string& stage) {
    const int percent = static_cast<int>(share * 100.0);
    // Shares 0.333 and 0.337 of one stage both give 33, so only the first is printed.
    if (percent == shown && stage == shownStage) return;
    shown = percent;
    shownStage = stage;
    // std::endl flushes, so a reader on a pipe sees each step at once.
    out << Json{{"progress", percent / 100.0}, {"stage", stage}}.dump() << std::endl;
  };
  const SongImporter::Result result =
      progress_ ? SongImporter::Import(request, progress) : SongImporter::Import(request);
  if (!result.ok) {
    err << "tempodash: " << result.error << "\n";
    return 1;
  }
  out << result.record.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
  return 0;
}

}  // namespace tempodash
