/*
 * Builds and edits the tree of scene objects, switches its parts on and off, and tears them down.
 * Ownership runs downwards through unique_ptr lists: a scene's roots, then each object's children
 * and components, while parent and scene are plain back pointers that must change together with
 * those lists. Destruction has two stages: QueueDestroy marks a subtree and lets it go inactive,
 * and later RunOnDestroy runs the final hooks before the memory is released. Activity changes
 * reach components through PropagateActivity.
 */
#include "engine/object/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/Engine.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then components, so that a component's destructor never
  // sees a half-destroyed subtree above it.
  children_.clear();
  // Both clears are explicit because members are destroyed in reverse order of declaration, which
  // would free components_ before children_.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  // The constructor is private, so std::make_unique could not call it.
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    // A child takes its parent's scene, so this branch needs no running Engine.
    raw->scene_ = parent->scene_;
    parent->children_.push_back(std::move(object));
  } else {
    Engine* engine = Engine::Instance();
    assert(engine && "GameObject::Create needs a running Engine");
    Scene& scene = engine->Scenes().ActiveScene();
    raw->scene_ = &scene;
    scene.roots_.push_back(std::move(object));
  }
  return raw;
}

Scene* GameObject::scene() const { return scene_; }

// Walks the ancestors on each call and caches nothing, so a reparented object gives the right
// answer at once.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  PropagateActivity();
}

void GameObject::PropagateActivity() {
  // Copy: a hook may add components or children while we walk.
  std::vector<Component*> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.push_back(c.get());
  for (Component* c : comps) c->RefreshActivity();
  // Gathered after this object's own hooks have run, so children those hooks added are visited
  // too.
  std::vector<GameObject*> kids;
  kids.reserve(children_.size());
  for (auto& k : children_) kids.push_back(k.get());
  for (GameObject* k : kids) k->PropagateActivity();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  // Stored and given its owner before RefreshActivity, so a hook run from there can already reach
  // the object and find the component on it.
  components_.push_back(std::move(component));
  if (Engine* engine = Engine::Instance()) engine->RegisterComponent(raw);
  raw->RefreshActivity();
}

// Takes the first matching child at each level and never backtracks: if two children are called
// "a" and only the second holds "b", "a/b" gives null. An empty path returns this object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& child : current->children_)
      if (!child->destroyQueued_ && child->name_ == part) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

// Ownership passes to the caller, and dropping the result frees the object. parent_ and scene_
// keep their old values, so a caller that moves the object must set them.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  assert(it != list.end() && "GameObject is missing from its parent's list");
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    assert(p != this && "SetParent would make an object its own ancestor");
  // Pose and activity are read before parent_ changes, since both depend on the old ancestors.
  glm::vec3 worldPos = transform_.position();
  glm::quat worldRot = transform_.rotation();
  bool wasActive = activeInHierarchy();
  std::unique_ptr<GameObject> self = Detach();
  parent_ = parent;
  Scene* newScene = parent ? parent->scene_ : &Engine::Instance()->Scenes().ActiveScene();
  // Each object stores its own scene pointer, so the whole subtree has to be updated.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene_ = newScene;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  if (parent) parent->children_.push_back(std::move(self));
  else newScene->roots_.push_back(std::move(self));
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
  if (wasActive != activeInHierarchy()) PropagateActivity();
}

int GameObject::GetSiblingIndex() const {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  // Detaching first shortens the list, so the index counts positions without this object. In [A,
  // B, C], moving A to 2 leaves [B, C] and gives [B, C, A]; SetAsLastSibling passes 3, which is
  // clamped to 2.
  std::unique_ptr<GameObject> self = Detach();
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(static_cast<int>(list.size()));
}

void GameObject::Destroy(GameObject* object) {
  if (!object || object->destroyQueued_) return;
  Engine* engine = Engine::Instance();
  object->QueueDestroy();
  if (engine) engine->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (!component || component->destroyQueued_) return;
  // Set before RefreshActivity, because a component marked as destroyed no longer counts as
  // active.
  component->destroyQueued_ = true;
  component->RefreshActivity();
  if (Engine* engine = Engine::Instance()) engine->QueueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
  if (!object) return;
  if (!object->destroyQueued_) object->QueueDestroy();
  // The hooks run while the object is still in the tree, so they can use its parent and scene;
  // only then is it detached and freed.
  object->RunOnDestroy();
  std::unique_ptr<GameObject> self = object->Detach();
  self.reset();
}

void GameObject::QueueDestroy() {
  // Deactivate the subtree now (OnDisable), but keep memory until the frame ends.
  bool wasActive = activeInHierarchy();
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyQueued_ = true;
    for (auto& c : o->components_) c->destroyQueued_ = true;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  // Runs after the whole subtree is marked, so an OnDisable hook using FindChild or GetComponent
  // cannot pick up something about to go.
  if (wasActive) PropagateActivity();
}

void GameObject::RunOnDestroy() {
  // By index and until a pass finds nothing left: OnDisable and OnDestroy hooks
  // may add children or components here (an effect left behind) or take some
  // away at once, and everything that joined must be disposed too, or the
  // frame's lists would keep behaviours of freed objects.
  for (bool ran = true; ran;) {
    ran = false;
    for (size_t i = 0; i < children_.size(); ++i) {
      GameObject* child = children_[i].get();
      // Skipping the dead is what ends the outer loop: a pass that meets only disposed children
      // and components leaves ran false.
      if (!child->IsAlive()) continue;
      child->destroyQueued_ = true;
      child->RunOnDestroy();
      ran = true;
    }
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->IsAlive()) continue;
      c->destroyQueued_ = true;
      c->Dispose();
      ran = true;
    }
  }
  // Comes last, so Refs to this object still resolve during the hooks below it and turn null
  // afterwards, even before the memory is freed.
  MarkDead();
}

void GameObject::RemoveDeadComponents() {
  std::erase_if(components_, [](auto& c) { return !c->IsAlive(); });
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Engine* engine = Engine::Instance();
  if (!engine) return nullptr;
  size_t slash = nameOrPath.find('/');
  std::string_view rootName = nameOrPath.substr(0, slash);
  // "avatar_mask/avatar" splits into the root name "avatar_mask" and the rest "avatar", which
  // FindChild resolves below that root.
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
  GameObject* found = nullptr;
  auto search = [&](Scene& scene) {
    if (found) return;
    if (slash != std::string_view::npos) {
      for (auto& root : scene.roots_)
        if (root->name_ == rootName && root->activeInHierarchy() && !root->destroyQueued_) {
          // FindChild also returns inactive objects, hence the extra check. If it fails, the next
          // root of the same name is tried.
          if (GameObject* o = root->FindChild(rest); o && o->activeInHierarchy()) {
            found = o;
            return;
          }
        }
      return;
    }
    // Breadth first by name over active objects.
    std::vector<GameObject*> queue;
    for (auto& root : scene.roots_) queue.push_back(root.get());
    for (size_t i = 0; i < queue.size(); ++i) {
      GameObject* o = queue[i];
      // Children of a skipped object are not queued, so whatever is reached has only active
      // ancestors and activeSelf_ is enough.
      if (!o->activeSelf_ || o->destroyQueued_) continue;
      if (o->name_ == nameOrPath) {
        found = o;
        return;
      }
      for (auto& c : o->children_) queue.push_back(c.get());
    }
  };
  // The active scene wins when both scenes hold a match, as the second search returns at once if
  // found is set.
  search(engine->Scenes().ActiveScene());
  search(engine->Scenes().PersistentScene());
  return found;
}

}  // namespace engine
