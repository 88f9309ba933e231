#pragma once
// `tempodash-server`: the user server, and with --content also the content
// server (the pack-server tree as static files with byte ranges and ETags),
// until SIGINT or SIGTERM.
namespace tempodash::server {

class ServerMain {
 public:
  static int Run(int argc, char** argv);
};

}  // namespace tempodash::server
