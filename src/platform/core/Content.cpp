/*
 * Files builders by name in two separate maps, so a scene and a template may share a name.
 */
#include "platform/core/Content.h"

namespace laga {

void ContentRegistry::addScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    scenes_[std::move(name)] = std::move(builder);
}

void ContentRegistry::addTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

const SceneBuilder* ContentRegistry::scene(std::string_view name) const {
    auto it = scenes_.find(name);
    // Null for an unknown name; otherwise a pointer into the map, which stays valid when other
    // names are added.
    return it == scenes_.end() ? nullptr : &it->second;
}

const TemplateBuilder* ContentRegistry::templ(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> ContentRegistry::sceneNames() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, _] : scenes_) names.push_back(name);
    return names;
}

std::vector<std::string> ContentRegistry::templateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : templates_) names.push_back(name);
    return names;
}

}  // namespace laga
