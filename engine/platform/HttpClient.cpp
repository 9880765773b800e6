#include "engine/platform/HttpClient.h"

#include "engine/platform/internal/Backends.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace engine {

struct HttpClient::Impl {
  struct Transfer {
    bool done = false;
    Result result;
  };
  std::unique_ptr<platform_internal::HttpBackend> backend = platform_internal::MakeHttpBackend();
  std::map<uint64_t, Transfer> transfers;
  std::vector<platform_internal::HttpBackend::Finished> finished;  // reused by every poll
};

namespace {

HttpClient::Result Failure(std::string why) {
  HttpClient::Result r;
  r.error = std::move(why);
  return r;
}

}  // namespace

HttpClient::HttpClient() : HttpClient(Settings{}) {}
HttpClient::HttpClient(Settings settings) : settings_(settings), impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

uint64_t HttpClient::Start(Request request) {
  const uint64_t id = nextId_++;
  Impl::Transfer& t = impl_->transfers[id];
  std::string error = impl_->backend->Start(id, std::move(request), settings_);
  if (!error.empty()) {
    t.done = true;
    t.result.error = std::move(error);
    return id;
  }
  ++running_;
  return id;
}

bool HttpClient::IsDone(uint64_t id) const {
  auto it = impl_->transfers.find(id);
  return it != impl_->transfers.end() && it->second.done;
}

HttpClient::Result HttpClient::Take(uint64_t id) {
  auto it = impl_->transfers.find(id);
  if (it == impl_->transfers.end()) return Failure("unknown request");
  if (!it->second.done) return Failure("still running");
  Result result = std::move(it->second.result);
  impl_->transfers.erase(it);
  return result;
}

void HttpClient::Cancel(uint64_t id) {
  auto it = impl_->transfers.find(id);
  if (it == impl_->transfers.end()) return;
  if (!it->second.done) {
    impl_->backend->Cancel(id);
    --running_;
  }
  impl_->transfers.erase(it);
}

void HttpClient::Poll() {
  if (running_ == 0) return;
  impl_->finished.clear();
  impl_->backend->Poll(impl_->finished);
  for (auto& f : impl_->finished) {
    auto it = impl_->transfers.find(f.id);
    if (it == impl_->transfers.end() || it->second.done) continue;
    it->second.done = true;
    it->second.result = std::move(f.result);
    --running_;
  }
}

void HttpClient::WaitAll(float seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<float>(seconds);
  Poll();
  while (running_ != 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    impl_->backend->Wait(static_cast<int>(std::min<long long>(left, 50)));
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
