#pragma once
// The user server's client: sign-in by device id or platform account, the
// player's stored save and its update. Every answer is a JSON envelope whose
// "head"."code" is "200" on success. Requests are routines on this object
// (30 s each); results come back on the main thread. It lives on a persistent
// object named "HttpSever", made on first use of Instance(); destroying that
// object resets it and drops the answers still on their way.
//
// Nothing here logs an id, a name or a save document: errors name the
// server's address without its query.
#include <functional>
#include <string>

#include "core/PersistentManager.h"
#include "engine/time/Routine.h"
#include "engine/web/WebRequest.h"

namespace tempodash {

class HttpSever : public PersistentManager<HttpSever> {
 public:
  static constexpr const char* kObjectName = "HttpSever";
  // (the answer's code is "200", the answer's body); (false, "") when no answer arrived.
  using Action = std::function<void(bool success, const std::string& text)>;
  static constexpr int kTimeOutSeconds = 30;

  // The user server's base URL (the build setting, read when the object is made).
  const std::string& httpUrl() const { return httpUrl_; }
  void SethttpUrl(std::string url) { httpUrl_ = std::move(url); }

  // An empty id sends nothing and never calls `action`.
  void QuickLogin(const std::string& IMEI, const std::string& user_name, Action action);
  void ThridLogin(const std::string& openID, const std::string& user_name, Action action);
  void GetUserInfo(const std::string& userId, Action action);
  void UpdateUserInfo(const std::string& userId, const std::string& gameData, Action action);
  // The world boards: a run's score for the player's best, and a level's top rows with the player's own.
  void PostScore(const std::string& userId, int levelId, int difficulty, int score, Action action);
  void GetRank(const std::string& userId, int levelId, int difficulty, Action action);

  // True when `data` is a JSON object whose "head"."code" is "200" (text or number).
  static bool CheckDataCode(const std::string& data);

 private:
  void OnInit() override;
  void Send(const std::string& id, engine::WebRequest request, Action action);
  engine::Routine Request(engine::WebRequest request, Action action);

  std::string httpUrl_;
};

}  // namespace tempodash
