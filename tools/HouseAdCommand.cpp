/*
 * Draws a video clip as numbered PNG frames, plus a closing picture, a banner and a JSON
 * description. Threads share the frames through an atomic counter; once they are joined, the
 * single pictures, the description and the optional stamp follow in that order. Each stage runs
 * only if those before it succeeded, which lets the later files vouch for the earlier ones.
 */
#include "tools/HouseAdCommand.h"

#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <ostream>
#include <thread>
#include <vector>

#include "core/JsonText.h"
#include "engine/io/FileUtil.h"
#include "tools/ContentTool.h"
#include "tools/housead/OrblineArt.h"

namespace tempodash::tools {

namespace fs = std::filesystem;
using housead::OrblineArt;

namespace {

std::string FrameName(int index) {
  // Pads to three digits: 7 gives frame_007.png. The size test keeps the unsigned subtraction from
  // wrapping for longer numbers. The "frame_" part must match the prefix written to clip.json.
  std::string digits = std::to_string(index);
  return "frame_" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits + ".png";
}

int HouseAd(const Args& args, CommandIO& io) {
  OptionParser options({"--stamp", "--frames"}, {});
  std::string error;
  if (!options.Parse(args, error) || options.positional().size() != 1) {
    io.err << "tempodash-content: " << (error.empty() ? "house-ad needs OUT_DIR (the resources folder)" : error)
           << "\n";
    return 2;
  }
  // --frames N draws only the first N frames (for quick looks); the description still names them all.
  int frames = OrblineArt::kFrames;
  // Values are clamped rather than refused: text that is not a number reads as 0 and becomes 1,
  // and too large a number becomes the full clip.
  if (options.Has("--frames")) frames = std::clamp(std::atoi(options.Value("--frames").c_str()), 1, frames);
  const fs::path dir = fs::path(options.positional()[0]) / "Ads" / "Orbline";
  std::error_code ec;
  // The result in ec is not examined; success is judged by the writes that follow.
  fs::create_directories(dir, ec);

  // Small frames compress about as well at a lower level and draw much faster.
  stbi_write_png_compression_level = 6;
  // One const object serves all workers, so Frame must be callable from several threads at once.
  const OrblineArt art;
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  auto work = [&] {
    // Each index goes to one worker, and after a failure no worker starts another frame.
    for (int i = next++; i < frames && !failed; i = next++)
      if (!engine::FileUtil::WriteAtomic(dir / FrameName(i), art.Frame(i).Png())) failed = true;
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned k = 0; k < threads; ++k) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  // The || chain skips the closing picture and banner when a frame failed, and stops at the first
  // write that fails.
  if (failed || !engine::FileUtil::WriteAtomic(dir / "end.png", art.EndPicture().Png()) ||
      !engine::FileUtil::WriteAtomic(dir / "banner.png", art.Banner().Png())) {
    io.err << "tempodash-content: house-ad: cannot write under " << dir.string() << "\n";
    return 1;
  }
  Json clip = Json::object();
  clip["fps"] = OrblineArt::kFps;
  clip["frameCount"] = OrblineArt::kFrames;
  clip["width"] = OrblineArt::kWidth;
  clip["height"] = OrblineArt::kHeight;
  clip["prefix"] = "frame_";
  // The description goes last: its presence says the frames are complete.
  if (!engine::FileUtil::WriteAtomic(dir / "clip.json", clip.dump(2) + "\n")) {
    io.err << "tempodash-content: house-ad: cannot write the clip description\n";
    return 1;
  }
  // Written after everything else, so a fresh stamp means that the whole run succeeded.
  if (options.Has("--stamp") && !engine::FileUtil::WriteAtomic(options.Value("--stamp"), "ok\n")) return 1;
  io.out << "house-ad: " << frames << " frames of " << OrblineArt::kWidth << "x" << OrblineArt::kHeight << " at "
         << OrblineArt::kFps << " fps in " << dir.string() << "\n";
  return 0;
}

}  // namespace

void HouseAdCommand::Register(ContentTool& tool) {
  tool.Add("house-ad", "house-ad [--stamp FILE] [--frames N] OUT_DIR", HouseAd);
}

}  // namespace tempodash::tools
