#pragma once
// One automatic local notification, as the configuration lists them.
#include "engine/core/Reflect.h"

#include <string>

namespace game {

struct Notification {
  std::string key;
  std::string title;
  std::string message;
  int minutes = 0;  // delay
  bool repeats = false;
  bool optionAlert = true;
  bool optionSound = true;
  bool optionBadge = true;
  int numberBadge = 0;

  static void Reflect(engine::Reflector<Notification>& r) {
    r.Field("key", &Notification::key);
    r.Field("title", &Notification::title);
    r.Field("message", &Notification::message);
    r.Field("minutes", &Notification::minutes);
    r.Field("repeats", &Notification::repeats);
    r.Field("optionAlert", &Notification::optionAlert);
    r.Field("optionSound", &Notification::optionSound);
    r.Field("optionBadge", &Notification::optionBadge);
    r.Field("numberBadge", &Notification::numberBadge);
  }
};

}  // namespace game
