#pragma once
// Listens to a recording of the game's sound output and says whether the
// music and the sound effects were in step: where in the recording the song
// sits (checked every few seconds, so a jump or a slow drift of the music
// shows), and for every caught note, at which moment of the song its sound
// was heard compared with the note's own time.
//
// The song is found by normalised cross-correlation, first coarsely on a
// decimated copy over the whole start of the recording, then to the sample.
// A cue's sound is found in what is left once the aligned song (scaled to its
// level in the recording) is taken away, by correlating the opening of the
// effect's clip around the moment it should sound.
#include <string>
#include <vector>

namespace tempodash::tools {

struct SyncCue {
  double time = 0.0;  // seconds into the song
  int clip = 0;  // index into the effect clips
};

// What "in step" means for Verdict().
struct SyncLimits {
  int minWindows = 3;  // stretches of song found
  double maxSpreadMs = 2.0;  // the song's place in the recording may not move more
  double minHeardShare = 0.9;  // of the note sounds looked for
  // 95% of the note sounds within this of their notes: a note sounds in the
  // frame that catches it, so a slow frame rate (software drawing) and a device
  // buffer both add to it.
  double maxErrorMs = 50.0;
};

struct SyncReport {
  struct Window {
    double songTime = 0.0;  // start of the checked stretch of song
    double offset = 0.0;  // recording time of song time 0 there, seconds
    double score = 0.0;  // normalised correlation, 1 = identical
  };
  struct Hit {
    double cueTime = 0.0;
    double error = 0.0;  // song time at which it was heard minus its cue time, seconds
    double score = 0.0;
  };
  std::vector<Window> windows;
  std::vector<Hit> hits;  // the cues whose sound was found
  int cuesChecked = 0;
  // Where song time 0 sat, over the stretches heard clearly (all when none was).
  double offsetMin = 0.0, offsetMax = 0.0;

  std::string ToJson() const;
  // Empty when the recording is in step by `limits`, else what was wrong.
  std::string Verdict(const SyncLimits& limits) const;
  std::vector<double> ErrorsMs() const;  // sorted
};

struct SyncOptions {
  int rate = 44100;
  double windowSeconds = 1.0;  // length of each checked stretch of song
  double stepSeconds = 5.0;  // distance between checked stretches
  double searchSeconds = 30.0;  // how far into the recording the song may start
  double cueSearch = 0.1;  // a cue's sound is looked for this far either side
  double minScore = 0.5;  // weaker matches do not count
};

class AudioSync {
 public:
  // Mono signals at `options.rate`. False with `error` when the song cannot
  // be found in the recording.
  static bool Analyse(const std::vector<float>& recording, const std::vector<float>& song,
                      const std::vector<std::vector<float>>& clips, const std::vector<SyncCue>& cues,
                      const SyncOptions& options, SyncReport& report, std::string& error);
};

}  // namespace tempodash::tools
