#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"

namespace cf {

/// A level progress display. It holds its authored parts and shows nothing by itself.
class ProgressionUI : public Component {
public:
    GameObject* NodeObject() const { return nodeObject_.Get(); }
    void SetNodeObject(GameObject* object) { nodeObject_ = object; }
    GameObject* BattleObject() const { return battleObject_.Get(); }
    void SetBattleObject(GameObject* object) { battleObject_ = object; }
    HorizontalLayoutGroup* Layout() const { return layout_.Get(); }
    void SetLayout(HorizontalLayoutGroup* layout) { layout_ = layout; }
    Text* LevelOnText() const { return levelOnText_.Get(); }
    void SetLevelOnText(Text* text) { levelOnText_ = text; }

private:
    // These do not keep their targets alive: a getter gives null once the object is destroyed, so
    // callers should test the result at each use.
    Ref<GameObject> nodeObject_;
    Ref<GameObject> battleObject_;
    Ref<HorizontalLayoutGroup> layout_;
    Ref<Text> levelOnText_;
};

}  // namespace cf
