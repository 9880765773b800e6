#pragma once
// Puts every install, once and at random, into one of the A/B test groups that the
// configuration lists or into the control group, keeps the draw in the services data store
// and answers whether the player belongs to a named group. Names are compared in their
// versioned form: "1-night-mode" for version 1 and the group "night-mode".
//
//   if (QVMANAGER->abTestingManager->IsPlayerSample("night-mode")) OfferNight();
#include "game/services/hub/BaseManager.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class QVConfig;

class ABTestingManager final : public BaseManager {
  HS_COMPONENT(ABTestingManager)
public:
  // The data store's key of the drawn sample.
  static constexpr const char* PLAYER_SAMPLE = "QV_PLAYER_SAMPLE";
  static constexpr const char* kControl = "control";

  // A sample that developer builds take in place of the drawn one (the command line's
  // --ab-sample), beside the configuration's ABForcedSample; "" for none. Store builds
  // ignore both.
  static void SetCommandLineSample(std::string sample);

  // The player's sample for this run: the stored draw (drawn now on a first run), or the
  // forced sample in developer builds.
  const std::string& GetPlayerSample();
  // Whether the player's sample is the versioned `a`; asked once per `a` and run.
  bool IsPlayerSample(const std::string& a);
  // False unless the sample carries this version; then whether it contains `a`.
  bool IsPlayerSampleContains(std::string_view a);
  // `sample` trimmed with `allVersion`, else its versioned form.
  std::string ConvertSample(std::string_view sample, bool allVersion) const;
  // The groups a draw picks from: the versioned control group and every configured group,
  // in the configuration's order; none when the configuration lists no group.
  std::vector<std::string> GetABSamples() const;
  float GetABPercent() const;
  static bool ABSamplesContain(const std::vector<std::string>& abSamples, std::string_view test);

  std::string GetSample() const;
  bool IsSample() const;
  void SetSample(const std::string& sample);
  // Draws and stores the group once per install.
  void GenerateSample();

  // The group a draw of `r` in [0, 1] picks from `samples`: the first i with r < (i + 1) / n;
  // "" with no groups or r = 1.
  static std::string SampleForDraw(const std::vector<std::string>& samples, float r);

  void Awake() override;
  void Start() override;

  static void Reflect(engine::Reflector<ABTestingManager>& r);

private:
  const QVConfig* config() const;
  unsigned int version() const;

  std::map<std::string, bool, std::less<>> _results;
  std::string _sample;
  bool sampleSet_ = false;
};

}  // namespace game
