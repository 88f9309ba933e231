/*
 * Encrypts and decrypts single files, encrypts folders of JSON, and prints MD5 digests. The cipher
 * commands parse their options, settle key and IV through ChooseCipher, and only then touch files,
 * so a bad option writes nothing. Bad usage gives code 2, and a file that cannot be read, opened
 * or written gives 1. Files that belong together must be made and opened with the same --paint,
 * --key and --iv-hex choices.
 */
#include "tools/EnvelopeCommands.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "core/AESUtils.h"
#include "core/GameConfig.h"
#include "core/MD5Utils.h"
#include "core/Settings.h"
#include "engine/io/FileUtil.h"
#include "tools/ContentTool.h"

namespace tempodash::tools {

namespace fs = std::filesystem;

namespace {

// Key and IV text for a command: the build's unless --key / --iv-hex say otherwise.
// Neither value is ever printed.
struct CipherChoice {
  std::string key;
  // IV in the text form the AES calls take, converted from the stored bytes by ChooseCipher.
  std::string vector;
};

// Fills both fields or returns false with error set. The IV choice does not depend on --paint,
// which switches the key alone.
bool ChooseCipher(const OptionParser& options, CipherChoice& choice, std::string& error) {
  choice.key = options.Has("--paint") ? GameConfig::PaintAesKey() : GameConfig::aesKey();
  // An explicit key is applied last, so it wins even when --paint is also given.
  if (options.Has("--key")) choice.key = options.Value("--key");
  std::string stored = Settings::Get().ivBytes;
  if (options.Has("--iv-hex")) {
    stored = Settings::HexToBytes(options.Value("--iv-hex"));
    // The check is on decoded bytes, two hex digits each, so 32 digits give the 16 bytes of one
    // AES block.
    if (stored.size() != 16) {
      error = "--iv-hex needs 16 bytes as 32 hex digits";
      return false;
    }
  }
  choice.vector = AESUtils::IvTextFromStoredBytes(stored);
  return true;
}

// Returns the bad-usage code so that callers can report and leave in one statement.
int Usage(CommandIO& io, const std::string& message) {
  io.err << "tempodash-content: " << message << "\n";
  return 2;
}

// Shared body of encrypt and decrypt. OUT is written only after the whole text has been converted
// in memory, so a failed decryption leaves an existing OUT as it was.
int Convert(const Args& args, CommandIO& io, bool encrypt) {
  OptionParser options({"--key", "--iv-hex"}, {"--paint"});
  std::string error;
  if (!options.Parse(args, error)) return Usage(io, error);
  if (options.positional().size() != 2)
    return Usage(io, std::string(encrypt ? "encrypt" : "decrypt") + " needs IN and OUT");
  CipherChoice cipher;
  if (!ChooseCipher(options, cipher, error)) return Usage(io, error);
  const std::string& in = options.positional()[0];
  const std::string& out = options.positional()[1];
  auto text = engine::FileUtil::ReadAll(in);
  if (!text) {
    io.err << "tempodash-content: cannot read " << in << "\n";
    return 1;
  }
  std::string result;
  if (encrypt) {
    result = AESUtils::AESEncrypt(*text, cipher.key, cipher.vector);
  } else {
    // Caught here rather than in Run so that the message can name the input file and point at the
    // key as a possible cause.
    try {
      result = AESUtils::AESDecrypt(*text, cipher.key, cipher.vector);
    } catch (const AESError& e) {
      io.err << "tempodash-content: " << in << " is not a valid envelope for this key: " << e.what() << "\n";
      return 1;
    }
  }
  if (!engine::FileUtil::WriteAtomic(out, result)) {
    io.err << "tempodash-content: cannot write " << out << "\n";
    return 1;
  }
  return 0;
}

// Takes the arguments as they are, with no option parsing. An empty digest is how the hash call
// reports a file it could not find.
int Md5(const Args& args, CommandIO& io) {
  if (args.size() != 1) return Usage(io, "md5 needs FILE");
  std::string digest = MD5Utils::GetMD5HashFromFile(args[0]);
  if (digest.empty()) {
    io.err << "tempodash-content: no such file " << args[0] << "\n";
    return 1;
  }
  io.out << digest << "\n";
  return 0;
}

// Encrypts every *.json below SRC/<folder>/ into DEST/<folder>/<file name>.
int EncryptFolder(const fs::path& src, const fs::path& dest, const std::string& folder, const CipherChoice& cipher,
                  CommandIO& io) {
  fs::path from = src / folder;
  // Subfolders are flattened: SRC/Level/a/x.json becomes DEST/Level/x.json. File names must
  // therefore be unique within a folder, or the path that sorts later overwrites the earlier one.
  fs::path to = dest / folder;
  std::error_code ec;
  std::vector<fs::path> files;
  // A folder that does not exist leaves the list empty, so the command reports 0 files and
  // succeeds.
  if (fs::is_directory(from, ec)) {
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory iteration has no defined order; sorting makes the processing order, and so the first
  // file to fail, repeatable.
  std::sort(files.begin(), files.end());
  io.out << "encrypting into " << to.string() << "\n" << files.size() << " files\n";
  for (const fs::path& file : files) {
    auto text = engine::FileUtil::ReadAll(file);
    if (!text) {
      io.err << "tempodash-content: cannot read " << file.string() << "\n";
      return 1;
    }
    // The first failure ends the run, and files written before it stay in place.
    if (!engine::FileUtil::WriteAtomic(to / file.filename(), AESUtils::AESEncrypt(*text, cipher.key, cipher.vector))) {
      io.err << "tempodash-content: cannot write " << (to / file.filename()).string() << "\n";
      return 1;
    }
  }
  return 0;
}

// Each folder is handled only when its flag is given; with neither flag nothing is encrypted and
// the result is 0. Both folders share one cipher choice.
int EncryptTree(const Args& args, CommandIO& io) {
  OptionParser options({"--key", "--iv-hex"}, {"--level", "--game-data", "--paint"});
  std::string error;
  if (!options.Parse(args, error)) return Usage(io, error);
  if (options.positional().size() != 2) return Usage(io, "encrypt-tree needs SRC and DEST");
  CipherChoice cipher;
  if (!ChooseCipher(options, cipher, error)) return Usage(io, error);
  fs::path src = options.positional()[0], dest = options.positional()[1];
  // A failure in Level returns before GameData is started.
  if (options.Has("--level") && EncryptFolder(src, dest, "Level", cipher, io) != 0) return 1;
  if (options.Has("--game-data") && EncryptFolder(src, dest, "GameData", cipher, io) != 0) return 1;
  return 0;
}

}  // namespace

// encrypt and decrypt differ only in the bool passed to Convert, so a new option must be added
// there and in both usage lines.
void EnvelopeCommands::Register(ContentTool& tool) {
  tool.Add("encrypt", "encrypt [--paint] [--key K] [--iv-hex H] IN OUT",
           [](const Args& a, CommandIO& io) { return Convert(a, io, true); });
  tool.Add("decrypt", "decrypt [--paint] [--key K] [--iv-hex H] IN OUT",
           [](const Args& a, CommandIO& io) { return Convert(a, io, false); });
  tool.Add("md5", "md5 FILE", Md5);
  tool.Add("encrypt-tree", "encrypt-tree [--level] [--game-data] [--paint] [--key K] [--iv-hex H] SRC DEST",
           EncryptTree);
}

}  // namespace tempodash::tools
