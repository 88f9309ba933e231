/*
 * Merges one-song record files into a single JSON array, which is written once all records have
 * passed their checks. Blank audio and picture URLs are filled in from the base URL, and the hot
 * and new marks follow from each record's place on the command line. A bad record ends the command
 * before the output is touched.
 */
#include "tools/SongListCommand.h"

#include <ostream>
#include <string>

#include "core/ContentServer.h"
#include "core/JsonText.h"
#include "core/NumberParse.h"
#include "engine/io/FileUtil.h"
#include "tools/ContentTool.h"

namespace tempodash::tools {

namespace {

constexpr size_t kRecordValues = 17;
// Positions within a record; pack-server reads the id, name and URLs of the finished list at the
// same positions.
constexpr size_t kLevelId = 0, kName = 1, kSongUrl = 6, kImgUrl = 8, kIsHot = 14, kIsNew = 15;

int Usage(CommandIO& io, const std::string& message) {
  io.err << "tempodash-content: " << message << "\n";
  return 2;
}

// Every record gets its audio and cover addresses on the content server when
// levelgen left them empty: BASE/music/NAME.mp3 and BASE/pictures/SONGID.png,
// where the server pack lays them out.
int SongList(const Args& args, CommandIO& io) {
  OptionParser options({"--base-url", "--hot", "--new"}, {});
  std::string error;
  if (!options.Parse(args, error)) return Usage(io, error);
  if (options.positional().size() < 2) return Usage(io, "songlist needs OUT and at least one RECORD file");
  const std::string base = options.Value("--base-url");
  const int hotCount = NumberParse::ParseInt(options.Value("--hot", "0"));
  const int newCount = NumberParse::ParseInt(options.Value("--new", "0"));
  Json list = Json::array();
  // Index 0 is OUT, so the records start at 1.
  for (size_t i = 1; i < options.positional().size(); ++i) {
    const std::string& file = options.positional()[i];
    auto text = engine::FileUtil::ReadAll(file);
    if (!text) {
      io.err << "tempodash-content: cannot read " << file << "\n";
      return 1;
    }
    Json record = JsonText::Parse(*text);
    if (!record.is_array() || record.size() < kRecordValues) {
      io.err << "tempodash-content: " << file << " is not a 17-value song record\n";
      return 1;
    }
    const std::string name = JsonText::CellText(record[kName]);
    if (!ContentServer::IsSafeName(name)) {
      io.err << "tempodash-content: " << file << " names an unusable song \"" << name << "\"\n";
      return 1;
    }
    // An id of 3012 becomes 12 and its picture 12.png, the number pack-server looks up under
    // Pictures.
    const int songId = NumberParse::ParseInt(JsonText::CellText(record[kLevelId])) % 1000;
    // An address already in the record is kept, and without --base-url a blank one stays blank.
    // The base is joined as given, so pass it without a trailing slash.
    if (JsonText::CellText(record[kSongUrl]).empty() && !base.empty())
      record[kSongUrl] = base + "/music/" + ContentServer::EscapePathSegment(name) + ".mp3";
    if (JsonText::CellText(record[kImgUrl]).empty() && !base.empty())
      record[kImgUrl] = base + "/pictures/" + std::to_string(songId) + ".png";
    const int position = static_cast<int>(i) - 1;
    // The first songs are the hot ones; the last ones are marked new.
    record[kIsHot] = position < hotCount ? "1" : "0";
    // With 5 records and --new 2 the bound is 6 - 1 - 2 = 3, so positions 3 and 4 are marked. In a
    // short list a song can be both hot and new.
    record[kIsNew] = position >= static_cast<int>(options.positional().size()) - 1 - newCount ? "1" : "0";
    list.push_back(std::move(record));
  }
  const std::string& out = options.positional()[0];
  if (!engine::FileUtil::WriteAtomic(out, list.dump(2) + "\n")) {
    io.err << "tempodash-content: cannot write " << out << "\n";
    return 1;
  }
  io.out << list.size() << " songs\n";
  return 0;
}

}  // namespace

void SongListCommand::Register(ContentTool& tool) {
  tool.Add("songlist", "songlist [--base-url URL] [--hot N] [--new N] OUT RECORD...", SongList);
}

}  // namespace tempodash::tools
