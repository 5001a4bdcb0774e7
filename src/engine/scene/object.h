#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The runtime type of an engine object, with its base, so that lookups by type ("give me the
/// asset as a text asset") can test derivation without RTTI on every call.
struct ObjectType {
    std::string_view name;
    const ObjectType* base = nullptr;

    bool IsA(const ObjectType& other) const {
        for (const auto* type = this; type; type = type->base)
            if (type == &other) return true;
        return false;
    }
};

/// Declares the runtime type of an engine class; put it in the public part of the class.
#define REELHOST_OBJECT(Class, Base)                                         \
    static const ::engine::ObjectType& StaticType() {                        \
        static const ::engine::ObjectType type{#Class, &Base::StaticType()}; \
        return type;                                                         \
    }                                                                        \
    const ::engine::ObjectType& Type() const override {                      \
        return StaticType();                                                 \
    }

/// Names one slot of the object table. A slot is reused with a new generation, so an id of a
/// destroyed object never finds its successor.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(ObjectId, ObjectId) = default;
    friend auto operator<=>(ObjectId, ObjectId) =
        default;  // NOLINT(modernize-use-nullptr): a false alarm on defaulted comparisons
    bool IsNull() const { return index == 0; }
};

/// The root of everything the engine can destroy while others still hold it: scene objects,
/// components and assets. Every object lives in the object table from construction until its
/// destruction; `Handle<T>` finds it there or learns that it is gone.
class Object {
public:
    static const ObjectType& StaticType() {
        static const ObjectType type{"Object", nullptr};
        return type;
    }
    virtual const ObjectType& Type() const { return StaticType(); }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    /// True once destruction has been asked for; the object still works until it is carried
    /// out at the end of the frame, but passes skip it.
    bool IsDestroying() const { return destroying; }

    template <class T>
    bool Is() const {
        return Type().IsA(T::StaticType());
    }

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class ObjectTable;
    friend class Runtime;
    ObjectId id;
    std::string name;
    bool destroying = false;
};

/// Casts to T when the object is a T, else gives nullptr.
template <class T>
T* ObjectCast(Object* object) {
    return object && object->Is<T>() ? static_cast<T*>(object) : nullptr;
}

}  // namespace engine
