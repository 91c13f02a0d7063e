#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace cf {

/// The most recent entries of something that happens all game long (sounds, haptics, events):
/// readers such as the state dump need only the recent ones, and keeping all would grow
/// memory with every level played.
template <typename T>
class BoundedHistory {
public:
    static constexpr std::size_t kDefaultCapacity = 128;

    explicit BoundedHistory(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

    void Push(T entry) {
        if (entries_.size() == capacity_) {
            entries_.pop_front();
        }
        entries_.push_back(std::move(entry));
    }
    /// The kept entries, oldest first.
    std::vector<T> Recent() const { return {entries_.begin(), entries_.end()}; }
    const std::deque<T>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

private:
    std::size_t capacity_;
    std::deque<T> entries_;
};

}  // namespace cf
