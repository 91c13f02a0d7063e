#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Ref.h"
#include "platform/Text.h"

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
    Ref<GameObject> nodeObject_;
    Ref<GameObject> battleObject_;
    Ref<HorizontalLayoutGroup> layout_;
    Ref<Text> levelOnText_;
};

}  // namespace cf
