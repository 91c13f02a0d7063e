#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace cf {

/// Names the stage being played ("STAGE n", the tutorial being stage 1) in its label at the
/// first frame: the meter's "LEVEL" caption counts upgrades, so without it a player never
/// sees how far they have come.
class StageCaption : public Component {
public:
    explicit StageCaption(Text* label) : label_(label) {}
    /// The caption as shown.
    std::string Caption() const { return label_ ? label_->text : std::string(); }

protected:
    void OnStart() override;

private:
    Ref<Text> label_;
};

}  // namespace cf
