#include "content/templates/Palette.h"
#include "content/templates/ScreenTemplates.h"
#include "content/templates/SortOrder.h"
#include "content/templates/UiBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/SaveNotice.h"

namespace cf {

Template MakeSaveNoticeTemplate() {
    return Template("SaveNotice", [](GameObject& root) {
        ScreenCanvas(root, sort_order::kSaveNotice);
        GameObject& banner = Child(root, "Banner");
        // Below the HUD's bars, clear of the buttons every screen keeps at its bottom.
        Place(banner, {0.5f, 0.22f}, {0.0f, 0.0f}, {480.0f, 72.0f});
        Fill(banner, kHintPanel, 18.0f, false);
        GameObject& label = Child(banner, "Text");
        Stretch(label, 10.0f);
        Text& text = Label(label, SaveNotice::kCannotSave, 24.0f, kWhite, false);
        root.AddComponent<SaveNotice>().SetBanner(&banner, &text);
    });
}

}  // namespace cf
