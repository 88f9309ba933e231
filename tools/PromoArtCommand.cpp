/*
 * Draws icons, animations and banners for a fixed table of apps and writes them with an XML list
 * that points at them. Write goes through Apps; Icon and Banner compose a Picture from shapes,
 * each given to Picture::Fill as a distance function and a colour function, and the finished
 * pixels go to Png or GifEncoder. Shapes are painted over what is already there, so the order of
 * Fill calls decides what is on top. Nothing random or time-dependent enters the drawing.
 */
#include "tools/PromoArtCommand.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>

#include "engine/io/FileUtil.h"
#include "tools/ContentTool.h"
#include "tools/GifEncoder.h"

namespace tempodash::tools {

namespace fs = std::filesystem;

namespace {

constexpr float kPi = 3.14159265f;

// Channels run 0..1 and are not multiplied by alpha; the defaults make a new pixel fully
// transparent.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

Rgba Hex(unsigned c, float a = 1.0f) {
  return {static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
          static_cast<float>(c & 0xFF) / 255.0f, a};
}
Rgba Mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// A picture in floats, composed shape by shape with antialiased edges.
struct Picture {
  int w, h;
  std::vector<Rgba> px;
  Picture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height)) {}

  // Paints `color` over every pixel with coverage from a signed distance (negative inside).
  template <typename Sdf, typename Color>
  void Fill(Sdf sdf, Color color) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
        // A one-pixel ramp across the outline: distance -0.5 or less is full cover, 0 is half, 0.5
        // or more is none. This relies on sdf returning pixels, taken at the pixel's centre.
        const float cover = std::clamp(0.5f - sdf(fx, fy), 0.0f, 1.0f);
        if (cover <= 0.0f) continue;
        Rgba c = color(fx, fy);
        const float a = c.a * cover;
        Rgba& d = px[static_cast<size_t>(y * w + x)];
        // Source-over blending with unmultiplied colours, hence the division by `out`. White at
        // alpha 0.5 on opaque black gives out = 1 and 0.5 grey; on a clear pixel it gives out =
        // 0.5 and stays pure white.
        const float out = a + d.a * (1.0f - a);
        if (out <= 0.0f) continue;
        d.r = (c.r * a + d.r * d.a * (1.0f - a)) / out;
        d.g = (c.g * a + d.g * d.a * (1.0f - a)) / out;
        d.b = (c.b * a + d.b * d.a * (1.0f - a)) / out;
        // Alpha goes last because the three channels above still need the old d.a.
        d.a = out;
      }
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
      out[i * 4] = static_cast<uint8_t>(std::lround(std::clamp(px[i].r, 0.0f, 1.0f) * 255.0f));
      out[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(px[i].g, 0.0f, 1.0f) * 255.0f));
      out[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(px[i].b, 0.0f, 1.0f) * 255.0f));
      out[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(px[i].a, 0.0f, 1.0f) * 255.0f));
    }
    return out;
  }
};

// Signed distance with half sizes hw and hh and corner radius r. With hw = hh = 10, r = 3 and the
// centre at 0, point (12, 0) has qx = 5 and qy = -7, so the result is 5 + 0 - 3 = 2 pixels
// outside.
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
  const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// A five-pointed star as the distance to its outline (good enough for filling).
float Star(float x, float y, float cx, float cy, float r, float turn) {
  const float a = std::atan2(y - cy, x - cx) - turn;
  const float seg = 2.0f * kPi / 5.0f;
  // 10 pi is 25 whole segments: it makes the angle positive for fmod without shifting the phase.
  float k = std::fmod(a + 10.0f * kPi, seg) / seg;  // 0..1 across one point
  k = std::abs(k - 0.5f) * 2.0f;  // 0 at a valley, 1 at a point
  // The outline's radius in this direction, from 0.45 r at a valley to r at a point; squaring k
  // makes the points narrower.
  const float edge = r * (0.45f + 0.55f * k * k);
  return std::hypot(x - cx, y - cy) - edge;
}

// The glyph of an app at animation phase `t` (0..1), drawn in a square at (cx, cy) of size s.
void Glyph(Picture& p, int glyph, float cx, float cy, float s, float t) {
  const Rgba white = Hex(0xFFFFFF), soft = Hex(0xFFFFFF, 0.35f);
  const float wave = std::sin(t * 2.0f * kPi);
  // Sizes are fractions of s, so a glyph looks alike at any resolution. Each case looks the same
  // at t = 1 as at t = 0, which lets the GIF loop without a jump; a new case has to keep that.
  switch (glyph) {
    case 0: {  // an orchard: three fruits on a branch, bobbing in turn
      p.Fill([&](float x, float y) { return RoundedBox(x, y, cx, cy - s * 0.18f, s * 0.34f, s * 0.035f, s * 0.03f); },
             [&](float, float) { return soft; });
      for (int i = 0; i < 3; ++i) {
        const float bob = std::sin((t + static_cast<float>(i) / 3.0f) * 2.0f * kPi) * s * 0.04f;
        const float fx = cx + (static_cast<float>(i) - 1.0f) * s * 0.25f, fy = cy + s * 0.05f + bob;
        p.Fill([&](float x, float y) { return Circle(x, y, fx, fy, s * 0.11f); }, [&](float, float) { return white; });
      }
      break;
    }
    case 1: {  // a comet: a star with a trail, turning
      for (int i = 3; i >= 1; --i) {
        const float off = static_cast<float>(i) * s * 0.09f;
        p.Fill([&](float x,
                   float y) { return Circle(x, y, cx - off, cy + off, s * (0.13f - 0.025f * static_cast<float>(i))); },
               [&](float, float) { return Hex(0xFFFFFF, 0.18f * static_cast<float>(4 - i)); });
      }
      // Turns by only a fifth of a circle per loop, which brings a five-pointed star back onto
      // itself.
      p.Fill([&](float x,
                 float y) { return Star(x, y, cx + s * 0.06f, cy - s * 0.06f, s * 0.26f, t * 2.0f * kPi / 5.0f); },
             [&](float, float) { return white; });
      break;
    }
    case 2: {  // a drum: rings pulsing out from a skin
      for (int i = 0; i < 2; ++i) {
        // Half a cycle apart; a ring has faded to alpha 0 by the time its radius jumps back from
        // 0.42 s to 0.2 s.
        const float grow = std::fmod(t + static_cast<float>(i) * 0.5f, 1.0f);
        const float r = s * (0.2f + 0.22f * grow);
        p.Fill([&](float x, float y) { return std::abs(Circle(x, y, cx, cy, r)) - s * 0.025f; },
               [&](float, float) { return Hex(0xFFFFFF, 0.7f * (1.0f - grow)); });
      }
      p.Fill([&](float x, float y) { return Circle(x, y, cx, cy, s * (0.19f + 0.015f * wave)); },
             [&](float, float) { return white; });
      break;
    }
    case 3: {  // tiles: a 3 x 3 grid with one tile sliding
      const float step = s * 0.22f, half = s * 0.09f;
      for (int gy = -1; gy <= 1; ++gy)
        for (int gx = -1; gx <= 1; ++gx) {
          float tx = cx + static_cast<float>(gx) * step, ty = cy + static_cast<float>(gy) * step;
          const bool sliding = gx == 1 && gy == 1;
          // wave in -1..1 becomes 0..1 step to the left: at t = 0 the tile is half way, at t =
          // 0.25 it fills the gap.
          if (sliding) tx -= step * (0.5f + 0.5f * wave);
          if (gx == 0 && gy == 1) continue;  // the gap the tile slides into
          p.Fill([&](float x, float y) { return RoundedBox(x, y, tx, ty, half, half, s * 0.03f); },
                 [&](float, float) { return sliding ? white : Hex(0xFFFFFF, 0.75f); });
        }
      break;
    }
    default: {  // a knot: two rings linked, one turning around the other
      const float a = t * 2.0f * kPi;
      const float ox = std::cos(a) * s * 0.12f, oy = std::sin(a) * s * 0.06f;
      p.Fill([&](float x, float y) { return std::abs(Circle(x, y, cx - ox, cy - oy, s * 0.2f)) - s * 0.04f; },
             [&](float, float) { return Hex(0xFFFFFF, 0.8f); });
      p.Fill([&](float x, float y) { return std::abs(Circle(x, y, cx + ox, cy + oy, s * 0.2f)) - s * 0.04f; },
             [&](float, float) { return white; });
      break;
    }
  }
}

// The icon's plate: a rounded square with a diagonal gradient and a soft shine.
void Plate(Picture& p, const PromoArtCommand::App& app) {
  const float s = static_cast<float>(p.w);
  const Rgba a = Hex(app.colorA), b = Hex(app.colorB);
  // Half a side minus 1 leaves a pixel of margin, so the soft edge is not cut off by the picture's
  // border.
  p.Fill([&](float x, float y) { return RoundedBox(x, y, s / 2, s / 2, s / 2 - 1, s / 2 - 1, s * 0.2f); },
         [&](float x, float y) { return Mix(a, b, std::clamp((x + y) / (2.0f * s), 0.0f, 1.0f)); });
  p.Fill([&](float x, float y) { return Circle(x, y, s * 0.3f, s * 0.22f, s * 0.42f); },
         [&](float, float) { return Hex(0xFFFFFF, 0.08f); });
}

Picture Icon(const PromoArtCommand::App& app, int size, float t) {
  Picture p(size, size);
  Plate(p, app);
  const float s = static_cast<float>(size);
  Glyph(p, app.glyph, s / 2, s / 2, s, t);
  return p;
}

Picture Banner(const PromoArtCommand::App& app) {
  constexpr int W = 1200, H = 180;
  Picture p(W, H);
  const Rgba dark = Hex(0x10142A), a = Hex(app.colorA), b = Hex(app.colorB);
  p.Fill([&](float x, float y) { return RoundedBox(x, y, W / 2.0f, H / 2.0f, W / 2.0f - 1, H / 2.0f - 1, 30.0f); },
         [&](float x, float) {
           // Flat up to x = 250, then rising to 1 at x = 1200. At x = 725, k = 0.5 and the share
           // of app colour is 0.25 + 0.6 * 0.25 = 0.4.
           const float k = std::clamp((x - 250.0f) / 950.0f, 0.0f, 1.0f);
           return Mix(dark, Mix(a, b, k), 0.25f + 0.6f * k * k);
         });
  // Bubbles of the app's colours towards the right, where no text sits.
  for (int i = 0; i < 9; ++i) {
    // Scattered by remainders of i rather than random numbers, so each build places them alike: i
    // = 1 gives cx = 700 + 52 + 14 = 766, cy = 83 and r = 17.
    const float cx = 700.0f + static_cast<float>(i) * 52.0f + static_cast<float>((i * 37) % 23);
    const float cy = 30.0f + static_cast<float>((i * 53) % 120);
    const float r = 14.0f + static_cast<float>((i * 29) % 26);
    p.Fill([&](float x, float y) { return Circle(x, y, cx, cy, r); },
           [&](float, float) { return Hex(0xFFFFFF, 0.08f + 0.02f * static_cast<float>(i % 3)); });
  }
  Glyph(p, app.glyph, 1132.0f, H / 2.0f, 116.0f, 0.15f);
  return p;
}

void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// An empty string stands for a failed encode; Write tests for it.
std::string Png(const Picture& p) {
  std::string bytes;
  const std::vector<uint8_t> rgba = p.Bytes();
  stbi_write_png_to_func(AppendBytes, &bytes, p.w, p.h, 4, rgba.data(), p.w * 4);
  return bytes;
}

// Goes through the input once, so the ampersands it writes itself are not escaped again. Meant for
// element text: quotes are left alone.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// Exit code 2 means wrong usage and 1 a failed write. An empty `error` after the first test means
// the options parsed but the number of arguments was wrong.
int PromoArt(const Args& args, CommandIO& io) {
  OptionParser options({"--stamp"}, {});
  std::string error;
  if (!options.Parse(args, error) || options.positional().size() != 1) {
    io.err << "tempodash-content: " << (error.empty() ? "promo-art needs OUT_DIR" : error) << "\n";
    return 2;
  }
  if (!PromoArtCommand::Write(options.positional()[0], error)) {
    io.err << "tempodash-content: promo-art: " << error << "\n";
    return 1;
  }
  if (options.Has("--stamp") && !engine::FileUtil::WriteAtomic(options.Value("--stamp"), "promo-art\n")) {
    io.err << "tempodash-content: promo-art: cannot write the stamp\n";
    return 1;
  }
  io.out << "promo-art: " << PromoArtCommand::Apps().size() << " apps\n";
  return 0;
}

}  // namespace

const std::vector<PromoArtCommand::App>& PromoArtCommand::Apps() {
  static const std::vector<App> apps = {
      {"Pebble Orchard", "io.lumetra.pebbleorchard", "Grow a tiny orchard, one pebble at a time.", 0, 0x3FBF6A,
       0x1E6E8C},
      {"Comet Parcels", "io.lumetra.cometparcels", "Fly parcels across a sky full of comets.", 1, 0x6A5BFF, 0x2BC4F0},
      {"Drumtide Dojo", "io.lumetra.drumtidedojo", "Drum on the beat and earn your belts.", 2, 0xFF7A3D, 0xD8245E},
      {"Tilewash", "io.lumetra.tilewash", "Slide the tiles home before the tide turns.", 3, 0x2FE6CA, 0x1F7FD1},
      {"Knotglow", "io.lumetra.knotglow", "Untangle glowing knots in calm puzzles.", 4, 0xFF5AA0, 0x8A3DF0},
  };
  return apps;
}

bool PromoArtCommand::Write(const std::string& out, std::string& error) {
  const fs::path root(out);
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<gifts>\n";
  for (const App& app : Apps()) {
    // The same relative paths go into the XML and into the file writes below, so they cannot drift
    // apart.
    const std::string icon = "V2/icon/" + app.packageName + ".png";
    const std::string gif = "V2/gif/" + app.packageName + ".gif";
    const std::string banner = "V2/banner/" + app.packageName + ".png";
    xml += "  <gift>\n    <title>" + Escape(app.name) + "</title>\n    <info>" + Escape(app.description) +
           "</info>\n    <packagename>" + app.packageName + "</packagename>\n    <icon_imagePath>" + icon +
           "</icon_imagePath>\n    <icon_gifPath>" + gif + "</icon_gifPath>\n    <icon_bannerPath>" + banner +
           "</icon_bannerPath>\n  </gift>\n";
    std::vector<GifEncoder::Frame> frames;
    constexpr int kFrames = 12;
    // Phases 0/12 to 11/12: phase 1 would repeat the first frame and make the loop pause.
    for (int f = 0; f < kFrames; ++f) frames.push_back({Icon(app, 128, static_cast<float>(f) / kFrames).Bytes(), 8});
    const std::pair<std::string, std::string> files[] = {
        {icon, Png(Icon(app, 256, 0.0f))}, {gif, GifEncoder::Encode(128, 128, frames, 0)}, {banner, Png(Banner(app))}};
    for (const auto& [path, bytes] : files)
      if (bytes.empty() || !engine::FileUtil::WriteAtomic(root / path, bytes)) {
        error = "cannot write " + (root / path).string();
        return false;
      }
  }
  xml += "</gifts>\n";
  // Written after all the images, so a run that fails on one does not publish a new list.
  if (!engine::FileUtil::WriteAtomic(root / "V2/GameAndroid.xml", xml)) {
    error = "cannot write " + (root / "V2/GameAndroid.xml").string();
    return false;
  }
  return true;
}

void PromoArtCommand::Register(ContentTool& tool) {
  tool.Add("promo-art", "promo-art [--stamp FILE] OUT_DIR", PromoArt);
}

}  // namespace tempodash::tools
