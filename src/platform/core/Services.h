#pragma once
// Services of the game (profile store, input, audio output, app control, ...) looked up by type.
// The app provides them; components fetch the ones they need at creation. An absent service
// reads as null, and the step that needs it does nothing.

#include <typeindex>
#include <unordered_map>

namespace laga {

class ServiceRegistry {
public:
    template <class T>
    void provide(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    [[nodiscard]] T* get() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> services_;
};

}  // namespace laga
