/*
 * Creates bound services on demand and finds them by type and id. Find resolves a key to an alias,
 * Instance makes the object on first use, and the alias's cast adjusts the pointer. Compose and
 * the hook runs also go through Instance, so a hook can create a service that was not eager.
 */
#include "engine/context/Context.h"

namespace Tamber::Engine {

Context::Context(std::string name, Context* parent) : _name(std::move(name)), _parent(parent) {}

Context::~Context() {
  // A service's collaborators enter _owned before it does, so going backwards destroys it while
  // they still exist.
  for (auto it = _owned.rbegin(); it != _owned.rend(); ++it) it->destroy(it->object);
}

void Context::AddAlias(std::type_index type, std::string_view typeName, std::size_t binding, std::string id,
                       void* (*cast)(void*)) {
  Key key{type, std::move(id)};
  if (_lookup.count(key))
    throw CompositionError("Context '" + _name + "': " + std::string(typeName) + " is bound twice");
  _lookup.emplace(std::move(key), Alias{binding, cast});
}

void* Context::Instance(std::size_t index) {
  Binding& binding = _bindings[index];
  if (binding.instance) return binding.instance;
  if (binding.creating)
    throw CompositionError("Context '" + _name + "': " + std::string(binding.typeName) +
                           " depends on itself through its collaborators");
  // The factory may re-enter Instance for its collaborators; if A needs B and B needs A, the
  // second call for A meets this flag.
  binding.creating = true;
  binding.instance = binding.create(*this);
  binding.creating = false;
  // Reached once the factory has returned, so collaborators are listed first; ready-made instances
  // return early and are not listed.
  _creationOrder.push_back(binding.typeName);
  return binding.instance;
}

void* Context::Find(std::type_index type, std::string_view id, bool& readOnly) {
  const auto found = _lookup.find(Key{type, std::string(id)});
  if (found == _lookup.end()) return nullptr;
  readOnly = _bindings[found->second.binding].readOnly;
  // An interface can sit at a different address inside the object, so the raw pointer needs this
  // cast.
  return found->second.cast(Instance(found->second.binding));
}

void Context::ReadOnly(std::string_view typeName) const {
  throw CompositionError("Context '" + _name + "': " + std::string(typeName) +
                         " is bound read-only; ask for it as const");
}

void Context::NotBound(std::string_view typeName, std::string_view id) const {
  std::string message = "Context '" + _name + "': nothing is bound for " + std::string(typeName);
  if (!id.empty()) message += " with id \"" + std::string(id) + "\"";
  throw CompositionError(message);
}

void Context::Compose() {
  for (std::size_t i = 0; i < _bindings.size(); ++i)
    if (_bindings[i].eager) Instance(i);
}

void Context::RunHooks(std::vector<Hook>& hooks) {
  for (const Hook& hook : hooks) hook.call(Instance(hook.binding));
}

void Context::Initialize() { RunHooks(_initializers); }
void Context::Tick() { RunHooks(_tickers); }

void Context::Suspend() { RunHooks(_suspenders); }
void Context::Dispose() { RunHooks(_disposers); }

}  // namespace Tamber::Engine
