#pragma once
// What the player allows now, read by every room that sends or personalises anything:
// their stored answers once they answered the consent prompt; before that, the stored
// defaults (both true) where the mediation's consent dialog does not apply or is not known
// yet, and nothing where it applies (they are asked first).
namespace game {

class QVManager;

struct Consent {
  bool personalisedAds = true;
  bool analytics = true;
};

Consent CurrentConsent(const QVManager& hub);

}  // namespace game
