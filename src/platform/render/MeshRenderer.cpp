#include "platform/render/MeshRenderer.h"

#include "platform/engine/Engine.h"

#include "platform/render/RenderRegistry.h"
#include "platform/scene/Transform.h"

namespace cf {

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    Changed();
}

void MeshRenderer::OnEnable() {
    Engine::Current().Renderers().Enabled(*this);
}

void MeshRenderer::OnDisable() {
    Engine::Current().Renderers().Disabled(*this);
}

// A disabled or inactive renderer reports nothing.
void MeshRenderer::Changed() {
    if (IsActiveAndEnabled()) {
        Engine::Current().Renderers().Changed(*this);
    }
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    Changed();
}

std::shared_ptr<Material> MeshRenderer::OwnMaterial() {
    const std::shared_ptr<Material> current = SharedMaterial();
    if (current == nullptr) {
        return nullptr;
    }
    // A second call finds the copy already in the slot and returns it. If another material was put
    // there since, a new copy is made from that one and the earlier copy is let go.
    if (current != own_) {
        own_ = std::make_shared<Material>(*current);
        materials_.front() = own_;
        // Copying a material does not move Material::ColorRevision, so the swap has to be reported
        // here.
        Changed();
    }
    return own_;
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    if (overrides_ == nullptr) {
        overrides_ = std::make_unique<MaterialPropertyBlock>(block);
    } else {
        *overrides_ = block;
    }
    Changed();
}

glm::vec4 MeshRenderer::DrawColor(std::size_t slot) const {
    if (overrides_ != nullptr) {
        if (const std::optional<glm::vec4> c = overrides_->GetColor(Material::kBaseColor)) {
            return *c;
        }
    }
    if (slot < materials_.size() && materials_[slot] != nullptr) {
        return materials_[slot]->MainColor();
    }
    return glm::vec4(1.0f);
}

TopSymbol MeshRenderer::DrawSymbol() const {
    return !materials_.empty() && materials_.front() != nullptr ? materials_.front()->Symbol()
                                                                : TopSymbol::None;
}

Bounds MeshRenderer::WorldBounds() const {
    const glm::mat4 m = GetTransform().LocalToWorld();
    // A quad is flat in its local x-z plane, so its box has no height before the transform.
    const float yHalf = mesh == MeshKind::Quad ? 0.0f : 0.5f;
    const glm::vec3 first = glm::vec3(m * glm::vec4(-0.5f, -yHalf, -0.5f, 1.0f));
    Bounds bounds{first, first};
    // The bits of i pick the corner's signs: i = 5 gives +x, -y, +z. Corner 0 already started the
    // box.
    for (int i = 1; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? yHalf : -yHalf,
                               (i & 4) ? 0.5f : -0.5f);
        bounds.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.0f)));
    }
    return bounds;
}

MeshInstance MeshRenderer::ToMeshInstance() const {
    MeshInstance instance;
    instance.kind = mesh;
    instance.model = GetTransform().LocalToWorld();
    instance.color = DrawColor();
    instance.unlit = unlit;
    return instance;
}

}  // namespace cf
