#pragma once
// Reference counting for engine objects, and the autorelease pool drained once per frame.
//
// An object starts with a count of 1, owned by whoever created it. Factories (`create()`)
// hand that reference to the pool, which releases it at the end of the frame unless someone
// retained the object meanwhile (adding a child retains it). `liveObjects()` counts every Ref
// alive in the process, so tests can prove that nothing leaked.

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();       // +1
    void release();      // -1; deletes the object at 0 (never call it again then)
    Ref* autorelease();  // release at the next pool drain
    unsigned int referenceCount() const { return referenceCount_; }

    static long liveObjects();  // Refs alive now, in the whole process

  protected:
    Ref();
    virtual ~Ref();

  private:
    unsigned int referenceCount_ = 1;
};

class AutoreleasePool {
  public:
    static void add(Ref* object);  // the pool takes over one reference
    static void drain();           // release everything added since the last drain
    static bool contains(const Ref* object);
};

// Casts a factory's result while keeping its type: `return autoreleased(new Sprite)`.
template <typename T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

}  // namespace engine
