#pragma once
// The catalogue of kid models and hand skins, loaded once at start-up from the numbered
// resources "Kids/Kid0.." and "Skins/Skin0.."; registry slot RESOURCESMANAGER. It hands
// out kid models in turn (from a random start), or by index for a restored map, answers
// which hand skin is selected and holds the puff effect of a vanishing kid.
#include "engine/core/Resources.h"
#include "game/persistence/ISkinCatalogue.h"
#include "game/services/hub/AResourcesManager.h"

#include <string>
#include <vector>

namespace game {

class Kid;
class Skin;

class ResourcesManager : public AResourcesManager, public ISkinCatalogue {
  HS_COMPONENT(ResourcesManager)
public:
  static constexpr const char* KIDS_PATH = "Kids/Kid";
  static constexpr const char* SKINS_PATH = "Skins/Skin";

  // The puff effect, instantiated where a found kid vanishes and by the dog.
  engine::TemplateRef fxPuff;
  // Kid models; position = model index = the model's kidSate.skinId.
  std::vector<engine::Ref<Kid>> _kids;
  // Hand skin models; position 0 is the default skin.
  std::vector<engine::Ref<Skin>> skins;
  // Index of the next model GetKid hands out; lives for the run, shared by every map.
  static int _kidId;

  // The model at _kidId, then _kidId moves on (back to 0 after the last); nullptr (logged)
  // when the catalogue is empty. Copy it with Engine::Instantiate(model->object(), parent).
  Kid* GetKid();
  // The model at `id`; nullptr when there is none (a stale record).
  Kid* GetKidFromId(int id) const;
  // The skin whose label is the stored selection, else skin 0; nullptr with no skins.
  Skin* GetSkin() const;
  // The default skin's label ("" with no skins): what a fresh install has selected.
  std::string FirstSkinLabel() const override;

  void Awake() override;

  static void Reflect(engine::Reflector<ResourcesManager>& r);

private:
  mutable bool unknownSkinLogged_ = false;
};

}  // namespace game
