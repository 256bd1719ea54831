#pragma once
// A composition context: owns the services that installers bind into it, creates each one
// once (eagerly when composed, or on first request), and runs their initialise, tick and
// dispose hooks in binding order. A child context sees everything its parent binds.
// Only installers and the scene set-up call Get: services receive their collaborators
// through their constructors.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/context/Hooks.h"
#include "engine/core/TypeName.h"

namespace Tamber::Engine {

class Context;

/// Thrown for composition mistakes (nothing bound, a dependency cycle): programming errors
/// that stop start-up.
class CompositionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class T>
class BindingBuilder;

class Context {
 public:
  explicit Context(std::string name, Context* parent = nullptr);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  const std::string& Name() const { return _name; }
  Context* Parent() const { return _parent; }

  /// Binds T under its own type, created by the factory when first needed; hooks that T
  /// implements are registered in this binding's place ("interfaces and self").
  template <class T>
  BindingBuilder<T> Bind(std::function<std::unique_ptr<T>(Context&)> factory);
  /// Binds T under its own type only: no hooks.
  template <class T>
  BindingBuilder<T> BindSelf(std::function<std::unique_ptr<T>(Context&)> factory);
  /// Binds a ready object that someone else owns (scene objects, data assets). A const
  /// instance is bound read-only: it is handed out as `const T` only.
  template <class T>
  BindingBuilder<T> BindInstance(T& instance, std::string id = {});
  /// Binds a ready object that the context then owns.
  template <class T>
  BindingBuilder<T> BindOwned(std::unique_ptr<T> instance);

  template <class T>
  T& Get(std::string_view id = {});
  template <class T>
  T* TryGet(std::string_view id = {});

  /// Creates every eager binding, in binding order (their dependencies first).
  void Compose();
  void Initialize();
  void Tick();
  void Suspend();
  void Dispose();

  /// Types in creation order, for composition tests.
  const std::vector<std::string_view>& CreationOrder() const { return _creationOrder; }

 private:
  template <class T>
  friend class BindingBuilder;

  struct Binding {
    std::string_view typeName;
    std::function<void*(Context&)> create;  // returns the new object, owned via _owned
    void* instance = nullptr;
    bool eager = false;
    bool creating = false;
    bool readOnly = false;
  };
  struct Key {
    std::type_index type;
    std::string id;
    friend bool operator<(const Key& a, const Key& b) { return a.type != b.type ? a.type < b.type : a.id < b.id; }
  };
  struct Alias {
    std::size_t binding;
    void* (*cast)(void*);
  };
  struct Hook {
    std::size_t binding;
    void (*call)(void*);
  };
  struct Owned {
    void* object;
    void (*destroy)(void*);
  };

  template <class T>
  std::size_t AddBinding(std::function<void*(Context&)> create, void* instance, std::string id);
  template <class T>
  void AddHooks(std::size_t binding);
  void AddAlias(std::type_index type, std::string_view typeName, std::size_t binding, std::string id,
                void* (*cast)(void*));
  void* Instance(std::size_t binding);
  /// The instance bound under the key; its binding's read-only flag goes to `readOnly`.
  void* Find(std::type_index type, std::string_view id, bool& readOnly);
  [[noreturn]] void ReadOnly(std::string_view typeName) const;
  void RunHooks(std::vector<Hook>& hooks);
  [[noreturn]] void NotBound(std::string_view typeName, std::string_view id) const;

  std::string _name;
  Context* _parent;
  std::vector<Binding> _bindings;
  std::map<Key, Alias, std::less<>> _lookup;
  std::vector<Hook> _initializers, _tickers, _suspenders, _disposers;
  std::vector<Owned> _owned;  // creation order; destroyed in reverse
  std::vector<std::string_view> _creationOrder;
};

template <class T>
class BindingBuilder {
 public:
  BindingBuilder(Context& context, std::size_t binding) : _context(context), _binding(binding) {}
  /// Also answers for the interface (or base) I.
  template <class I>
  BindingBuilder& As(std::string id = {}) {
    static_assert(std::is_base_of_v<I, T>);
    _context.AddAlias(typeid(I), TypeName<I>(), _binding, std::move(id),
                      [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); });
    return *this;
  }
  /// Created while the context is composed, even if nothing asks for it.
  BindingBuilder& Eager() {
    _context._bindings[_binding].eager = true;
    return *this;
  }

 private:
  Context& _context;
  std::size_t _binding;
};

template <class T>
std::size_t Context::AddBinding(std::function<void*(Context&)> create, void* instance, std::string id) {
  _bindings.push_back({TypeName<T>(), std::move(create), instance});
  const std::size_t index = _bindings.size() - 1;
  AddAlias(typeid(T), TypeName<T>(), index, std::move(id), [](void* p) { return p; });
  return index;
}

template <class T>
void Context::AddHooks(std::size_t binding) {
  if constexpr (std::is_base_of_v<IInitializable, T>)
    _initializers.push_back({binding, [](void* p) { static_cast<T*>(p)->Initialize(); }});
  if constexpr (std::is_base_of_v<ITickable, T>)
    _tickers.push_back({binding, [](void* p) { static_cast<T*>(p)->Tick(); }});
  if constexpr (std::is_base_of_v<ISuspendable, T>)
    _suspenders.push_back({binding, [](void* p) { static_cast<T*>(p)->Suspend(); }});
  if constexpr (std::is_base_of_v<IDisposable, T>)
    _disposers.push_back({binding, [](void* p) { static_cast<T*>(p)->Dispose(); }});
}

template <class T>
BindingBuilder<T> Context::BindSelf(std::function<std::unique_ptr<T>(Context&)> factory) {
  const std::size_t index = AddBinding<T>(
      [factory = std::move(factory)](Context& context) -> void* {
        std::unique_ptr<T> made = factory(context);
        T* object = made.release();
        context._owned.push_back({object, [](void* p) { delete static_cast<T*>(p); }});
        return object;
      },
      nullptr, {});
  return BindingBuilder<T>(*this, index);
}

template <class T>
BindingBuilder<T> Context::Bind(std::function<std::unique_ptr<T>(Context&)> factory) {
  BindingBuilder<T> builder = BindSelf<T>(std::move(factory));
  AddHooks<T>(_bindings.size() - 1);
  return builder;
}

template <class T>
BindingBuilder<T> Context::BindInstance(T& instance, std::string id) {
  // Read-only data assets are bound too; they are handed out by const reference.
  using Type = std::remove_const_t<T>;
  const std::size_t index = AddBinding<Type>(nullptr, const_cast<Type*>(&instance), std::move(id));
  _bindings[index].readOnly = std::is_const_v<T>;
  return BindingBuilder<T>(*this, index);
}

template <class T>
BindingBuilder<T> Context::BindOwned(std::unique_ptr<T> instance) {
  T* object = instance.release();
  _owned.push_back({object, [](void* p) { delete static_cast<T*>(p); }});
  const std::size_t index = AddBinding<T>(nullptr, object, {});
  AddHooks<T>(index);
  return BindingBuilder<T>(*this, index);
}

template <class T>
T* Context::TryGet(std::string_view id) {
  for (Context* context = this; context; context = context->_parent) {
    bool readOnly = false;
    void* found = context->Find(typeid(T), id, readOnly);
    if (!found) continue;
    if (readOnly && !std::is_const_v<T>) ReadOnly(TypeName<T>());
    return static_cast<T*>(found);
  }
  return nullptr;
}

template <class T>
T& Context::Get(std::string_view id) {
  if (T* found = TryGet<T>(id)) return *found;
  NotBound(TypeName<T>(), id);
}

}  // namespace Tamber::Engine
