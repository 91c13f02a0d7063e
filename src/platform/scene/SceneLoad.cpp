/*
 * Runs a completion handler at once if the load is done, otherwise queues it.
 */
#include "platform/scene/SceneLoad.h"

namespace cf {

void SceneLoad::OnCompleted(std::function<void(SceneLoad&)> handler) {
    if (done_) {
        handler(*this);
        return;
    }
    handlers_.push_back(std::move(handler));
}

}  // namespace cf
