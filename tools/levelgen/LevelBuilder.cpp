/*
 * Turns decoded audio into the Json parts of a level and tests them by playing. The road is
 * planned before the notes, because the note planner needs its pieces. The planned rows stay the
 * source: the rule check and the bot read the Json made from them, so each mend must be followed
 * by a new conversion. `out` is filled along the way and can hold a partial level after a false
 * return.
 */
#include "tools/levelgen/LevelBuilder.h"

#include "data/SongData.h"
#include "tools/levelgen/AutoplayCheck.h"
#include "tools/levelgen/DifficultyRules.h"
#include "tools/levelgen/LevelRepair.h"
#include "tools/levelgen/NotePlanner.h"
#include "tools/levelgen/TerrainPlanner.h"

namespace tempodash::tools::levelgen {

namespace {

// The level's seed comes from its name, so regenerating a song's level gives the same level.
uint64_t SeedOf(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  // The product wraps modulo 2^64, which is well defined for unsigned types. Reading bytes as
  // unsigned char gives non-ASCII names the same seed whether or not plain char is signed. A
  // change here reseeds the levels.
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

bool LevelBuilder::Build(const MonoAudio& audio, const LevelRequest& request, BuiltLevel& out, std::string& error,
                         const Progress& progress) {
  auto report = [&](double share, const char* what) {
    // An empty std::function throws when called, and null is the default.
    if (progress) progress(share, what);
  };
  const DifficultyRules* rules = DifficultyRules::Find(request.info.difficulty);
  if (!rules) {
    error = "unknown difficulty " + request.info.difficulty;
    return false;
  }
  if (audio.Seconds() < 5.0) {
    error = "the song is too short for a level (" + std::to_string(audio.Seconds()) + " s)";
    return false;
  }
  report(0.1, "finding the beat");
  out.analysis = BeatAnalyzer::Analyze(audio, request.model);
  const AudioAnalysis& analysis = out.analysis;
  report(0.5, "laying the road and the notes");
  const uint64_t seed = SeedOf(request.info.name + "/" + request.info.difficulty);
  TerrainPlanner terrainPlanner(analysis, *rules, seed);
  std::vector<TerrainRow> terrain = terrainPlanner.Plan();
  const std::vector<PieceSpan> pieces = TerrainPlanner::Pieces(terrain);
  NotePlanner notePlanner(analysis, *rules, pieces, seed);
  std::vector<NoteRow> notes = notePlanner.Plan();
  if (notes.empty()) {
    error = "found no beat to place notes on";
    return false;
  }
  SongRecordInfo info = request.info;
  info.bpm = analysis.bpm;
  info.lengthMs = analysis.lengthMs;
  out.record = LevelFiles::Record(info);
  out.notes = LevelFiles::Notes(notes);
  out.terrain = LevelFiles::Terrain(terrain);
  // A level that breaks its own rules is a generator fault: refuse to write it.
  std::vector<std::string> problems = LevelFiles::Check(out.notes, out.terrain, analysis.lengthMs, *rules);
  if (!problems.empty()) {
    error = problems.front();
    return false;
  }
  // The bot plays what was made; where it fails, the spot is mended and the level played again.
  const int endMs = SongData(out.record).EndTime();
  out.repairs = 0;
  for (;;) {
    // Stays below 1 until the end: 0.6 on the first play, about 0.987 after 30 repairs.
    report(0.6 + 0.4 * out.repairs / (kMaxRepairs + 1), "playing the level through");
    const AutoplayVerdict verdict = AutoplayCheck::Play(out.notes, out.terrain, endMs, 1, nullptr);
    if (!verdict.started) {
      error = "the level cannot make a run: " + verdict.error;
      return false;
    }
    if (verdict.winnable) break;
    const int where = verdict.crashMs >= 0 ? verdict.crashMs : verdict.missMs.empty() ? -1 : verdict.missMs.front();
    // The limit is tested first, so there are at most 30 mends and 31 plays. A mend that changes
    // nothing also ends the loop, as the next play would meet the same level.
    if (out.repairs >= kMaxRepairs || !LevelRepair::Mend(notes, terrain, verdict, *rules)) {
      error = "the autoplay bot still fails at " + std::to_string(where) + " ms after " + std::to_string(out.repairs) +
              " repairs";
      return false;
    }
    ++out.repairs;
    out.notes = LevelFiles::Notes(notes);
    out.terrain = LevelFiles::Terrain(terrain);
    // Mending can drop a note even where that breaks the reach rule, so the rules are checked
    // again before the next play.
    problems = LevelFiles::Check(out.notes, out.terrain, analysis.lengthMs, *rules);
    if (!problems.empty()) {
      error = "mending the spot at " + std::to_string(where) + " ms broke a rule: " + problems.front();
      return false;
    }
  }
  out.rows = static_cast<int>(notes.size());
  out.objects = 0;
  for (const NoteRow& r : notes)
    for (int l : r.lanes) out.objects += l != 0;
  // Counted afresh, because mending may have turned JUMP rows into LINE rows since `pieces` was
  // made.
  out.pieces = static_cast<int>(TerrainPlanner::Pieces(terrain).size());
  report(1.0, "done");
  return true;
}

}  // namespace tempodash::tools::levelgen
