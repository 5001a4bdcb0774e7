#pragma once

#include "base/error.h"
#include "engine/scene/object_table.h"

#include <string>

namespace engine {

/// A checked reference to an engine object. It knows when its object is gone: `Get()` then
/// throws DestroyedError and the truth test is false, never a dangling pointer.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id(object ? object->Id() : ObjectId{}) {}
    Handle(T& object) : id(object.Id()) {}

    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : id(other.Id()) {}

    /// The object, or nullptr when it was destroyed (or the handle is empty).
    T* TryGet() const { return static_cast<T*>(ObjectTable::Find(id)); }

    T& Get() const {
        T* object = TryGet();
        if (!object)
            throw base::DestroyedError(id.IsNull() ? "empty object reference"
                                                   : "the object has been destroyed");
        return *object;
    }

    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }

    /// The engine's liveness test: false for an empty handle and for a destroyed object.
    explicit operator bool() const { return TryGet() != nullptr; }

    ObjectId Id() const { return id; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.id == b.id; }

private:
    ObjectId id;
};

}  // namespace engine
