/*
 * Serves the files below a root folder through one catch-all GET handler. Inside reduces the
 * request path to a relative one, and the handler looks the file up, answers 304 when the client's
 * tag still matches, and otherwise reads the whole file into memory and sends it with a type
 * chosen by extension.
 */
#include "server/StaticServer.h"

#include <httplib.h>

#include <fstream>
#include <map>
#include <sstream>

namespace tempodash::server {

namespace {

// The request path as a relative path inside the root, or empty when it
// would leave the root (a "..", an absolute piece, a NUL).
std::filesystem::path Inside(const std::string& requestPath) {
  std::filesystem::path out;
  std::stringstream pieces(requestPath);
  std::string piece;
  while (std::getline(pieces, piece, '/')) {
    // Empty pieces and dots vanish, so "/a//./b.png" gives a/b.png.
    if (piece.empty() || piece == ".") continue;
    // A backslash separates folders on Windows, so a piece holding one could be several.
    if (piece == ".." || piece.find('\0') != std::string::npos || piece.find('\\') != std::string::npos) return {};
    out /= piece;
  }
  return out;
}

}  // namespace

std::string StaticServer::ContentType(const std::filesystem::path& file) {
  static const std::map<std::string, std::string> kTypes = {
      {".json", "application/json"},
      {".mp3", "audio/mpeg"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".xml", "application/xml"},
      {".html", "text/html; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
      {".mp4", "video/mp4"},
      {".ogg", "audio/ogg"},
      {".wav", "audio/wav"},
  };
  std::string ext = file.extension().string();
  // Lower case lets ".PNG" find ".png"; the unsigned cast is needed because tolower is undefined
  // for negative values.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto it = kTypes.find(ext);
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

StaticServer::StaticServer(std::filesystem::path root) : root_(std::move(root)) {
  http().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::filesystem::path relative = Inside(req.path);
    std::error_code ec;
    std::filesystem::path file = root_ / relative;
    // A refused path and a plain "/" both arrive here empty and get 404, as folders do.
    if (relative.empty() || !std::filesystem::is_regular_file(file, ec)) {
      res.status = 404;
      res.set_content("not found\n", "text/plain");
      return;
    }
    auto size = std::filesystem::file_size(file, ec);
    auto stamp = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    // Size and modification time stand in for the bytes, so a 304 needs no read: 1024 bytes with
    // stamp 77 give "1024-77", quotes included. The cast turns a negative stamp into a large
    // positive number.
    std::string etag = "\"";
    etag += std::to_string(size);
    etag += '-';
    etag += std::to_string(static_cast<uint64_t>(stamp));
    etag += '"';
    res.set_header("ETag", etag);
    res.set_header("Accept-Ranges", "bytes");
    // Without the header the value is empty, which cannot equal a quoted tag.
    if (req.get_header_value("If-None-Match") == etag) {
      res.status = 304;
      return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened fails without reaching its end, which leads to the 500.
    if (!in && !in.eof()) {
      res.status = 500;
      res.set_content("cannot read\n", "text/plain");
      return;
    }
    // httplib answers a Range header from the body: 206 with the part, 416 outside it.
    res.set_content(std::move(body), ContentType(file));
  });
}

}  // namespace tempodash::server
