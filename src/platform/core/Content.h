#pragma once
// Scenes and templates registered by name. A scene builder fills an empty scene; a template
// builder makes one object tree (the "template object") whose values are the ones it sets.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace laga {

class GameObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;
/// Makes the root of one template copy (and its children) in `scene`.
using TemplateBuilder = std::function<GameObject&(Scene&)>;

class ContentRegistry {
public:
    void addScene(std::string name, SceneBuilder builder);
    void addTemplate(std::string name, TemplateBuilder builder);

    [[nodiscard]] const SceneBuilder* scene(std::string_view name) const;
    [[nodiscard]] const TemplateBuilder* templ(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> sceneNames() const;
    [[nodiscard]] std::vector<std::string> templateNames() const;

private:
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
};

/// A field that names a template object ("reference to a template object").
struct TemplateRef {
    std::string name;
    [[nodiscard]] bool empty() const { return name.empty(); }
};

}  // namespace laga
