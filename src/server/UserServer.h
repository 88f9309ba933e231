#pragma once
// The user server's protocol over HTTP: quick sign-in by install id ("imei"),
// sign-in by link code ("/third"), the stored save ("/user/msg") and its
// upload ("/userupdate"), and the world boards ("/score", "/rank"). Every
// answer is the JSON envelope {"head": {"code", "msg"}, "data"}; "code" is
// "200" on success and otherwise the HTTP status of the answer.
//
// The server keeps no state of its own beyond the rate limiter: everything
// lives in the store, so any number of them may share one database.
// Nothing it logs names an id, a code, a name or a save.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/HttpEndpoint.h"
#include "server/LevelLimits.h"
#include "server/RateLimiter.h"
#include "server/UserStore.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace tempodash::server {

class UserServer : public HttpEndpoint {
 public:
  static constexpr size_t kMaxBodyBytes = 1024 * 1024;
  static constexpr size_t kMaxSaveBytes = 256 * 1024;
  static constexpr size_t kMaxNameBytes = 64;
  static constexpr size_t kMaxInstallIdBytes = 128;
  static constexpr int kBoardSize = 100;

  struct Options {
    double ratePerSecond = 20;  // per client address; <= 0: no limit
    double rateBurst = 100;
    int threads = 96;  // connections served at once (keep-alive holds one each)
  };

  UserServer(UserStore& store, const LevelLimits& limits, Options options);

  // A random account id: 128 random bits as 32 lowercase hex digits.
  static std::string NewUserId();
  // A random link code: 16 characters of an alphabet without look-alikes, in
  // groups of four ("ABCD-EFGH-JKMN-PQRS"); 80 random bits.
  static std::string NewLinkCode();
  // The code as stored for lookup: dashes and spaces dropped, upper case;
  // empty when it is not a well-formed code.
  static std::string NormalLinkCode(const std::string& code);
  // Hex SHA-256: install ids and link codes are kept only as digests.
  static std::string Digest(const std::string& text);

 private:
  void Routes();
  void QuickLogin(const httplib::Request& req, httplib::Response& res);
  void ThirdLogin(const httplib::Request& req, httplib::Response& res);
  void GetUserInfo(const httplib::Request& req, httplib::Response& res);
  void UpdateUserInfo(const httplib::Request& req, httplib::Response& res);
  void PostScore(const httplib::Request& req, httplib::Response& res);
  void GetRank(const httplib::Request& req, httplib::Response& res);
  // Runs a handler, turning a database failure into a "503" envelope.
  void Guard(httplib::Response& res, const std::function<void()>& handler);

  UserStore& store_;
  const LevelLimits& limits_;
  Options options_;
  RateLimiter limiter_;
};

}  // namespace tempodash::server
