#pragma once
// A small multicast callback list. Connections are identified by an id so that
// a subscriber can drop its own slot; slots added while the signal is being
// raised are called from the next raise on.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  uint64_t Connect(Slot slot) {
    uint64_t id = ++nextId_;
    slots_.push_back({id, std::move(slot)});
    return id;
  }
  void Disconnect(uint64_t id) {
    for (auto& s : slots_)
      if (s.id == id) s.slot = nullptr;
  }
  void Emit(Args... args) {
    size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
      if (slots_[i].slot) {
        Slot copy = slots_[i].slot;  // the slot may disconnect itself while running
        copy(args...);
      }
    }
    std::erase_if(slots_, [](const Entry& e) { return !e.slot; });
  }
  size_t Count() const { return slots_.size(); }

 private:
  struct Entry {
    uint64_t id;
    Slot slot;
  };
  std::vector<Entry> slots_;
  uint64_t nextId_ = 0;
};

}  // namespace engine
