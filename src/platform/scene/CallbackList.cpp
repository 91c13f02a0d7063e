#include "platform/scene/CallbackList.h"

#include <algorithm>
#include <cassert>

namespace cf {
namespace {

template <typename Entries>
auto PositionOf(Entries& entries, std::uint64_t order) {
    return std::lower_bound(entries.begin(), entries.end(), order,
                            [](const auto& entry, std::uint64_t o) { return entry.order < o; });
}

}  // namespace

void CallbackList::Add(Component& component) {
    if ((component.listed_ & bit_) != 0) {
        return;  // still listed from before: its entry serves again
    }
    component.listed_ |= bit_;
    // Components mostly join in creation order: skip the search through a long list.
    if (entries_.empty() || entries_.back().order < component.order_) {
        entries_.push_back({component.order_, &component});
        return;
    }
    auto at = PositionOf(entries_, component.order_);
    const auto position = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, {component.order_, &component});
    if (walking_ && position <= index_) {
        ++index_;  // the walk keeps its place
    }
}

void CallbackList::Forget(Component& component) {
    if ((component.listed_ & bit_) == 0) {
        return;
    }
    component.listed_ &= static_cast<std::uint8_t>(~bit_);
    auto at = PositionOf(entries_, component.order_);
    // Listed means an entry at its order holds it: the walk's marks and the entries move
    // together.
    assert(at != entries_.end() && at->component == &component &&
           "a listed component has its entry");
    if (at != entries_.end() && at->component == &component) {
        at->component = nullptr;
        stale_ = true;
        // Lists that are never walked (the renderers' when headless) must not keep the
        // entries of freed components: sweep once they are half the list.
        if (++forgotten_ * 2 > entries_.size()) {
            Sweep();
        }
    }
}

void CallbackList::Sweep() {
    if (!stale_ || walking_) {
        return;
    }
    std::erase_if(entries_, [this](const Entry& entry) {
        if (entry.component == nullptr) {
            return true;
        }
        if (qualifies_(*entry.component)) {
            return false;
        }
        entry.component->listed_ &= static_cast<std::uint8_t>(~bit_);
        return true;
    });
    stale_ = false;
    forgotten_ = 0;
}

void CallbackList::Validate(std::string_view name, std::vector<std::string>& problems) const {
    // Names are built only for a problem: a sound list costs no allocation.
    const auto list = [name] { return std::string(name); };
    std::size_t holes = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (i > 0 && entries_[i - 1].order >= entry.order) {
            problems.push_back(list() + ": entry " + std::to_string(i) +
                               " is out of creation order");
        }
        if (entry.component == nullptr) {
            ++holes;
        } else if ((entry.component->listed_ & bit_) == 0 ||
                   entry.component->order_ != entry.order) {
            problems.push_back(list() + ": entry " + std::to_string(i) +
                               " holds a component that does not know it is listed there");
        }
    }
    if (holes != forgotten_) {
        problems.push_back(list() + ": " + std::to_string(holes) + " holes but " +
                           std::to_string(forgotten_) + " forgotten entries");
    }
}

}  // namespace cf
