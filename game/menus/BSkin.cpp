#include "game/menus/BSkin.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/HubCalls.h"
#include "game/core/SoundEffects.h"
#include "game/menus/MenuShop.h"
#include "game/persistence/DataManager.h"
#include "game/seeker/Character.h"
#include "game/seeker/Player.h"

#include <cctype>

namespace game {
namespace {

void PlayPop() { hub::PlayEffect(effect::Pop, 1.0f, engine::Random::Range(0.8f, 1.2f), "", 0.03f); }

void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void BSkin::Reflect(engine::Reflector<BSkin>& r) {
  QVBehaviour::Reflect(r);
  r.Field("label", &BSkin::label)
      .Field("bgActive", &BSkin::bgActive)
      .Field("tActive", &BSkin::tActive)
      .Field("tReward", &BSkin::tReward)
      .Field("bReward", &BSkin::bReward)
      .Field("iSkin", &BSkin::iSkin)
      .Field("tName", &BSkin::tName)
      .Field("tEquip", &BSkin::tEquip)
      .Operation("ChangeArm", &BSkin::ChangeArm);
}

void BSkin::SetSkin(const std::string& skinLabel) {
  label = skinLabel;
  object().SetName("Skin_" + skinLabel);
  if (tName) {
    std::string key = kNameKeyPrefix + skinLabel;
    // toupper is undefined for negative values, so each char goes through unsigned char first. The
    // label "blue" gives the key "SKIN_BLUE".
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    tName->SetText(key);
  }
  const std::string picture = kPictures + skinLabel;
  if (!iSkin) return;
  if (engine().resources().Exists<engine::Texture>(picture))
    iSkin->sprite = engine::ResourceRef<engine::Texture>(picture, engine().resources().Load<engine::Texture>(picture));
  else
    engine::Log::Warning("BSkin: no picture ", picture, " for the skin \"", skinLabel, "\" (tools/cards makes them)");
}

engine::Button* BSkin::ownButton() const { return GetComponent<engine::Button>(); }

void BSkin::Start() {
  DataManager* data = dataManager();
  if (data && data->IsUnlockSkin(label)) {
    OnReward();
    return;
  }
  if (!bReward) return;
  bReward->interactable = hub::RewardedReady();
  // The reward may come back after the card is gone, so the callback holds a Ref and tests it
  // rather than relying on this.
  engine::Ref<BSkin> self(this);
  bReward->onClick.AddListener(this, [self] {
    hub::IfRewarded([self] {
      BSkin* card = self.get();
      if (!card || card->unlocked_) return;
      PlayPop();
      if (DataManager* d = card->dataManager()) {
        d->UnlockSkin(card->label);
        d->SetSkin(card->label);
      }
      card->OnReward();
    });
  });
}

void BSkin::Update() {
  if (unlocked_) {
    // The shop moves the "Equipped" mark from card to card; every other unlocked card
    // says what a press does.
    const bool equipped = tActive && tActive->activeSelf();
    if (tEquip && tEquip->activeSelf() == equipped) tEquip->SetActive(!equipped);
    return;
  }
  // The offer can be pressed only while a video is ready to play; during an ad it keeps
  // its last state.
  if (!bReward || hub::AdOnScreen()) return;
  bReward->interactable = hub::RewardedReady();
}

// Must run once per card, since a second pass would add a second click listener. The early return
// in Start and the unlocked_ test in the reward callback keep it to one.
void BSkin::OnReward() {
  unlocked_ = true;
  engine::Button* own = ownButton();
  if (own) own->interactable = true;
  Show(tReward, false);
  if (bReward) bReward->object().SetActive(false);
  if (own)
    own->onClick.AddListener(this, [this] {
      PlayPop();
      ChangeArm();
    });
}

void BSkin::ChangeArm() {
  // Stored before the seeker is told, because ResourcesManager::GetSkin picks the hand model from
  // the stored label.
  if (DataManager* data = dataManager()) data->SetSkin(label);
  if (MenuShop* shop = GetComponentInParent<MenuShop>()) shop->Deactive(bgActive.get(), tActive.get());
  if (Player* p = player(); p && p->character) p->character->OnChangeHandL();
}

HS_REGISTER_COMPONENT(BSkin, 0)

}  // namespace game
