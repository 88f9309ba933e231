#pragma once
// Weak handles to engine objects.
//
// Every GameObject and Component carries a shared "alive" token. A Ref<T> keeps
// the raw pointer together with a weak view of that token, so callbacks that may
// outlive their owner (event-bus listeners, routines, tweens, web callbacks) can
// ask "is it still alive" before touching it.
#include <memory>

namespace engine {

struct AliveToken {
  bool alive = true;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object, std::weak_ptr<AliveToken> token) : object_(object), token_(std::move(token)) {}
  template <typename U>
  Ref(const Ref<U>& other) : object_(other.RawPointer()), token_(other.Token()) {}  // NOLINT: implicit upcast

  // True while the object exists and has not been destroyed.
  bool Alive() const {
    auto t = token_.lock();
    return object_ != nullptr && t && t->alive;
  }
  explicit operator bool() const { return Alive(); }

  // Null when the object is gone.
  T* Get() const { return Alive() ? object_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  T* RawPointer() const { return object_; }
  const std::weak_ptr<AliveToken>& Token() const { return token_; }
  bool operator==(const Ref& other) const { return object_ == other.object_; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<AliveToken> token_;
};

// Base of everything the engine can destroy: a name and an alive token.
class Object {
 public:
  Object() : token_(std::make_shared<AliveToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->alive = false; }

  bool IsAlive() const { return token_->alive; }
  const std::shared_ptr<AliveToken>& AliveTokenPtr() const { return token_; }

 protected:
  void MarkDead() { token_->alive = false; }

 private:
  std::shared_ptr<AliveToken> token_;
};

template <typename T>
Ref<T> MakeRef(T* object) {
  if (object == nullptr) return {};
  return Ref<T>(object, object->AliveTokenPtr());
}

}  // namespace engine
