/*
 * Stores scene builders by index and looks up the active scene's name.
 */
#include "engine/core/SceneManager.h"

namespace engine {

void SceneManager::Register(int buildIndex, std::string name, Build build) {
    scenes_[buildIndex] = {std::move(name), std::move(build)};
}

const std::string& SceneManager::ActiveSceneName() const {
    // Static, so the returned reference stays valid.
    static const std::string kNone;
    auto it = scenes_.find(active_);
    return it == scenes_.end() ? kNone : it->second.name;
}

}  // namespace engine
