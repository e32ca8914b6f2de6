#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class World;

// Things loaded by name: object templates (built by code, as there are no asset files) and
// shared assets such as pictures, meshes and sound clips.
class Resources {
public:
    using Template = std::function<GameObject*(World&)>;

    void RegisterTemplate(const std::string& name, Template build) { templates_[name] = std::move(build); }
    [[nodiscard]] bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
    [[nodiscard]] const Template* FindTemplate(const std::string& name) const {
        auto it = templates_.find(name);
        return it == templates_.end() ? nullptr : &it->second;
    }

    template <class T>
    void Add(const std::string& name, std::shared_ptr<T> asset) {
        assets_[Key<T>(name)] = std::move(asset);
    }
    // Empty when nothing of that type has that name.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> Load(const std::string& name) const {
        auto it = assets_.find(Key<T>(name));
        if (it == assets_.end()) return nullptr;
        return std::any_cast<std::shared_ptr<T>>(it->second);
    }

private:
    template <class T>
    static std::string Key(const std::string& name) {
        return std::string(typeid(T).name()) + '/' + name;
    }
    std::map<std::string, Template> templates_;
    std::map<std::string, std::any> assets_;
};

}  // namespace engine
