#include "game/services/analytics/SessionOutbox.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/services/analytics/RequestManager.h"
#include "game/services/hub/QVManager.h"

#include <set>
#include <vector>

namespace game {

struct SessionOutbox::State {
  std::set<std::string> inFlight;  // keys being sent now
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

}  // namespace

SessionOutbox::SessionOutbox() : state_(std::make_shared<State>()) {}

void SessionOutbox::Send(RequestManager& requests, const std::string& key, const std::string& document) {
  engine::PreferenceStore* store = Store();
  if (store) {
    for (const std::string& dropped : store->Enqueue(kQueue, key, document, kLimit))
      engine::Log::Warning("[Analytics] too many unsent sessions; the oldest, ", dropped, ", is dropped");
  } else {
    engine::Log::Warning("[Analytics] no preference store: session ", key, " is lost if it cannot be sent");
  }
  if (!state_->inFlight.insert(key).second) return;
  std::weak_ptr<State> state = state_;
  requests.SendPost(requests.GetUrlEmpty(kPath), document, [state, key](const std::optional<std::string>& answer) {
    if (auto s = state.lock()) s->inFlight.erase(key);
    if (!answer) return;  // kept for a later start
    if (engine::PreferenceStore* kept = Store()) kept->Dequeue(kQueue, key);
  });
}

void SessionOutbox::SendBacklog() {
  engine::PreferenceStore* store = Store();
  if (!store) return;
  auto waiting = std::make_shared<std::vector<engine::PreferenceStore::QueuedText>>(store->Queued(kQueue));
  if (waiting->empty()) return;
  engine::Log::Info("[Analytics] sending ", waiting->size(), " session(s) kept from earlier runs");
  // Each answer sends the next, so they arrive in order and a dead network costs one try.
  auto next = std::make_shared<std::function<void(size_t)>>();
  std::weak_ptr<State> weakState = state_;
  std::weak_ptr<std::function<void(size_t)>> weakNext = next;
  *next = [waiting, weakState, weakNext](size_t index) {
    auto s = weakState.lock();
    RequestManager* r = Requests();
    if (!s || !r) return;
    while (index < waiting->size() && s->inFlight.count((*waiting)[index].key)) ++index;
    if (index >= waiting->size()) return;
    const auto& item = (*waiting)[index];
    s->inFlight.insert(item.key);
    auto self = weakNext.lock();
    r->SendPost(r->GetUrlEmpty(kPath), item.body,
                [waiting, weakState, self, index, key = item.key](const std::optional<std::string>& answer) {
                  if (auto st = weakState.lock()) st->inFlight.erase(key);
                  if (!answer) return;
                  if (engine::PreferenceStore* st = Store()) st->Dequeue(kQueue, key);
                  if (self) (*self)(index + 1);
                });
  };
  (*next)(0);
}

}  // namespace game
