#include "import/ImportCommand.h"

#include <cstring>
#include <ostream>

#include "import/SongImporter.h"

namespace tempodash {

bool ImportCommand::Parse(int argc, char** argv, int& i) {
  if (i + 1 >= argc) return false;
  if (std::strcmp(argv[i], "--import") == 0) {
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
  SongImporter::Request request;
  request.path = file_;
  request.difficulty = difficulty_;
  const SongImporter::Result result = SongImporter::Import(request);
  if (!result.ok) {
    err << "tempodash: " << result.error << "\n";
    return 1;
  }
  out << result.record.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
  return 0;
}

}  // namespace tempodash
