#include "content/templates/MeshBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"

namespace cf {

std::shared_ptr<Material> MakeMaterial(const std::string& name, glm::vec4 color) {
    auto material = std::make_shared<Material>(name);
    material->DeclareColor(Material::kBaseColor, color);
    return material;
}

MeshRenderer& AddMesh(GameObject& object, MeshKind kind, std::shared_ptr<Material> material,
                      bool unlit) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = kind;
    renderer.unlit = unlit;
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

GameObject& Part(GameObject& parent, const std::string& name, glm::vec3 localPosition,
                 glm::vec3 localScale) {
    GameObject& child = Engine::Current().CreateObject(name, &parent);
    child.GetTransform().SetLocalPosition(localPosition);
    child.GetTransform().SetLocalScale(localScale);
    return child;
}

void Turn(GameObject& object, float degrees, glm::vec3 axis) {
    object.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), axis));
}

}  // namespace cf
