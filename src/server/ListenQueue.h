#pragma once
// httplib listens with a queue of five pending connections: a burst of
// players connecting at once overflows it and their first request stalls or
// fails. Widen notes the listening socket when the server creates it; Deepen,
// after the bind, listens again on it with the system's longest queue.
#include <httplib.h>
#include <sys/socket.h>

namespace tempodash::server {

struct ListenQueue {
  static void Widen(httplib::Server& server, int& fd) {
    server.set_socket_options([&fd](socket_t sock) {
      httplib::default_socket_options(sock);
      if (fd < 0) fd = sock;
    });
  }
  static void Deepen(int fd) {
    if (fd >= 0) ::listen(fd, SOMAXCONN);
  }
};

}  // namespace tempodash::server
