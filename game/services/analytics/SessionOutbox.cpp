#include "game/services/analytics/SessionOutbox.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/analytics/RequestManager.h"
#include "game/services/hub/QVManager.h"

namespace game {

struct SessionOutbox::State {
  bool inFlight = false;  // one document on its way at most
  bool stopped = false;
  uint64_t openRevision = 0;  // each copy of the running session is a new row, so one
                              // transaction both adds it and drops the one before
  std::function<bool()> mayDeliver;
};

namespace {

engine::PreferenceStore* Store() {
  engine::Engine* e = engine::Engine::TryGet();
  return e ? e->GetSystem<engine::PreferenceStore>() : nullptr;
}

RequestManager* Requests() {
  QVManager* hub = QVManager::instance.get();
  return hub ? hub->requestManager.get() : nullptr;
}

// An answer that will be the same however often the document is sent again.
// The running session's rows are "<session key> <revision>".
std::string SessionKeyOf(const std::string& openRow) { return openRow.substr(0, openRow.find(' ')); }

bool Refused(long status) { return status >= 400 && status < 500 && status != 408 && status != 429; }

void SendNext(const std::shared_ptr<SessionOutbox::State>& state);

void Answered(const std::weak_ptr<SessionOutbox::State>& weak, const std::string& key,
              const RequestManager::Reply& reply) {
  auto state = weak.lock();
  if (state) state->inFlight = false;
  engine::PreferenceStore* store = Store();
  if (reply.text) {
    if (store) store->Dequeue(SessionOutbox::kQueue, key);
  } else if (Refused(reply.status)) {
    engine::Log::Warning("[Analytics] the games API refused session ", key, " (HTTP ", reply.status,
                         "); it is dropped");
    if (store) store->Dequeue(SessionOutbox::kQueue, key);
  } else {
    return;  // the network or the API is down: the rest waits for the next send or start
  }
  if (state) SendNext(state);
}

void SendNext(const std::shared_ptr<SessionOutbox::State>& state) {
  if (state->inFlight || state->stopped) return;
  if (state->mayDeliver && !state->mayDeliver()) return;
  engine::PreferenceStore* store = Store();
  RequestManager* requests = Requests();
  if (!store || !requests) return;
  // Read from the store now: what was received or dropped meanwhile is not sent.
  auto waiting = store->Queued(SessionOutbox::kQueue);
  if (waiting.empty()) return;
  state->inFlight = true;
  std::weak_ptr<SessionOutbox::State> weak = state;
  requests->Post(requests->GetUrlEmpty(SessionOutbox::kPath), waiting.front().body,
                 [weak, key = waiting.front().key](const RequestManager::Reply& reply) { Answered(weak, key, reply); });
}

}  // namespace

SessionOutbox::SessionOutbox() : state_(std::make_shared<State>()) {}

void SessionOutbox::SetPermission(std::function<bool()> mayDeliver) { state_->mayDeliver = std::move(mayDeliver); }

bool SessionOutbox::sending() const { return state_->inFlight; }

void SessionOutbox::Stop() { state_->stopped = true; }

void SessionOutbox::Send(const std::string& key, const std::string& document) {
  if (engine::PreferenceStore* store = Store()) {
    for (const std::string& dropped : store->Enqueue(kQueue, key, document, kLimit))
      engine::Log::Warning("[Analytics] too many unsent sessions; the oldest, ", dropped, ", is dropped");
    // Kept before the running copy goes: a crash between the two leaves the same key in
    // both queues, and moving it over at the next start adds nothing.
    DropOpen();
  } else {
    engine::Log::Warning("[Analytics] no preference store: session ", key, " is not kept and not sent");
  }
  SendNext(state_);
}

void SessionOutbox::KeepOpen(const std::string& key, const std::string& document) {
  engine::PreferenceStore* store = Store();
  if (!store) return;
  store->Enqueue(kOpenQueue, key + " " + std::to_string(++state_->openRevision), document, 1);
}

void SessionOutbox::DropOpen() {
  engine::PreferenceStore* store = Store();
  if (!store) return;
  for (const auto& open : store->Queued(kOpenQueue)) store->Dequeue(kOpenQueue, open.key);
}

void SessionOutbox::SendBacklog() {
  engine::PreferenceStore* store = Store();
  if (!store) return;
  for (const auto& open : store->Queued(kOpenQueue)) {
    const std::string key = SessionKeyOf(open.key);
    engine::Log::Info("[Analytics] session ", key, " was left open by the last run; it is sent as it was kept");
    store->Enqueue(kQueue, key, open.body, kLimit);
    store->Dequeue(kOpenQueue, open.key);
  }
  SendNext(state_);
}

}  // namespace game
