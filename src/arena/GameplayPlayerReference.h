#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "platform/render/Material.h"

namespace cf {

/// Authored look of one colour. `id` −1 marks the neutral colour of unowned cubes.
struct PlayerReferenceData {
    int id = 0;
    float uiHueShift = 0.0f;
    float uiSatShift = 1.0f;
    std::shared_ptr<Material> material;
    std::shared_ptr<Material> blockMaterial;
    std::shared_ptr<Material> worldMapBlockColor;
    /// Falls back to `material` when not authored.
    std::shared_ptr<Material> bulletColor;
    std::shared_ptr<Material> accentColor;
    /// Name of the flag picture; empty when the colour has none.
    std::string displayFlag;
    glm::vec4 stateFillColor{1.0f};
    glm::vec4 uiColor{1.0f};
};

/// One colour as a data asset shared by every scene. Two references are the same colour when
/// they are the same asset.
class GameplayPlayerReference {
public:
    static constexpr int kEmptyId = -1;

    explicit GameplayPlayerReference(PlayerReferenceData data);
    virtual ~GameplayPlayerReference() = default;
    GameplayPlayerReference(const GameplayPlayerReference&) = delete;
    GameplayPlayerReference& operator=(const GameplayPlayerReference&) = delete;

    virtual int Id() const { return data_.id; }
    virtual float UIHueShift() const { return data_.uiHueShift; }
    virtual float UISatShift() const { return data_.uiSatShift; }
    virtual const std::shared_ptr<Material>& GetMaterial() const { return data_.material; }
    virtual const std::shared_ptr<Material>& BlockMaterial() const { return data_.blockMaterial; }
    virtual const std::shared_ptr<Material>& WorldMapBlockColor() const {
        return data_.worldMapBlockColor;
    }
    virtual const std::shared_ptr<Material>& BulletColor() const { return data_.bulletColor; }
    virtual const std::shared_ptr<Material>& AccentColor() const { return data_.accentColor; }
    virtual const std::string& DisplayFlag() const { return data_.displayFlag; }
    virtual glm::vec4 StateFillColor() const { return data_.stateFillColor; }
    virtual glm::vec4 UIColor() const { return data_.uiColor; }

    bool IsEmpty() const { return Id() == kEmptyId; }
    /// Tag of this colour's projectile pool: "Projectile_" and the id.
    std::string ProjectileResourceString() const;

private:
    PlayerReferenceData data_;
};

using PlayerReferencePtr = std::shared_ptr<const GameplayPlayerReference>;

}  // namespace cf
