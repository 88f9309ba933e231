#pragma once
// The game's publish/subscribe bus. Each pair of event enumeration and payload
// type is its own registry (EventManager<GameSceneEvent> and
// EventManager<GameSceneEvent, bool> never see each other's listeners).
// Listeners belong to an owning component: a raise skips entries whose owner
// was destroyed, and every scene unload purges them.
//
// Main thread only. A callback must not change the registry that is raising
// it; other registries may be changed freely.
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneManager.h"

namespace tempodash {

namespace detail {
template <typename Event, typename Action>
class EventRegistry {
 public:
  struct ListenerInfo {
    engine::Ref<engine::Component> owner;
    Action action;
  };
  using Map = std::unordered_map<Event, std::vector<ListenerInfo>>;

  static Map& Listeners() { return Instance().listeners; }
  static void SetListeners(Map map) { Instance().listeners = std::move(map); }

  static void AddListener(Event eventName, engine::Component* owner, Action callback) {
    Instance().listeners[eventName].push_back({engine::MakeRef(owner), std::move(callback)});
  }

  // Drops every entry of `owner` in every list; lists that become empty stay.
  static void RemoveListener(const engine::Component* owner) {
    for (auto& [id, list] : Instance().listeners)
      std::erase_if(list, [owner](const ListenerInfo& l) { return l.owner.RawPointer() == owner; });
  }

  // Drops the entries of `owner` for one event. The event must have a list:
  // asking for one that was never subscribed throws std::out_of_range.
  static void RemoveCallback(Event eventName, const engine::Component* owner) {
    auto& list = Instance().listeners.at(eventName);
    std::erase_if(list, [owner](const ListenerInfo& l) { return l.owner.RawPointer() == owner; });
  }

  // Rebuilds the map without entries of destroyed owners and without events
  // whose list ends up empty.
  static void RemoveRedundancies() {
    Map fresh;
    for (auto& [id, list] : Instance().listeners) {
      std::vector<ListenerInfo> alive;
      for (auto& l : list)
        if (l.owner.Alive()) alive.push_back(l);
      if (!alive.empty()) fresh.emplace(id, std::move(alive));
    }
    Instance().listeners = std::move(fresh);
  }

 protected:
  template <typename... Args>
  static void Raise(Event eventName, Args&&... args) {
    auto& map = Instance().listeners;
    auto it = map.find(eventName);
    if (it == map.end()) return;
    // Walk a copy: a listener may load a scene outside a frame (a button's
    // handler), and the scene unload rebuilds this very map under the walk.
    // The alive test still runs per entry, at its turn.
    const std::vector<ListenerInfo> list = it->second;
    for (const ListenerInfo& entry : list) {
      if (!entry.owner.Alive()) continue;
      entry.action(args...);
    }
  }

 private:
  struct State {
    Map listeners;
    State() {
      engine::SceneManager::sceneUnloaded().Connect([](const std::string&) { RemoveRedundancies(); });
    }
  };
  // m_instance: created on first use, kept for the life of the process.
  static State& Instance() {
    static State m_instance;
    return m_instance;
  }
};
}  // namespace detail

template <typename Event, typename... Payload>
class EventManager;

// Events without payload; callbacks take the sender.
template <typename Event>
class EventManager<Event> : public detail::EventRegistry<Event, std::function<void(engine::Component*)>> {
 public:
  static void PostNotification(Event eventName, engine::Component* sender) { EventManager::Raise(eventName, sender); }
};

// Events with one payload value; callbacks take the sender and the value.
template <typename Event, typename Payload>
class EventManager<Event, Payload>
    : public detail::EventRegistry<Event, std::function<void(engine::Component*, const Payload&)>> {
 public:
  static void PostNotification(Event eventName, engine::Component* sender, const Payload& param) {
    EventManager::Raise(eventName, sender, param);
  }
};

}  // namespace tempodash
