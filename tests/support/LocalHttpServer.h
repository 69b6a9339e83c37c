// A real HTTP server for network tests: it listens on 127.0.0.1 only, on a free port, from
// construction until it is destroyed. It serves a folder (optional) and the pages a test
// adds, at any time, and counts the requests each path received.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LocalHttpServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // Serves the files under `folder` (none when empty) at the server's root.
  explicit LocalHttpServer(const std::string& folder = "");
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Pages added here win over the folder's files of the same path.
  void Page(const std::string& path, std::string body, std::string contentType = "text/xml");
  void Handle(const std::string& path, Handler handler);
  // Answers with a 302 to `location`.
  void Redirect(const std::string& path, std::string location);
  // Holds the request without an answer until the server stops.
  void Stall(const std::string& path);

  // "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(const std::string& path) const;
  // The root address, ending in "/".
  std::string Base() const { return Url("/"); }
  int port() const { return port_; }
  // Requests received for `path` so far (all methods).
  int Hits(const std::string& path) const;

 private:
  void Dispatch(const httplib::Request& req, httplib::Response& res);

  httplib::Server srv_;
  std::string folder_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex m_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::map<std::string, Handler> routes_;
  std::map<std::string, int> hits_;
};

}  // namespace testing_support
