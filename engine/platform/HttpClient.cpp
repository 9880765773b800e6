/*
 * Runs HTTP transfers on one libcurl multi handle, keyed by id in a map that owns each until it is
 * taken or cancelled. Start configures a transfer and queues it, Poll moves the queued ones
 * forward and turns libcurl's completion messages into results, and Take hands a result over. A
 * transfer that fails during setup stays in the map as done, so callers learn of it the same way
 * as of a network failure. The running count covers just the transfers queued on the multi handle,
 * which lets Poll return early when it is zero.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>

namespace engine {

// libcurl holds raw pointers to this object, its error buffer and its request body, so it lives on
// the heap and must not move while the transfer runs.
struct HttpClient::Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Request request;
  Result result;
  bool done = false;
  bool tooLarge = false;
  size_t maxBytes = 0;
  char error[CURL_ERROR_SIZE] = {};

  // The handle goes first because it still refers to the header list.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers;
  // Unfinished handles leave the multi handle before they are cleaned up, and the multi handle
  // goes last. Done ones were removed by Poll or never added.
  ~Impl() {
    for (auto& [id, t] : transfers)
      if (t->easy && !t->done) curl_multi_remove_handle(multi, t->easy);
    transfers.clear();
    if (multi) curl_multi_cleanup(multi);
  }
};

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}


// The write callback's view of its transfer; returning less than it was given stops it.
template <class T> size_t WriteInto(char* data, size_t size, size_t count, void* user) {
  // T stands in for the private Transfer type, which a free function cannot name.
  T& t = *static_cast<T*>(user);
  const size_t n = size * count;
  // The limit covers the whole body, not one chunk: with a limit of 10 and 8 bytes held, a chunk
  // of 2 is kept and one of 3 stops the transfer.
  if (t.result.body.size() + n > t.maxBytes) {
    t.tooLarge = true;
    return 0;
  }
  t.result.body.append(data, n);
  return n;
}

HttpClient::Result Failure(std::string why) {
  HttpClient::Result r;
  r.error = std::move(why);
  return r;
}

// Rounds to the nearest millisecond: 0.0126 seconds gives 13.
long Millis(float seconds) { return static_cast<long>(seconds * 1000.0f + 0.5f); }

}  // namespace

HttpClient::HttpClient() : HttpClient(Settings{}) {}

HttpClient::HttpClient(Settings settings) : settings_(settings), impl_(std::make_unique<Impl>()) {
  InitCurlOnce();
  impl_->multi = curl_multi_init();
  if (!impl_->multi) Log::Error("[Http] libcurl could not start; every request fails");
}

HttpClient::~HttpClient() = default;

uint64_t HttpClient::Start(Request request) {
  const uint64_t id = nextId_++;
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->maxBytes = settings_.maxResponseBytes;
  t->request = std::move(request);
  Transfer& r = *t;
  // Stored before setup, so that a failure below still leaves an entry to take; r stays valid
  // because the map owns the same heap object.
  impl_->transfers.emplace(id, std::move(t));

  auto fail = [&](std::string why) {
    r.done = true;
    r.result.error = std::move(why);
    return id;
  };
  if (!impl_->multi) return fail("no HTTP client");
  r.easy = curl_easy_init();
  if (!r.easy) return fail("could not create a transfer");
  CURL* e = r.easy;
  curl_easy_setopt(e, CURLOPT_URL, r.request.url.c_str());
  // http and https only, also after a redirect; redirects are not followed at all.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(settings_.connectTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(settings_.totalTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r.error);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteInto<Transfer>);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &r);
  if (r.request.method == Method::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl does not copy these bytes; they must stay in r.request until the transfer ends.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.request.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.request.body.size()));
    if (!r.request.contentType.empty())
      r.headers = curl_slist_append(r.headers, ("Content-Type: " + r.request.contentType).c_str());
    // No "Expect: 100-continue" round trip before the body.
    r.headers = curl_slist_append(r.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, r.headers);
  }
  if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) return fail("could not queue the transfer");
  ++running_;
  return id;
}

HttpClient::Transfer* HttpClient::Find(uint64_t id) const {
  auto it = impl_->transfers.find(id);
  return it == impl_->transfers.end() ? nullptr : it->second.get();
}

// An id that is unknown, taken or cancelled reads as not done, so a loop waiting on it would not
// end.
bool HttpClient::IsDone(uint64_t id) const {
  const Transfer* t = Find(id);
  return t && t->done;
}

HttpClient::Result HttpClient::Take(uint64_t id) {
  auto it = impl_->transfers.find(id);
  if (it == impl_->transfers.end()) return Failure("unknown request");
  if (!it->second->done) return Failure("still running");
  Result result = std::move(it->second->result);
  impl_->transfers.erase(it);
  return result;
}

void HttpClient::Cancel(uint64_t id) {
  auto it = impl_->transfers.find(id);
  if (it == impl_->transfers.end()) return;
  Transfer& t = *it->second;
  // A done transfer has already left the multi handle and the running count, so neither is touched
  // again.
  if (!t.done && t.easy) {
    curl_multi_remove_handle(impl_->multi, t.easy);
    --running_;
  }
  impl_->transfers.erase(it);
}

void HttpClient::Poll() {
  if (!impl_->multi || running_ == 0) return;
  int still = 0;
  curl_multi_perform(impl_->multi, &still);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    // Copied now because removing the handle invalidates msg.
    const CURLcode code = msg->data.result;
    curl_multi_remove_handle(impl_->multi, msg->easy_handle);
    if (!t) continue;
    --running_;
    t->done = true;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->result.status);
    // Checked first, since the refused write also reaches here as a general libcurl write error.
    if (t->tooLarge) {
      t->result.error = "response larger than " + std::to_string(t->maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      // The buffer usually holds the more specific text; when empty, the code's generic
      // description serves.
      t->result.error = t->error[0] ? t->error : curl_easy_strerror(code);
    } else if (t->result.status < 200 || t->result.status > 299) {
      // Redirects end here too, as they are not followed: a 302 gives "HTTP 302", with status and
      // body kept.
      t->result.error = "HTTP " + std::to_string(t->result.status);
    } else {
      t->result.ok = true;
    }
  }
}

void HttpClient::WaitAll(float seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<float>(seconds);
  Poll();
  while (running_ != 0 && impl_->multi) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    // Wakes early on socket activity and otherwise after at most 50 ms: with 120 ms left it waits
    // up to 50, with 20 left up to 20.
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(std::min<long long>(left, 50)), nullptr);
    Poll();
  }
}

std::string HttpClient::EscapeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Unsigned, so bytes above 127 give valid table indexes: a space becomes %20, and the UTF-8
  // bytes C3 A9 become %C3%A9.
  for (unsigned char c : value) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace engine
