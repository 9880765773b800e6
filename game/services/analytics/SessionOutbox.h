#pragma once
// Session documents on their way to the games API. Phones are often offline, so a document
// is first kept in the preference store's database (queue "analytics/session", keyed by its
// session key) and removed only once the API has answered it; a later start sends what is
// left, oldest first, each key once at a time. At most kLimit documents wait: the oldest
// are dropped first, with a log line.
#include <memory>
#include <string>

namespace game {

class RequestManager;

class SessionOutbox {
public:
  static constexpr const char* kQueue = "analytics/session";
  static constexpr const char* kPath = "analytics/session";
  static constexpr size_t kLimit = 50;

  SessionOutbox();
  // Keeps `document` under `key`, then sends it.
  void Send(RequestManager& requests, const std::string& key, const std::string& document);
  // Sends the documents earlier runs kept, one after another, oldest first; stops at the
  // first that fails (the network is down: they wait for the next start).
  void SendBacklog();

private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the callbacks, which may outlive the manager
};

}  // namespace game
