#pragma once
// Session documents on their way to the games API. Phones are often offline, so a document
// is first kept in the preference store's database (queue "analytics/session", keyed by its
// session key) and removed only once the API has answered it. One sender walks the queue,
// oldest first, one document at a time, and reads each from the store just before sending
// it, so a document is never sent twice at once nor after it left the store. It stops at
// a failure that may pass (no network, a 5xx, 408, 429) and starts again at the next send
// or start; a refusal that will not change (any other 4xx) drops that document with a log
// line and goes on. At most kLimit documents wait: the oldest are dropped first.
//
// The running session is kept too (queue "analytics/open", one document, replaced each
// time), so a run that ends without closing it (a crash, a kill) loses at most what
// happened since; the next start moves it to the queue and sends it.
#include <functional>
#include <memory>
#include <string>

namespace game {

class RequestManager;

class SessionOutbox {
public:
  static constexpr const char* kQueue = "analytics/session";
  static constexpr const char* kOpenQueue = "analytics/open";
  static constexpr const char* kPath = "analytics/session";
  static constexpr size_t kLimit = 50;

  SessionOutbox();
  // Whether documents may leave the device now (the player's analytics consent); asked
  // before every send. Unset: always.
  void SetPermission(std::function<bool()> mayDeliver);
  // Keeps the ended session's `document` under `key` (it replaces the running one's copy),
  // then sends what waits.
  void Send(const std::string& key, const std::string& document);
  // Keeps the running session as it is now, in place of its last copy.
  void KeepOpen(const std::string& key, const std::string& document);
  // Forgets the running session's copy (it will not be sent).
  void DropOpen();
  // Moves a running session an earlier run left behind into the queue, then sends what
  // waits.
  void SendBacklog();
  // Nothing more starts (the run is ending); answers still remove what was received.
  void Stop();
  bool sending() const;

  struct State;  // defined where it is used; shared with the callbacks

private:
  std::shared_ptr<State> state_;  // the callbacks may outlive the manager
};

}  // namespace game
