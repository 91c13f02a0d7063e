#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "platform/render/MeshRenderer.h"

namespace cf {

class GameObject;
class Material;

/// A material named `name` whose base colour is `color`.
std::shared_ptr<Material> MakeMaterial(const std::string& name, glm::vec4 color);
/// A renderer of `kind` on `object` drawing `material`, lit unless `unlit`.
MeshRenderer& AddMesh(GameObject& object, MeshKind kind, std::shared_ptr<Material> material,
                      bool unlit = false);
/// A new object `name` under `parent` in the current engine, at `localPosition` and `localScale`.
GameObject& Part(GameObject& parent, const std::string& name, glm::vec3 localPosition,
                 glm::vec3 localScale = glm::vec3(1.0f));
/// Sets the local rotation of `object` to `degrees` about `axis`.
void Turn(GameObject& object, float degrees, glm::vec3 axis);

}  // namespace cf
