#pragma once
// A member that holds a reference to an engine object: it retains what it is set to and releases it
// when set to something else, reset or destroyed, so that ownership shows in the type instead of a
// "retained" comment and a hand-written retain/release pair. It reads as the raw pointer it holds
// (`RefPtr<Texture> texture_; texture_->name(); Texture* t = texture_;`). Raw pointers that do not
// own stay raw.

#include <utility>

namespace engine {

template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {  // retains `object` (may be null)
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (old) old->release();
        }
        return *this;
    }

    // Holds `object` instead (retained first, so setting what it already holds is safe), then
    // releases what it held, which may delete it.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }

  private:
    T* object_ = nullptr;
};

}  // namespace engine
