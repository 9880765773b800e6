#pragma once
// A small HTTP client, one room of the frame, over the platform's HTTP backend (libcurl's
// multi interface on a desktop): transfers run without ever blocking a frame and are
// advanced once per frame (BeforeUpdate); a caller starts a request, then asks on a later
// frame whether it is done and takes its result.
// With nothing in flight a frame costs one comparison and allocates nothing.
//
//   auto id = http.Start({.method = HttpClient::Method::Post, .url = url, .body = json,
//                         .contentType = "application/json"});
//   ...later: if (http.IsDone(id)) { HttpClient::Result r = http.Take(id); }
//
// Only http and https are spoken; certificates and host names are always verified; every
// transfer has a connect timeout and a total timeout (libcurl has none by default), and a
// response larger than the limit fails rather than filling memory.
#include "engine/core/System.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class HttpClient final : public System {
public:
  enum class Method { Get, Post };

  struct Settings {
    float connectTimeoutSeconds = 5.0f;
    float totalTimeoutSeconds = 15.0f;
    size_t maxResponseBytes = 1 << 20;
  };

  struct Request {
    Method method = Method::Get;
    std::string url;
    std::string body;         // POST only
    std::string contentType;  // POST only
  };

  struct Result {
    bool ok = false;        // the transfer completed with a 2xx status
    long status = 0;        // the HTTP status, 0 when none was received
    std::string body;       // the response text
    std::string error;      // why it failed ("" when ok)
  };

  HttpClient();
  explicit HttpClient(Settings settings);
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a transfer; returns its id (never 0). A request that cannot start is done at
  // once with its error.
  uint64_t Start(Request request);
  bool IsDone(uint64_t id) const;
  // The result of a done transfer, which is forgotten; an empty failure for an unknown id.
  Result Take(uint64_t id);
  // Stops a transfer and forgets it.
  void Cancel(uint64_t id);
  size_t inFlight() const { return running_; }

  // Advances every transfer without waiting.
  void Poll();
  // Advances transfers, waiting on their sockets, until none is running or `seconds` have
  // passed (the last moments of a run; never during a frame).
  void WaitAll(float seconds);

  // `value` percent-encoded for a URL's query (everything but letters, digits and -._~).
  static std::string EscapeQueryValue(std::string_view value);

  void BeforeUpdate() override {
    if (running_ != 0) Poll();
  }

private:
  struct Impl;

  Settings settings_;
  std::unique_ptr<Impl> impl_;
  size_t running_ = 0;
  uint64_t nextId_ = 1;
};

}  // namespace engine
