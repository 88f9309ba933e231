/*
 * Answers the form and query requests of the game's accounts, saves and scores as JSON envelopes.
 * Routes ties each path to a handler and runs it through Guard, which turns exceptions into error
 * answers. A handler first checks its fields with helpers that write the error answer themselves
 * and return false, so it must return at once when one fails; only then does it ask the store.
 * Sign-in works on digests made from tagged text, and the tags and the code's normal form must
 * stay as they are for stored accounts to be found.
 */
#include "server/UserServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "core/JsonText.h"
#include "core/Utf8.h"
#include "data/SaveData.h"

namespace tempodash::server {

namespace {

// Exactly 32 characters: 22 letters and 10 digits. NewLinkCode indexes it modulo 32 and
// NormalLinkCode accepts nothing else, so removing a character would make codes already handed out
// unusable.
constexpr char kCodeAlphabet[] = "ABCDEFGHJKMNPQRSTVWXYZ0123456789";  // no I, L, O, U

std::string RandomBytes(size_t n) {
  std::string bytes(n, '\0');
  // RAND_bytes returns 1 only on success. Throwing here keeps a zero-filled buffer from becoming
  // an id or a code; inside a request Guard answers it with 500.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(n)) != 1)
    throw std::runtime_error("no random bytes");
  return bytes;
}

std::string Hex(const unsigned char* data, size_t n) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    // High half first, so byte 0xa7 gives "a7". Two digits per byte turn NewUserId's 16 bytes into
    // the 32 that IsUserId demands.
    out += kHex[data[i] >> 4];
    out += kHex[data[i] & 15];
  }
  return out;
}

void Answer(httplib::Response& res, int code, const std::string& msg, Json data = Json::object()) {
  Json body = Json::object();
  body["head"] = Json::object();
  // The code goes out twice, as text in the head and as a number in the HTTP status, and both come
  // from the same argument so they cannot differ.
  body["head"]["code"] = std::to_string(code);
  body["head"]["msg"] = msg;
  body["data"] = std::move(data);
  res.status = code;
  res.set_content(body.dump(), "application/json");
}

// A form field or query value: present, valid UTF-8, without control
// characters and within `limit` bytes. Sets an error answer when not.
bool Field(const httplib::Request& req, httplib::Response& res, const char* name, size_t limit, std::string& out,
           bool required = true) {
  if (!req.has_param(name)) {
    // An absent optional field leaves `out` untouched, so callers pass in an empty string and read
    // empty as "not given".
    if (!required) return true;
    Answer(res, 400, std::string("missing field ") + name);
    return false;
  }
  out = req.get_param_value(name);
  if (out.size() > limit) {
    Answer(res, 413, std::string("field too long: ") + name);
    return false;
  }
  if (!Utf8::IsValid(out)) {
    Answer(res, 400, std::string("field is not UTF-8: ") + name);
    return false;
  }
  // The bytes are read as unsigned: with a signed char the bytes of multi-byte UTF-8 characters
  // would be negative and fail the < 0x20 test.
  for (unsigned char c : out) {
    if (c < 0x20 || c == 0x7f) {
      Answer(res, 400, std::string("field holds control characters: ") + name);
      return false;
    }
  }
  if (required && out.empty()) {
    Answer(res, 400, std::string("empty field ") + name);
    return false;
  }
  return true;
}

// Accepts just the form Hex writes, so upper-case digits are refused too.
bool IsUserId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool UserIdField(const httplib::Request& req, httplib::Response& res, const char* name, std::string& out) {
  if (!Field(req, res, name, 64, out)) return false;
  // A malformed id gets the same 404 as one the store doesn't know, without a database call.
  if (!IsUserId(out)) {
    Answer(res, 404, "unknown user");
    return false;
  }
  return true;
}

// Twenty bytes are enough for any int64_t: the lowest, -9223372036854775808, has 19 digits and a
// sign. On success `out` lies within lo and hi, both included.
bool IntField(const httplib::Request& req, httplib::Response& res, const char* name, int64_t lo, int64_t hi,
              int64_t& out) {
  std::string text;
  if (!Field(req, res, name, 20, text)) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character that doesn't fit, so "12abc" parses as 12 and only the
  // end check refuses it. A number too large for int64_t comes back through `ec`.
  if (ec != std::errc() || end != text.data() + text.size() || out < lo || out > hi) {
    Answer(res, 400, std::string("not a valid number: ") + name);
    return false;
  }
  return true;
}

std::string NameOrDefault(const std::string& name) { return name.empty() ? std::string("Player") : name; }

}  // namespace

std::string UserServer::NewUserId() {
  std::string bytes = RandomBytes(16);
  return Hex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string UserServer::NewLinkCode() {
  std::string bytes = RandomBytes(16);
  std::string code;
  for (size_t i = 0; i < 16; ++i) {
    if (i > 0 && i % 4 == 0) code += '-';
    // 256 is a multiple of 32: every character is equally likely.
    code += kCodeAlphabet[static_cast<unsigned char>(bytes[i]) % 32];
  }
  return code;
}

std::string UserServer::NormalLinkCode(const std::string& code) {
  std::string out;
  for (char c : code) {
    if (c == '-' || c == ' ') continue;
    // Folded to upper case before the lookup, since the alphabet holds capitals only: "abcd-efgh
    // jkmn-pqrs" becomes "ABCDEFGHJKMNPQRS".
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The string_view leaves out the array's closing zero, so a zero character isn't taken for
    // part of the alphabet.
    if (std::string_view(kCodeAlphabet).find(c) == std::string_view::npos) return "";
    out += c;
  }
  return out.size() == 16 ? out : "";
}

// Callers put "install:" or "link:" in front, so the same text used in both roles gives different
// digests. The result is 64 hex digits.
std::string UserServer::Digest(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  return Hex(digest, size);
}

UserServer::UserServer(UserStore& store, const LevelLimits& limits, Options options)
    : store_(store), limits_(limits), options_(options), limiter_(options.ratePerSecond, options.rateBurst) {
  int threads = options_.threads < 1 ? 1 : options_.threads;
  // The count is captured by value because httplib calls this after the constructor has returned;
  // httplib then owns the pool.
  http().new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // A larger body is refused from its Content-Length, before it is read.
  http().set_payload_max_length(kMaxBodyBytes);
  http().set_keep_alive_max_count(1000);
  http().set_read_timeout(30, 0);
  Routes();
}

// The handler runs before Guard returns, which lets Routes hand it references to the request and
// response. The exception's text goes to stderr only; the client gets a fixed message.
void UserServer::Guard(httplib::Response& res, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const SqlError& e) {
    std::fprintf(stderr, "tempodash-server: %s\n", e.what());
    Answer(res, 503, "the database is not available");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tempodash-server: request failed: %s\n", e.what());
    Answer(res, 500, "internal error");
  }
}

void UserServer::Routes() {
  // Runs before a path is matched, so requests for unknown paths use up the client's allowance as
  // well. Handled ends the request here.
  http().set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (limiter_.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    Answer(res, 429, "too many requests");
    return httplib::Server::HandlerResponse::Handled;
  });
  // Errors httplib answers by itself (unknown path, body too large, bad
  // request line) get the same envelope as the protocol's errors.
  http().set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // httplib calls this for its own errors and for error statuses the handlers set; a body means
    // Answer has already written the envelope.
    if (!res.body.empty()) return;
    int status = res.status;
    Answer(res, status, status == 404 ? "no such request" : status == 413 ? "body too large" : "bad request");
  });
  auto bind = [this](void (UserServer::*handler)(const httplib::Request&, httplib::Response&)) {
    return [this, handler](const httplib::Request& req, httplib::Response& res) {
      Guard(res, [&] { (this->*handler)(req, res); });
    };
  };
  // Without these routes a known path asked with the wrong method would fall through to the 404
  // for unknown paths.
  auto wrongMethod = [](const httplib::Request&, httplib::Response& res) { Answer(res, 405, "wrong method"); };
  http().Post("/", bind(&UserServer::QuickLogin));
  http().Post("/third", bind(&UserServer::ThirdLogin));
  http().Get("/user/msg", bind(&UserServer::GetUserInfo));
  http().Post("/userupdate", bind(&UserServer::UpdateUserInfo));
  http().Post("/score", bind(&UserServer::PostScore));
  http().Get("/rank", bind(&UserServer::GetRank));
  for (const char* path : {"/", "/third", "/userupdate", "/score"}) {
    http().Get(path, wrongMethod);
    http().Put(path, wrongMethod);
    http().Delete(path, wrongMethod);
  }
  for (const char* path : {"/user/msg", "/rank"}) {
    http().Post(path, wrongMethod);
    http().Put(path, wrongMethod);
    http().Delete(path, wrongMethod);
  }
}

void UserServer::QuickLogin(const httplib::Request& req, httplib::Response& res) {
  std::string imei, name;
  // The || stops at the first field that fails, so just one error answer is written.
  if (!Field(req, res, "imei", kMaxInstallIdBytes, imei) || !Field(req, res, "user_name", kMaxNameBytes, name, false))
    return;
  const std::string install = Digest("install:" + imei);
  Json data = Json::object();
  if (auto account = store_.FindByInstall(install)) {
    // An empty name keeps the stored one, and an unchanged name costs no write.
    if (!name.empty() && name != account->userName) store_.SetUserName(account->userId, name);
    data["user_id"] = account->userId;
    data["created"] = false;
  } else {
    std::string userId = NewUserId();
    std::string code = NewLinkCode();
    // The digest is taken from the normal form, without dashes, because ThirdLogin looks up the
    // normal form of whatever the player typed.
    store_.CreateAccount(userId, install, Digest("link:" + NormalLinkCode(code)), NameOrDefault(name));
    data["user_id"] = userId;
    // The only time the server tells the code: it keeps just its digest.
    data["openid"] = code;
    data["created"] = true;
  }
  Answer(res, 200, "ok", std::move(data));
}

void UserServer::ThirdLogin(const httplib::Request& req, httplib::Response& res) {
  std::string openid, name;
  if (!Field(req, res, "openid", 64, openid) || !Field(req, res, "user_name", kMaxNameBytes, name, false)) return;
  std::string code = NormalLinkCode(openid);
  std::optional<UserStore::Account> account;
  // A malformed code skips the store and ends in the same 404 as an unknown one.
  if (!code.empty()) account = store_.FindByLink(Digest("link:" + code));
  if (!account) {
    Answer(res, 404, "unknown link code");
    return;
  }
  Json data = Json::object();
  data["user_id"] = account->userId;
  data["openid"] = openid;
  data["created"] = false;
  Answer(res, 200, "ok", std::move(data));
}

void UserServer::GetUserInfo(const httplib::Request& req, httplib::Response& res) {
  std::string userId, aim;
  if (!UserIdField(req, res, "user_id", userId) || !Field(req, res, "aim_user_id", 64, aim)) return;
  // The stored save is private: only its owner may read it.
  if (aim != userId) {
    Answer(res, 403, "not your account");
    return;
  }
  // An account that has not uploaded yet is found too, with version 0 and an empty per_data, the
  // column defaults.
  auto save = store_.GetSave(userId);
  if (!save) {
    Answer(res, 404, "unknown user");
    return;
  }
  Json data = Json::object();
  data["user_id"] = userId;
  data["per_data"] = save->perData;
  data["version"] = save->version;
  Answer(res, 200, "ok", std::move(data));
}

void UserServer::UpdateUserInfo(const httplib::Request& req, httplib::Response& res) {
  std::string userId, perData;
  if (!UserIdField(req, res, "user_id", userId) || !Field(req, res, "per_data", kMaxSaveBytes, perData)) return;
  SaveData save;
  try {
    // Unpacking proves that the text is a save and yields its version. What gets stored is the
    // text as received, not a repacked copy.
    save = SaveData::Unpack(perData);
  } catch (const std::exception&) {
    Answer(res, 400, "per_data is not a save document");
    return;
  }
  switch (store_.PutSave(userId, save.version, perData)) {
    case UserStore::PutResult::Stored: {
      Json data = Json::object();
      data["version"] = save.version;
      Answer(res, 200, "ok", std::move(data));
      return;
    }
    case UserStore::PutResult::UnknownUser: Answer(res, 404, "unknown user"); return;
    // Stale means the stored version is higher; an upload with an equal version replaces the
    // stored save.
    case UserStore::PutResult::Stale: Answer(res, 409, "the stored save is newer"); return;
  }
}

void UserServer::PostScore(const httplib::Request& req, httplib::Response& res) {
  std::string userId;
  int64_t level = 0, difficulty = 0, score = 0;
  // The upper limits keep the later casts to int lossless: 1,000,000,000 is below the
  // 2,147,483,647 of a 32-bit int.
  if (!UserIdField(req, res, "user_id", userId) || !IntField(req, res, "level_id", 0, 1'000'000'000, level) ||
      !IntField(req, res, "difficulty", 0, 100, difficulty) ||
      !IntField(req, res, "score", 0, 1'000'000'000'000, score))
    return;
  std::optional<int64_t> most = limits_.MaxScore(static_cast<int>(level));
  if (!most) {
    Answer(res, 404, "unknown level");
    return;
  }
  // A score equal to the level's maximum passes.
  if (score > *most) {
    Answer(res, 422, "score above what the level can give");
    return;
  }
  if (!store_.PutScore(userId, static_cast<int>(level), static_cast<int>(difficulty), score)) {
    Answer(res, 404, "unknown user");
    return;
  }
  // Also the answer when the score didn't beat the stored best, which then stays as it was.
  Answer(res, 200, "ok");
}

void UserServer::GetRank(const httplib::Request& req, httplib::Response& res) {
  int64_t level = 0, difficulty = 0;
  std::string userId;
  if (!IntField(req, res, "level_id", 0, 1'000'000'000, level) ||
      !IntField(req, res, "difficulty", 0, 100, difficulty) || !Field(req, res, "user_id", 64, userId, false))
    return;
  // user_id only marks the player's own row, so a missing or malformed one isn't an error: it
  // becomes "" and the board comes back without a self row.
  UserStore::Board board =
      store_.Rank(static_cast<int>(level), static_cast<int>(difficulty), IsUserId(userId) ? userId : "", kBoardSize);
  auto row = [](const UserStore::RankRow& r) {
    Json j = Json::object();
    j["rank"] = r.rank;
    j["name"] = r.userName;
    j["score"] = r.score;
    j["self"] = r.self;
    return j;
  };
  Json data = Json::object();
  data["level_id"] = level;
  data["difficulty"] = difficulty;
  data["rows"] = Json::array();
  for (const auto& r : board.top) data["rows"].push_back(row(r));
  // "self" is there in any case, as null when the player has no row on this board.
  data["self"] = board.self ? row(*board.self) : Json(nullptr);
  Answer(res, 200, "ok", std::move(data));
}

}  // namespace tempodash::server
