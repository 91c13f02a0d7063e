#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace cf {

/// The components that take one of the frame loop's callbacks, in creation order, so a frame
/// visits only those instead of every component there is. Entries leave lazily: one that no
/// longer qualifies is skipped and swept out after the walk, so pooled objects that flip on
/// and off cost no reordering.
class CallbackList {
public:
    using Qualifies = bool (*)(const Component&);

    /// `bit` marks membership in the component; `qualifies` says whether it should be visited.
    CallbackList(std::uint8_t bit, Qualifies qualifies) : bit_(bit), qualifies_(qualifies) {}

    /// Joins in creation order. Joining during a walk ahead of the walk's place gets visited in
    /// that walk, as the component would have been had it qualified from the start.
    void Add(Component& component);
    /// The component is about to be freed: its entry goes now.
    void Forget(Component& component);
    bool Lists(const Component& component) const { return (component.listed_ & bit_) != 0; }
    /// Something listed may no longer qualify; the next sweep looks.
    void MarkStale() { stale_ = true; }

    /// Calls `visit` on every qualifying component created before `orderLimit`; components
    /// created during the walk wait for the next one.
    template <typename F>
    void Walk(std::uint64_t orderLimit, F&& visit) {
        walking_ = true;
        for (index_ = 0; index_ < entries_.size(); ++index_) {
            // A long list outgrows the caches: fetch a few components ahead.
            if (index_ + kAhead < entries_.size()) {
                __builtin_prefetch(entries_[index_ + kAhead].component);
            }
            const Entry entry = entries_[index_];
            if (entry.order >= orderLimit) {
                break;
            }
            if (entry.component == nullptr) {
                continue;
            }
            if (qualifies_(*entry.component)) {
                visit(*entry.component);
            }
            // A component the callback freed (a scene loaded at once) has had its entry cleared.
            if (Component* c = entries_[index_].component; c == nullptr || !qualifies_(*c)) {
                stale_ = true;
            }
        }
        walking_ = false;
        Sweep();
    }

    std::size_t Size() const { return entries_.size(); }
    /// Adds a line to `problems`, naming the list, for entries out of creation order, a
    /// listed component without its mark, or holes that do not match the count of forgotten
    /// entries.
    void Validate(std::string_view name, std::vector<std::string>& problems) const;
    /// Room for `count` entries (each component has one at most), grown by doubling.
    void Reserve(std::size_t count) {
        if (count > entries_.capacity()) {
            entries_.reserve(std::max(count, 2 * entries_.capacity()));
        }
    }

private:
    struct Entry {
        std::uint64_t order = 0;
        Component* component = nullptr;
    };

    void Sweep();

    static constexpr std::size_t kAhead = 8;

    std::vector<Entry> entries_;
    std::uint8_t bit_;
    Qualifies qualifies_;
    std::size_t index_ = 0;
    bool walking_ = false;
    bool stale_ = false;
    /// Entries cleared by Forget since the last sweep.
    std::size_t forgotten_ = 0;
};

}  // namespace cf
