#pragma once
// What engine::HttpClient asks of the platform's HTTP stack: transfers started under the
// client's ids, advanced without blocking, each finishing once with its result.
#include "engine/platform/HttpClient.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::platform_internal {

class HttpBackend {
public:
  struct Finished {
    uint64_t id;
    HttpClient::Result result;
  };

  virtual ~HttpBackend() = default;
  // Starts a transfer under `id`; "" once it runs, else why it could not start. Only http
  // and https are spoken, certificates and host names verified, redirects not followed,
  // the settings' timeouts and response limit applied.
  virtual std::string Start(uint64_t id, HttpClient::Request request, const HttpClient::Settings& settings) = 0;
  // Stops a running transfer; it never finishes.
  virtual void Cancel(uint64_t id) = 0;
  // Advances every transfer without waiting; appends the ones that finished to `finished`.
  virtual void Poll(std::vector<Finished>& finished) = 0;
  // Waits at most `milliseconds` for activity on the running transfers.
  virtual void Wait(int milliseconds) = 0;
};

// libcurl's multi interface.
std::unique_ptr<HttpBackend> MakeCurlHttp();

}  // namespace engine::platform_internal
