/*
 * Serves HTTP on a loopback port from its own thread, so tests can fetch pages without a network.
 * Each GET goes through Dispatch, which counts it, then tries a registered handler, then a file
 * under the folder, and finally answers 404. One mutex guards the routes, the hit counts and the
 * stop flag, which the test and server threads share.
 */
#include "support/LocalHttpServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

std::string ContentTypeOf(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  if (ext == ".xml") return "text/xml";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

}  // namespace

LocalHttpServer::LocalHttpServer(const std::string& folder) : folder_(folder) {
  auto dispatch = [this](const httplib::Request& req, httplib::Response& res) { Dispatch(req, res); };
  // One pattern catches every path, so routes can be added or replaced while the server runs.
  srv_.Get(".*", dispatch);
  // Binding happens before the thread starts, so the port is known by the time Url is called.
  port_ = srv_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { srv_.listen_after_bind(); });
  // stop() is lost on a server that has not started listening yet.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!srv_.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
}

LocalHttpServer::~LocalHttpServer() {
  {
    std::lock_guard<std::mutex> lock(m_);
    // The flag changes under the lock so that a stalled handler cannot miss the wake-up between
    // its check and its wait.
    stopped_ = true;
  }
  // Stalled handlers must be woken before the join, which could otherwise wait up to 30 seconds
  // for them.
  stopping_.notify_all();
  srv_.stop();
  thread_.join();
}

void LocalHttpServer::Page(const std::string& path, std::string body, std::string contentType) {
  Handle(path, [body = std::move(body), contentType = std::move(contentType)](
                   const httplib::Request&, httplib::Response& res) { res.set_content(body, contentType); });
}

void LocalHttpServer::Handle(const std::string& path, Handler handler) {
  std::lock_guard<std::mutex> lock(m_);
  routes_[path] = std::move(handler);
}

void LocalHttpServer::Redirect(const std::string& path, std::string location) {
  Handle(path, [location = std::move(location)](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(location);
  });
}

void LocalHttpServer::Stall(const std::string& path) {
  Handle(path, [this](const httplib::Request&, httplib::Response& res) {
    std::unique_lock<std::mutex> lock(m_);
    // Waiting releases the mutex, so other requests are still answered meanwhile.
    stopping_.wait_for(lock, std::chrono::seconds(30), [this] { return stopped_; });
    res.set_content("late", "text/plain");
  });
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LocalHttpServer::Hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(m_);
  auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

void LocalHttpServer::Dispatch(const httplib::Request& req, httplib::Response& res) {
  Handler handler;
  {
    std::lock_guard<std::mutex> lock(m_);
    // Hits count by path before any lookup, so requests that end in 404 are included.
    ++hits_[req.path];
    auto it = routes_.find(req.path);
    // The handler is copied out and called after unlocking: a stalling handler takes the same
    // mutex and would deadlock if it were still held.
    if (it != routes_.end()) handler = it->second;
  }
  if (handler) {
    handler(req, res);
    return;
  }
  namespace fs = std::filesystem;
  if (!folder_.empty() && req.path.find("..") == std::string::npos) {
    // The leading slash is dropped because joining an absolute path would replace the folder.
    fs::path p = fs::path(folder_) / req.path.substr(1);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) {
      std::ifstream in(p, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      res.set_content(s.str(), ContentTypeOf(p));
      return;
    }
  }
  res.status = 404;
  res.set_content("not here", "text/plain");
}

}  // namespace testing_support
