#include "engine/core/TypeInfo.h"
#include "tools/validate/Checks.h"

#include <charconv>
#include <set>
#include <string_view>

#include <unordered_map>

namespace tools {
namespace {

using engine::Json;

constexpr const char* kMapList = "Maps/MapScenes";
constexpr int kPostures = 4;     // StandUp, Crouch, Lengthen, LengthenBack
constexpr int kRunDirections = 3;  // Right, Left, Random

// A member of a written node, or an empty list when it has none (never a copy: the checks
// keep pointers into the tree).
const Json& Member(const Json& node, const char* key) {
  static const Json empty = Json::array();
  auto it = node.find(key);
  return it == node.end() ? empty : *it;
}

std::string NameOf(const Json& node) { return node.value("name", std::string()); }

struct Found {
  const Json* node;
  const Json* component;
  std::string path;
};

// Objects by id, and the object each component id belongs to, so references can be followed.
class Index {
public:
  explicit Index(const Json& root) { Add(root); }

  // The object a {"ref": id} names, directly or through one of its components.
  const Json* ObjectOf(const Json& ref) const {
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_number_integer()) return nullptr;
    auto it = objects_.find(ref["ref"].get<int64_t>());
    return it == objects_.end() ? nullptr : it->second;
  }

private:
  void Add(const Json& node) {
    objects_[node.value("id", int64_t(0))] = &node;
    for (auto& c : Member(node, "components")) objects_[c.value("id", int64_t(0))] = &node;
    for (auto& child : Member(node, "children")) Add(child);
  }
  std::unordered_map<int64_t, const Json*> objects_;
};

bool IsActive(const Json& node) { return node.value("active", true); }

// Components of a type in a tree, depth first, the node itself first; with activeOnly,
// inactive objects and everything under them are skipped, as the game's searches do.
void Collect(const Json& node, std::string_view type, bool activeOnly, const std::string& path,
             std::vector<Found>& out) {
  if (activeOnly && !IsActive(node)) return;
  for (auto& c : Member(node, "components"))
    if (c.value("type", std::string()) == type) out.push_back({&node, &c, path});
  for (auto& child : Member(node, "children")) Collect(child, type, activeOnly, path + "/" + NameOf(child), out);
}

// Over the roots of a built file (the children of its holder).
std::vector<Found> CollectInFile(const Json& built, std::string_view type, bool activeOnly) {
  std::vector<Found> out;
  for (auto& root : Member(built, "children")) Collect(root, type, activeOnly, NameOf(root), out);
  return out;
}

const Json& Field(const Found& f, const char* name) {
  static const Json none;
  auto fields = f.component->find("fields");
  if (fields == f.component->end() || !fields->is_object()) return none;
  auto value = fields->find(name);
  return value == fields->end() ? none : *value;
}

void CheckSpots(const LoadedTree& scene, std::vector<Problem>& problems) {
  for (const Found& spot : CollectInFile(scene.built, "Spot", false)) {
    const Json& hide = Field(spot, "hide");
    if (!hide.is_number_integer()) {
      problems.push_back({scene.file, "spot \"" + spot.path + "\" has no posture (hide)"});
    } else if (int h = hide.get<int>(); h < 0 || h >= kPostures) {
      problems.push_back({scene.file, "spot \"" + spot.path + "\": hide " + std::to_string(h) +
                                          " is no posture (0 StandUp, 1 Crouch, 2 Lengthen, 3 LengthenBack)"});
    }
  }
}

void CheckMap(const LoadedTree& scene, int index, std::vector<Problem>& problems) {
  if (scene.built.is_null()) return;  // unreadable: its build errors say why
  const std::string& file = scene.file;
  auto say = [&](std::string message) { problems.push_back({file, std::move(message)}); };
  CheckSpots(scene, problems);

  const std::vector<Found> maps = CollectInFile(scene.built, "Map", false);
  if (maps.empty()) return say("no object carries a Map component");
  if (maps.size() > 1) say(std::to_string(maps.size()) + " objects carry a Map component; a map scene has one");
  const Found& map = maps.front();
  const std::string name = NameOf(*map.node);
  if (!IsActive(*map.node)) say("the map object \"" + map.path + "\" is inactive, so the map never starts");

  // The game reads the map's position in the list of maps back from its object's name.
  if (auto n = MapIndexFromName(name); !n) {
    say("the map object's name \"" + name + "\" carries no index: the text after its first lowercase \"p\" must be " +
        std::to_string(index) + ", its position in " + kMapList);
  } else if (*n != index) {
    say("the map object's name \"" + name + "\" reads as map " + std::to_string(*n) + ", but the map is at position " +
        std::to_string(index) + " in " + kMapList);
  }

  if (Field(map, "startPos").is_null()) say("Map.startPos is not set: the seeker has nowhere to stand");

  const Index ids(scene.built);
  std::vector<Found> generators;
  Collect(*map.node, "KidGenerator", true, map.path, generators);
  const Json& kids = Field(map, "kids");
  if (generators.empty()) {
    say("no active KidGenerator under the map object: the map cannot place its kids");
  } else if (kids.is_null()) {
    say("Map.kids is not set: it names the KidGenerator object \"" + generators.front().path + "\"");
  } else if (ids.ObjectOf(kids) != generators.front().node) {
    say("Map.kids does not name the KidGenerator object \"" + generators.front().path + "\"");
  }
  if (generators.empty()) return;

  const Found& generator = generators.front();
  if (const Json& run = Field(generator, "runDirection");
      run.is_number_integer() && (run.get<int>() < 0 || run.get<int>() >= kRunDirections))
    say("KidGenerator.runDirection " + std::to_string(run.get<int>()) + " is no direction (0 Right, 1 Left, 2 Random)");

  // Each kid takes a free spot of its own; the map collects its active spots.
  const size_t placeholders = Member(*generator.node, "children").size();
  size_t freeSpots = 0;
  std::vector<Found> spots;
  Collect(*map.node, "Spot", true, map.path, spots);
  for (const Found& s : spots)
    if (!Field(s, "occupied").is_boolean() || !Field(s, "occupied").get<bool>()) ++freeSpots;
  if (freeSpots < placeholders)
    say("only " + std::to_string(freeSpots) + " free hiding spots for " + std::to_string(placeholders) +
        " kid placeholders: every kid needs a spot of its own");
}

}  // namespace

void CheckMaps(const Content& content, std::vector<Problem>& problems) {
  const std::string listFile = std::string(kMapList) + ".asset.json";
  const LoadedAsset* list = content.FindAsset(kMapList);
  if (!list) {
    problems.push_back({listFile, "is missing: the game loads its maps from this list"});
    return;
  }
  if (list->source.is_null()) return;  // unreadable: reported with the assets
  const Json& fields = Member(list->source, "fields");
  const Json& refs = fields.is_object() ? Member(fields, "_references") : fields;
  if (!refs.is_array() || refs.empty()) {
    problems.push_back({listFile, "lists no maps (fields._references)"});
    return;
  }
  if (!engine::TypeRegistry::Find("Map")) {
    problems.push_back({listFile, "the maps cannot be checked: no component type \"Map\" is registered"});
    return;
  }
  for (size_t i = 0; i < refs.size(); ++i) {
    const std::string ref = refs[i].is_string() ? refs[i].get<std::string>() : refs[i].dump();
    const LoadedTree* scene = refs[i].is_string() ? content.FindScene(ref) : nullptr;
    if (!scene) {
      problems.push_back({listFile, "map " + std::to_string(i) + " names no scene: " + ref});
      continue;
    }
    CheckMap(*scene, static_cast<int>(i), problems);
  }
}

void CheckKidModels(const Content& content, std::vector<Problem>& problems) {
  // The catalogue reads Kids/Kid0, Kid1, ... and stops at the first that is missing; only
  // content with maps needs kids.
  if (!content.FindAsset(kMapList)) return;
  std::set<int> numbers;
  for (const LoadedTree& tree : content.templates) {
    constexpr std::string_view prefix = "Kids/Kid";
    if (tree.path.rfind(prefix, 0) != 0) continue;
    const std::string_view digits = std::string_view(tree.path).substr(prefix.size());
    int n = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) numbers.insert(n);
  }
  if (!numbers.contains(0)) {
    problems.push_back({"Kids/Kid0.template.json", "is missing: the kid catalogue starts there, so no map has kids"});
    return;
  }
  for (int n : numbers)
    if (n > 0 && !numbers.contains(n - 1))
      problems.push_back({"Kids/Kid" + std::to_string(n) + ".template.json",
                          "is never loaded: Kids/Kid" + std::to_string(n - 1) + " is missing"});
}

}  // namespace tools
