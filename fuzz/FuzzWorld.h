#pragma once
// The game as a harness meets it: one engine for the process, a data folder
// of its own and the data-file key, so a loader reads an input the way a
// launch reads a stored or downloaded file. Reset() gives each input a fresh
// engine, an empty data folder and a closed record, so that one input never
// changes what the next one finds.
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace tempodash::fuzz {

class FuzzWorld {
 public:
  static FuzzWorld& Get();
  ~FuzzWorld();

  // A fresh engine, an empty data folder and no open record.
  void Reset();
  void Frames(int n);
  const std::string& dataDir() const { return dir_; }

  // Writes `bytes` as the whole file, making its folders.
  static void Write(const std::string& path, const std::string& bytes);
  // Writes `plain` encrypted with the data-file key, as the content server sends its lists.
  static void WriteEncrypted(const std::string& path, const std::string& plain);
  // A small stored song list of the normal levels 1001 to 1003, for inputs that name levels.
  static void WriteSmallSongList();

 private:
  FuzzWorld();
  std::unique_ptr<engine::Engine> engine_;
  std::string dir_;
};

}  // namespace tempodash::fuzz
