/*
 * Puts together a store, a user server and a listening thread, and turns HTTP answers into Reply
 * values. The store is made first, the server on top of it, and the thread last; the destructor
 * undoes this in reverse. A failed setup leaves its reason in error_, which a test has to check
 * before it sends requests.
 */
#include "ServerHarness.h"

#include <unistd.h>

#include <atomic>

#include "data/SaveData.h"
#include "server/PgBackend.h"
#include "server/SqliteBackend.h"

namespace tempodash::test {

std::string StoreName(StoreKind kind) { return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres"; }

// The static keeps the cluster until the program ends. A failed start is kept as well, so later
// calls report the same error without trying again.
PgCluster* SharedCluster(std::string& error) {
  static std::unique_ptr<PgCluster> cluster = std::make_unique<PgCluster>();
  if (!cluster->error().empty()) {
    error = cluster->error();
    return nullptr;
  }
  return cluster.get();
}

// Process id and counter keep names apart, such as t4711_0 and then t4711_1. Only the text after
// the last slash of the cluster's URL is replaced, so .../postgres becomes .../t4711_0.
std::string FreshPgDatabase(PgCluster& cluster) {
  static std::atomic<int> counter{0};
  std::string name = "t";
  name += std::to_string(getpid());
  name += '_';
  name += std::to_string(counter++);
  server::PgBackend admin(cluster.Url());
  admin.Exec("CREATE DATABASE " + name);
  std::string url = cluster.Url();
  return url.substr(0, url.rfind('/') + 1) + name;
}

// Both factories capture their path or URL by value, so they stay valid after this function
// returns. An SqlError becomes a null result with its text in error.
std::unique_ptr<server::UserStore> MakeStore(StoreKind kind, const std::filesystem::path& dir, std::string& error) {
  try {
    if (kind == StoreKind::Sqlite) {
      std::string path = (dir / "users.db").string();
      return std::make_unique<server::UserStore>([path] { return std::make_unique<server::SqliteBackend>(path); }, 4);
    }
    PgCluster* cluster = SharedCluster(error);
    if (!cluster) return nullptr;
    std::string url = FreshPgDatabase(*cluster);
    return std::make_unique<server::UserStore>([url] { return std::make_unique<server::PgBackend>(url); }, 4);
  } catch (const server::SqlError& e) {
    error = e.what();
    return nullptr;
  }
}

std::string ServerHarness::Url() const {
  std::string url = "http://127.0.0.1:";
  url += std::to_string(port_);
  return url;
}

// An answer without the expected envelope gives an empty string, so comparing it with a code
// simply fails.
std::string Reply::code() const {
  if (!body.is_object() || !body.contains("head") || !body["head"].is_object()) return "";
  const Json& code = body["head"]["code"];
  return code.is_string() ? code.get<std::string>() : "";
}

server::UserServer::Options ServerHarness::NoLimit() {
  server::UserServer::Options options;
  options.ratePerSecond = 0;
  options.threads = 16;
  return options;
}

ServerHarness::ServerHarness(StoreKind kind, server::UserServer::Options options) {
  char templ[] = "/tmp/tempodash-server-XXXXXX";
  if (mkdtemp(templ)) dir_ = templ;
  store_ = MakeStore(kind, dir_, error_);
  if (!store_) return;
  server_ = std::make_unique<server::UserServer>(*store_, limits_, options);
  port_ = server_->Bind("127.0.0.1", 0);
  if (port_ <= 0) {
    error_ = "cannot bind";
    return;
  }
  // Connections wait in the listen queue until the loop runs.
  thread_ = std::thread([this] { server_->Listen(); });
}

// Stop has to come before join, which waits for Listen to return. The folder goes last because the
// SQLite file lies in it.
ServerHarness::~ServerHarness() {
  if (server_) server_->Stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  store_.reset();
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

namespace {
// No answer leaves status 0; a body that is not JSON becomes null while the HTTP status is kept.
Reply ToReply(const httplib::Result& result) {
  Reply reply;
  if (!result) return reply;
  reply.status = result->status;
  try {
    reply.body = JsonText::Parse(result->body);
  } catch (const std::exception&) {
    reply.body = Json();
  }
  return reply;
}
}  // namespace

Reply ServerHarness::Post(const std::string& path, const httplib::Params& form) {
  httplib::Client client("127.0.0.1", port_);
  return ToReply(client.Post(path.c_str(), form));
}

Reply ServerHarness::Get(const std::string& path) {
  httplib::Client client("127.0.0.1", port_);
  return ToReply(client.Get(path.c_str()));
}

Json ServerHarness::Login(const std::string& imei, const std::string& name) {
  Reply r = Post("/", {{"imei", imei}, {"user_name", name}});
  return r.code() == "200" ? r.body["data"] : Json();
}

std::string PackedSave(int version, int coins) {
  SaveData save;
  save.version = version;
  save.person.SetCoin(coins);
  save.themeList = {1};
  return save.Pack();
}

}  // namespace tempodash::test
