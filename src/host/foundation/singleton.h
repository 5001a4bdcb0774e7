#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <memory>
#include <type_traits>

namespace host {

/// One process-wide instance of a plain manager T (T derives from Singleton<T>). The instance is
/// made on first access and can be forgotten with Destroy(); the next access makes a fresh one.
/// Holders of InstancePtr() keep a working object after Destroy(). Main thread only.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    /// The instance, made with T's parameterless constructor when there is none. The reference is
    /// good until Destroy(); hold InstancePtr() to keep the object beyond that.
    static T& Instance() { return *InstancePtr(); }
    static T& GetInstance() { return *InstancePtr(); }
    static std::shared_ptr<T> InstancePtr() {
        auto& slot = Slot();
        if (!slot) slot = std::make_shared<T>();
        return slot;
    }

    /// Forgets the instance; the object itself is left alone. Overrides release their own state
    /// first and call this last: when nobody else holds the object, it goes with this call.
    virtual void Destroy() { Slot().reset(); }

protected:
    Singleton() = default;

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

/// One process-wide instance of a component T (T derives from SingletonUtils<T>): the first
/// component of the class that is created while no live one is stored becomes the instance; the
/// destruction of any component of the class forgets it. Nothing is ever made on demand.
/// Overrides call the base step first in OnCreate() and last in OnDestroy().
template <class T, class Base = engine::Component>
class SingletonUtils : public Base {
    static_assert(std::is_base_of_v<engine::Component, Base>);

public:
    /// The stored instance, or nullptr when none is stored or it has been destroyed since.
    static T* Instance() { return Slot().TryGet(); }

    void OnCreate() override {
        if (!Slot()) Slot() = engine::Handle<T>(static_cast<T*>(this));
    }

    void OnDestroy() override { Slot() = {}; }

private:
    static engine::Handle<T>& Slot() {
        static engine::Handle<T> instance;
        return instance;
    }
};

}  // namespace host
