/*
 * Wraps one httplib server whose socket hook notes the descriptor for Bind; call Bind, then the
 * blocking Listen, and Stop from another thread.
 */
#include "server/HttpEndpoint.h"

#include <httplib.h>
#include <sys/socket.h>

namespace tempodash::server {

HttpEndpoint::HttpEndpoint() : http_(std::make_unique<httplib::Server>()) {
  http_->set_socket_options([this](socket_t sock) {
    httplib::default_socket_options(sock);
    if (listenFd_ < 0) listenFd_ = sock;
  });
  http_->set_tcp_nodelay(true);
}

HttpEndpoint::~HttpEndpoint() { Stop(); }

int HttpEndpoint::Bind(const std::string& host, int port) {
  int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
  // Listening again only changes the queue length; a failed bind gives -1 and skips it.
  if (bound > 0 && listenFd_ >= 0) ::listen(listenFd_, SOMAXCONN);
  return bound;
}

void HttpEndpoint::Listen() { http_->listen_after_bind(); }

void HttpEndpoint::Stop() {
  if (http_) http_->stop();
}

}  // namespace tempodash::server
