/*
 * Hands one colour's look out to the slots and images fixed at construction, keeping no record of
 * the colour painted last.
 */
#include "arena/GraphicsController.h"

#include <utility>

#include "platform/ui/Image.h"

namespace cf {

GraphicsController::GraphicsController(GraphicsSettings settings)
    : settings_(std::move(settings)) {}

void GraphicsController::ColorizeThis(const GameplayPlayerReference& reference) {
    for (const RendererDetail& detail : settings_.mainColorRenderDetails) {
        detail.SetMaterial(reference.GetMaterial());
    }
    for (const RendererDetail& detail : settings_.accentColorRenderDetails) {
        detail.SetMaterial(reference.AccentColor());
    }
    for (const RendererDetail& detail : settings_.glowColorRenderDetails) {
        detail.SetMaterial(reference.BulletColor());
    }
    for (const Ref<Image>& image : settings_.allUIDisplayImages) {
        // Entries may be empty; the material slots above get the same test inside `SetMaterial`.
        if (image) {
            image->color = reference.UIColor();
        }
    }
    if (Image* flag = settings_.displayFlag.Get()) {
        // A colour without a flag name hides the image, and a later colour with one shows it
        // again.
        flag->SetEnabled(!reference.DisplayFlag().empty());
        flag->sprite = reference.DisplayFlag();
    }
}

}  // namespace cf
