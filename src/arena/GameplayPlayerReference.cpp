/*
 * Completes a colour's data at construction by letting an unset bullet material share the main
 * one, and derives its pool tag from the virtual id.
 */
#include "arena/GameplayPlayerReference.h"

#include <utility>

namespace cf {

GameplayPlayerReference::GameplayPlayerReference(PlayerReferenceData data)
    : data_(std::move(data)) {
    if (!data_.bulletColor) {
        data_.bulletColor = data_.material;
    }
}

std::string GameplayPlayerReference::ProjectileResourceString() const {
    return "Projectile_" + std::to_string(Id());
}

}  // namespace cf
