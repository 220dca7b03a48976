#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace engine {

namespace {
long liveCount = 0;

std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

Ref::Ref() {
    ++liveCount;
}

Ref::~Ref() {
    --liveCount;
}

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    // A count of 0 here means the last release already deleted the object: this very read is of
    // freed memory, so it can only be a programming error, caught in debug and sanitizer builds.
    assert(referenceCount_ > 0 && "Ref::release of an object that is already gone");
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

long Ref::liveObjects() {
    return liveCount;
}

void AutoreleasePool::add(Ref* object) {
    if (object) pool().push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors hand more objects to the pool; keep going
    // until it is empty.
    std::vector<Ref*> batch;
    while (!pool().empty()) {
        batch.swap(pool());
        for (Ref* object : batch) object->release();
        batch.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) {
    return std::find(pool().begin(), pool().end(), object) != pool().end();
}

}  // namespace engine
