#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class World;

// Scenes by build index; each is built by code. A load asked for during a frame happens at
// the end of that frame.
class SceneManager {
public:
    using Build = std::function<void(World&)>;

    void Register(int buildIndex, std::string name, Build build);
    [[nodiscard]] bool Has(int buildIndex) const { return scenes_.count(buildIndex) != 0; }
    [[nodiscard]] int SceneCount() const { return static_cast<int>(scenes_.size()); }

    void LoadScene(int buildIndex) { requested_ = buildIndex; }
    void ReloadActiveScene() { requested_ = active_; }
    [[nodiscard]] int ActiveSceneIndex() const { return active_; }
    [[nodiscard]] const std::string& ActiveSceneName() const;
    [[nodiscard]] int LoadCount() const { return loads_; }

private:
    friend class World;
    struct Entry {
        std::string name;
        Build build;
    };
    std::map<int, Entry> scenes_;
    int active_ = -1;
    int requested_ = -1;
    int loads_ = 0;
};

}  // namespace engine
