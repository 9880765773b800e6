/*
 * Keeps a process-wide table of state behaviour types by name, filled by static registration, so
 * that a type can be looked up and turned into an instance with its content fields read.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include <cassert>
#include <map>

namespace engine {

namespace {
// Node-based so that the references handed out at registration stay valid.
std::map<std::string, StateBehaviourType, std::less<>>& Types() {
  // Built on first use, since registrations run during static initialisation, when the order
  // between source files is not fixed.
  static std::map<std::string, StateBehaviourType, std::less<>> types;
  return types;
}
}  // namespace

const StateBehaviourType& StateBehaviourRegistry::Add(StateBehaviourType type) {
  // The key is copied before the value is moved from. On a duplicate name the first type stays and
  // is the one returned.
  auto [it, added] = Types().emplace(type.info.name, std::move(type));
  assert(added && "two state behaviours registered under one name");
  return it->second;
}

const StateBehaviourType* StateBehaviourRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : &it->second;
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(const StateBehaviourType& type,
                                                                      const Json& fields, ReadContext& ctx,
                                                                      std::vector<std::string>& errors,
                                                                      std::string_view where) {
  std::unique_ptr<StateMachineBehaviour> behaviour = type.create();
  ReadFields(type.info, *behaviour, fields, ctx, errors, where);
  return behaviour;
}

}  // namespace engine
