// HTTP transfers over libcurl's multi interface.
#include "engine/core/Log.h"
#include "engine/platform/internal/HttpBackend.h"

#include <curl/curl.h>

#include <map>
#include <mutex>

namespace engine::platform_internal {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Millis(float seconds) { return static_cast<long>(seconds * 1000.0f + 0.5f); }

struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpClient::Request request;  // the body must outlive the transfer: libcurl does not copy it
  HttpClient::Result result;
  bool tooLarge = false;
  size_t maxBytes = 0;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

// The write callback; returning less than it was given stops the transfer.
size_t WriteInto(char* data, size_t size, size_t count, void* user) {
  Transfer& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t.result.body.size() + n > t.maxBytes) {
    t.tooLarge = true;
    return 0;
  }
  t.result.body.append(data, n);
  return n;
}

class CurlHttp final : public HttpBackend {
public:
  CurlHttp() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("[Http] libcurl could not start; every request fails");
  }
  ~CurlHttp() override {
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi_, t->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
  }

  std::string Start(uint64_t id, HttpClient::Request request, const HttpClient::Settings& settings) override {
    if (!multi_) return "no HTTP client";
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->maxBytes = settings.maxResponseBytes;
    t->request = std::move(request);
    t->easy = curl_easy_init();
    if (!t->easy) return "could not create a transfer";
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    // http and https only, also after a redirect; redirects are not followed at all.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(settings.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(settings.totalTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteInto);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (t->request.method == HttpClient::Method::Post) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->request.body.size()));
      if (!t->request.contentType.empty())
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + t->request.contentType).c_str());
      // No "Expect: 100-continue" round trip before the body.
      t->headers = curl_slist_append(t->headers, "Expect:");
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) return "could not queue the transfer";
    transfers_.emplace(id, std::move(t));
    return "";
  }

  void Cancel(uint64_t id) override {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, it->second->easy);
    transfers_.erase(it);
  }

  void Poll(std::vector<Finished>& finished) override {
    if (!multi_ || transfers_.empty()) return;
    int still = 0;
    curl_multi_perform(multi_, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      const CURLcode code = msg->data.result;
      curl_multi_remove_handle(multi_, msg->easy_handle);
      if (!t) continue;
      HttpClient::Result& r = t->result;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
      if (t->tooLarge) {
        r.error = "response larger than " + std::to_string(t->maxBytes) + " bytes";
      } else if (code != CURLE_OK) {
        r.error = t->error[0] ? t->error : curl_easy_strerror(code);
      } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP " + std::to_string(r.status);
      } else {
        r.ok = true;
      }
      const uint64_t id = t->id;
      finished.push_back({id, std::move(r)});
      transfers_.erase(id);
    }
  }

  void Wait(int milliseconds) override {
    if (multi_) curl_multi_poll(multi_, nullptr, 0, milliseconds, nullptr);
  }

private:
  CURLM* multi_ = nullptr;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::unique_ptr<HttpBackend> MakeCurlHttp() { return std::make_unique<CurlHttp>(); }

}  // namespace engine::platform_internal
