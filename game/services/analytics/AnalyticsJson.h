#pragma once
// The JSON of the session analytics records: members in the order of their fields, absent
// values as null, floats in their shortest decimal form.
#include "engine/core/Json.h"
#include "game/services/analytics/AnalyticsData.h"

namespace game {

engine::Json ToJson(const AdData& ad);
engine::Json ToJson(const GameData& game);
engine::Json ToJson(const AttributionData& data);
engine::Json ToJson(const SessionData& session);
engine::Json ToJson(const AppData& app);

}  // namespace game
