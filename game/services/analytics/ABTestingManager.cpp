#include "game/services/analytics/ABTestingManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/services/hub/QVConfig.h"
#include "game/services/hub/QVDataManager.h"
#include "game/services/hub/QVManager.h"

namespace game {

HS_REGISTER_COMPONENT(ABTestingManager, -15)

namespace {

std::string& CommandLineSample() {
  static std::string sample;
  return sample;
}

std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

void ABTestingManager::SetCommandLineSample(std::string sample) { CommandLineSample() = std::move(sample); }

void ABTestingManager::Reflect(engine::Reflector<ABTestingManager>& r) { BaseManager::Reflect(r); }

void ABTestingManager::Awake() {
  if (QVManager* hub = qvManager()) hub->abTestingManager = this;
  else engine::Log::Warning("[AB Testing] no services hub is awake; the manager is not registered");
}

void ABTestingManager::Start() {
  const QVConfig* cfg = config();
  if (cfg && cfg->ABDebugLog) engine::Log::Info("[AB Testing] : ", GetPlayerSample());
}

const QVConfig* ABTestingManager::config() const {
  QVManager* hub = qvManager();
  return hub ? &hub->config() : nullptr;
}

unsigned int ABTestingManager::version() const {
  const QVConfig* cfg = config();
  return cfg ? cfg->ABVersion : 1;
}

std::string ABTestingManager::ConvertSample(std::string_view sample, bool allVersion) const {
  const std::string_view trimmed = Trim(sample);
  if (allVersion) return std::string(trimmed);
  return std::to_string(version()) + "-" + std::string(trimmed);
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
  std::vector<std::string> out;
  const QVConfig* cfg = config();
  if (!cfg || cfg->ABSamples.empty()) return out;
  out.push_back(ConvertSample(kControl, false));
  for (const std::string& group : cfg->ABSamples) out.push_back(ConvertSample(group, false));
  return out;
}

float ABTestingManager::GetABPercent() const {
  const size_t n = GetABSamples().size();
  return n == 0 ? 0.0f : 1.0f / static_cast<float>(n);
}

bool ABTestingManager::ABSamplesContain(const std::vector<std::string>& abSamples, std::string_view test) {
  for (const std::string& s : abSamples)
    if (s == test) return true;
  return false;
}

std::string ABTestingManager::SampleForDraw(const std::vector<std::string>& samples, float r) {
  const size_t n = samples.size();
  if (n == 0) return {};
  const float p = 1.0f / static_cast<float>(n);
  for (size_t i = 0; i < n; ++i)
    if (r < static_cast<float>(i + 1) * p) return samples[i];
  return {};
}

std::string ABTestingManager::GetSample() const {
  QVManager* hub = qvManager();
  return hub && hub->dataManager ? hub->dataManager->GetPlayerSample() : std::string();
}

bool ABTestingManager::IsSample() const {
  QVManager* hub = qvManager();
  return hub && hub->dataManager && hub->dataManager->HasPlayerSample();
}

void ABTestingManager::SetSample(const std::string& sample) {
  QVManager* hub = qvManager();
  if (hub && hub->dataManager) hub->dataManager->SetPlayerSample(sample);
  else engine::Log::Warning("[AB Testing] no data store; the sample \"", sample, "\" is kept for this run only");
}

void ABTestingManager::GenerateSample() {
  if (IsSample()) return;
  // Drawn once per install: "" (no group configured) is stored too and counts as a draw.
  SetSample(SampleForDraw(GetABSamples(), engine::Random::Value()));
}

const std::string& ABTestingManager::GetPlayerSample() {
  if (sampleSet_) return _sample;
  GenerateSample();
  _sample = GetSample();
  if (QVManager::IsTestBuild()) {
    // The stored draw is left as it is for later store builds.
    const QVConfig* cfg = config();
    const std::string& forced = !CommandLineSample().empty() ? CommandLineSample()
                                : cfg                         ? cfg->ABForcedSample
                                                              : CommandLineSample();
    if (!forced.empty()) _sample = ConvertSample(forced, false);
  }
  sampleSet_ = true;
  return _sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& a) {
  if (auto known = _results.find(a); known != _results.end()) return known->second;
  const bool answer = GetPlayerSample() == ConvertSample(a, false);
  _results.emplace(a, answer);
  return answer;
}

bool ABTestingManager::IsPlayerSampleContains(std::string_view a) {
  const std::string& sample = GetPlayerSample();
  const std::string prefix = std::to_string(version()) + "-";
  if (sample.rfind(prefix, 0) != 0) return false;
  return sample.find(a) != std::string::npos;
}

}  // namespace game
