/*
 * Sends the player's requests to the user server and reports each result to the caller's action.
 * The public calls only build a form post or a query string and pass it on with the player's id;
 * Send checks the id and starts the Request coroutine on this object, which waits for the answer
 * and lets CheckDataCode judge it. The base address comes from the settings in OnInit and is read
 * whenever a request is built, so a changed address affects later calls only.
 */
#include "data/HttpSever.h"

#include <exception>

#include "core/JsonText.h"
#include "core/Settings.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/util/Log.h"
#include "engine/web/WebClient.h"

namespace tempodash {

namespace {
// Percent-encodes a query value so that an id cannot add or change fields.
std::string QueryValue(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The loop variable is an unsigned char so that bytes above 127, as in UTF-8 text, stay positive
  // and both halves index kHex within 0 to 15. For example "a&b" becomes "a%26b", since '&' is
  // 0x26.
  for (unsigned char c : value) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
}  // namespace

void HttpSever::OnInit() { httpUrl_ = Settings::Get().userUrl; }

void HttpSever::QuickLogin(const std::string& IMEI, const std::string& user_name, Action action) {
  Send(IMEI, engine::WebRequest::PostForm(httpUrl_, {{"imei", IMEI}, {"user_name", user_name}}), std::move(action));
}

void HttpSever::ThridLogin(const std::string& openID, const std::string& user_name, Action action) {
  Send(openID, engine::WebRequest::PostForm(httpUrl_ + "/third", {{"openid", openID}, {"user_name", user_name}}),
       std::move(action));
}

void HttpSever::GetUserInfo(const std::string& userId, Action action) {
  std::string id = QueryValue(userId);
  // The same encoded id fills both fields, so the player asks for their own record.
  Send(userId, engine::WebRequest::Get(httpUrl_ + "/user/msg?user_id=" + id + "&aim_user_id=" + id), std::move(action));
}

void HttpSever::UpdateUserInfo(const std::string& userId, const std::string& gameData, Action action) {
  Send(userId, engine::WebRequest::PostForm(httpUrl_ + "/userupdate", {{"user_id", userId}, {"per_data", gameData}}),
       std::move(action));
}

void HttpSever::PostScore(const std::string& userId, int levelId, int difficulty, int score, Action action) {
  Send(userId,
       engine::WebRequest::PostForm(httpUrl_ + "/score", {{"user_id", userId},
                                                          {"level_id", std::to_string(levelId)},
                                                          {"difficulty", std::to_string(difficulty)},
                                                          {"score", std::to_string(score)}}),
       std::move(action));
}

void HttpSever::GetRank(const std::string& userId, int levelId, int difficulty, Action action) {
  Send(userId,
       engine::WebRequest::Get(httpUrl_ + "/rank?level_id=" + std::to_string(levelId) +
                               "&difficulty=" + std::to_string(difficulty) + "&user_id=" + QueryValue(userId)),
       std::move(action));
}

void HttpSever::Send(const std::string& id, engine::WebRequest request, Action action) {
  if (id.empty()) {
    engine::Log::Error("user server: no id given, request " + engine::WebRequest::ForLog(request.url()) + " not sent");
    return;
  }
  StartCoroutine(Request(std::move(request), std::move(action)));
}

// Both parameters are taken by value: the coroutine outlives the call that started it, so it must
// own them.
engine::Routine HttpSever::Request(engine::WebRequest request, Action action) {
  // Copied before the request is moved away below, because the error line still needs the address.
  const std::string url = request.url();
  request.SetTimeout(kTimeOutSeconds * 1000);
  auto op = engine::WebClient::Current().Send(std::move(request));
  co_await engine::WaitForWebRequest(op);
  const engine::WebResponse& r = op->response();
  if (!r.ok()) {
    engine::Log::Error("user server: " + engine::WebRequest::ForLog(url) +
                       " failed: " + (r.error.empty() ? std::string("no answer") : r.error));
    if (action) action(false, "");
    co_return;
  }
  // An answer that arrived with another code still hands over its body, so the action can get
  // false together with text.
  std::string body = r.body;
  if (action) action(CheckDataCode(body), body);
}

bool HttpSever::CheckDataCode(const std::string& data) {
  try {
    Json json = JsonText::Parse(data);
    if (!json.is_object()) return false;
    auto head = json.find("head");
    if (head == json.end() || !head->is_object()) return false;
    auto code = head->find("code");
    if (code == head->end()) return false;
    // Text must match exactly, while a number must be an integer; any other type counts as
    // failure.
    if (code->is_string()) return code->get<std::string>() == "200";
    if (code->is_number_integer()) return code->get<long long>() == 200;
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tempodash
