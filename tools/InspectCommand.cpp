/*
 * Builds a level's road without showing it and prints a summary line and a JSON report of what was
 * placed. Inspect reads both level files, sets up a GameManager with a fixed seed, theme and car,
 * lets it run a few frames and passes it to Report. It changes process-wide state (log sink,
 * random generator, CarPaint hooks) and puts the sink and hooks back before returning.
 * ReadLevelFile is shared with other commands.
 */
#include "tools/InspectCommand.h"

#include <charconv>
#include <memory>
#include <ostream>

#include "core/JsonText.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/io/FileUtil.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "level/CarPaint.h"
#include "level/GameManager.h"
#include "level/GameSceneContent.h"
#include "level/RoadCreator.h"
#include "level/TrackBuilder.h"
#include "tools/ContentTool.h"

namespace tempodash::tools {

namespace {

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

bool ParseInt(const std::string& text, int& value) {
  // The whole text must be used up, so "12x", "+5" and an empty string fail, as does a number too
  // large for int; "-5" passes.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Tries plain JSON first and the encrypted envelope second. On failure the message carries only
// the second attempt's reason, since the first exception is dropped.
bool InspectCommand::ReadLevelFile(const std::string& path, Json& document, std::string& error) {
  auto text = engine::FileUtil::ReadAll(path);
  if (!text) {
    error = "cannot read " + path;
    return false;
  }
  try {
    document = JsonText::Parse(*text);
    return true;
  } catch (const std::exception&) {
  }
  try {
    document = DataManager::DecryptDocument(*text);
    return true;
  } catch (const std::exception& e) {
    error = path + " is neither JSON nor a data file for this build's key: " + e.what();
    return false;
  }
}

namespace {

// Reads the finished scene and changes nothing in it. It relies on InitData having succeeded,
// because it follows each piece's spline and the track's placements.
Json Report(GameManager& game) {
  Json out = Json::object();
  out["GameSpeed"] = game.GameSpeed;
  out["TotalScore"] = game.TotalScore;
  Json pieces = Json::array();
  for (RoadCreator* piece : game.PathList) {
    const engine::Spline& s = *piece->spline;
    pieces.push_back({{"type", piece->terrainType},
                      {"length", s.Length()},
                      {"first", Vec(s.ControlPoint(0).localPosition())},
                      {"last", Vec(s.ControlPoint(s.ControlPointCount() - 1).localPosition())}});
  }
  out["pieces"] = std::move(pieces);
  Json coins = Json::array();
  for (size_t i = 0; i < game.noteVector->childCount(); ++i) {
    engine::GameObject* child = game.noteVector->GetChild(i);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix "cash". Other children of noteVector are skipped.
    if (child->name().rfind("cash", 0) == 0) coins.push_back(Vec(child->transform().localPosition()));
  }
  out["coins"] = std::move(coins);
  out["decorations"] = game.objVector->childCount();
  out["robots"] = game.robotVector->childCount();
  Json notes = Json::array();
  for (const TrackBuilder::Placement& p : game.track().placements()) {
    // A placement refers to its note by index, so type and lane come from NoteDataList while
    // piece, tf and position come from the placement.
    const NoteData& note = game.NoteDataList[p.noteIndex];
    notes.push_back(
        {{"type", note.Type}, {"lane", note.Path}, {"piece", p.pathIndex}, {"tf", p.tf}, {"pos", Vec(p.pos)}});
  }
  out["notes"] = std::move(notes);
  return out;
}

int Inspect(const Args& args, CommandIO& io) {
  OptionParser options({"--end-ms", "--seed", "--theme"}, {"--battle"});
  std::string error;
  if (!options.Parse(args, error) || options.positional().size() != 2 || !options.Has("--end-ms")) {
    io.err << "tempodash-content: " << (error.empty() ? "inspect needs NOTE_FILE TERRAIN_FILE --end-ms N" : error)
           << "\n";
    return 2;
  }
  int endMs = 0, seed = 1, theme = 0;
  // ParseInt leaves its target alone when the text has no number, but every failure returns here,
  // so the defaults matter only for absent options.
  if (!ParseInt(options.Value("--end-ms"), endMs) || !ParseInt(options.Value("--seed", "1"), seed) ||
      !ParseInt(options.Value("--theme", "0"), theme) || theme < 0 || theme > 2) {
    io.err << "tempodash-content: --end-ms and --seed take whole numbers, --theme 0, 1 or 2\n";
    return 2;
  }
  Json notes, terrain;
  if (!InspectCommand::ReadLevelFile(options.positional()[0], notes, error) ||
      !InspectCommand::ReadLevelFile(options.positional()[1], terrain, error)) {
    io.err << "tempodash-content: " << error << "\n";
    return 1;
  }

  // An engine that already exists is reused. One made here is declared before the sink guard, so
  // it is destroyed after the guard has restored the sink.
  std::unique_ptr<engine::Engine> ownEngine;
  if (!engine::Engine::Instance()) ownEngine = std::make_unique<engine::Engine>();
  // Developer log lines of the set-up go to the error stream.
  auto previous = engine::Log::SetSink([&io](engine::LogLevel, std::string_view line) { io.err << line << "\n"; });
  struct Restore {
    engine::Log::Sink sink;
    ~Restore() { engine::Log::SetSink(sink); }
  } restore{previous};

  // Seeded before the manager is created, so what the set-up draws from this generator starts from
  // --seed.
  engine::Random::InitState(static_cast<uint64_t>(seed));
  // A level check never reads or changes the player's record: car 1, factory paint.
  CarPaint::SetCarSource([] { return 1; });
  CarPaint::SetPaintStep([](engine::GameObject&, int) {});
  GameManager* game = GameSceneContent::CreateGameManager();
  game->SetTheme(theme);
  // The two documents decoded below take the place of the manager's own loading, so this must be
  // set before InitData.
  game->loadLevelFiles = false;
  game->CurrentSong.SetSongName(options.positional()[0]);
  game->CurrentSong.SetEndTime(endMs);
  game->IsOnlineMode = options.Has("--battle");
  if (game->IsOnlineMode) {
    game->battleSeats.push_back({});
    // One empty seat comes first, then one for each number drawn, stored one higher than drawn.
    for (int model : GameManager::GetMyRandom(12, 3)) game->battleSeats.push_back({model + 1, {}});
  }
  try {
    game->DecodeNoteList(notes);
    game->DecodeTerrainData(terrain);
  } catch (const std::exception& e) {
    io.err << "tempodash-content: the level files do not read: " << e.what() << "\n";
    // This early exit needs the same clean-up as the normal one: destroy the game object, then
    // drop the CarPaint hooks, which would otherwise stay in place for later commands in the
    // process.
    engine::GameObject::DestroyImmediate(game->gameObject());
    CarPaint::Reset();
    return 1;
  }
  bool built = game->InitData();
  int result = 1;
  if (built) {
    // The robots arrive a tenth of a second after the set-up.
    for (int frame = 0; frame < 15; ++frame) engine::Engine::Instance()->Frame(1.0f / 60.0f);
    Json report = Report(*game);
    io.out << "road: " << game->PathList.size() << " pieces, " << game->GetRoadLength() << " units, speed "
           << game->GameSpeed << "; " << game->NoteTFDataList.size() << " notes\n";
    io.out << report.dump() << "\n";
    result = 0;
  }
  // Reached whether or not InitData succeeded; when it failed, no report is printed and the result
  // stays 1.
  engine::GameObject::DestroyImmediate(game->gameObject());
  CarPaint::Reset();
  return result;
}

}  // namespace

void InspectCommand::Register(ContentTool& tool) {
  tool.Add("inspect", "inspect NOTE_FILE TERRAIN_FILE --end-ms N [--battle] [--seed N] [--theme 0|1|2]", Inspect);
}

}  // namespace tempodash::tools
