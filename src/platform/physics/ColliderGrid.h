#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cf {

class Collider;

/// The colliders in each cell of space, by cell key (any value but -1). A cell is a chain of
/// links kept in one store, and the cells are found by open addressing, so a collider entering
/// a cell never seen before costs no allocation while the links reserved last.
class ColliderGrid {
public:
    /// Makes room for `links` (collider, cell) entries at once without allocating.
    void Reserve(std::size_t links);
    /// Appends `collider` to the cell's colliders.
    void Insert(std::int64_t cell, Collider* collider);
    /// Takes `collider` out of the cell; the other colliders keep their order.
    void Erase(std::int64_t cell, Collider* collider);
    /// Calls `visit(Collider*)` for each collider in the cell, in the order they came.
    template <typename Visit>
    void ForEachIn(std::int64_t cell, Visit&& visit) const {
        // Most cells a shot passes hold nothing: the small count table says so without
        // touching the large one.
        if (slots_.empty() || taken_[Bucket(cell)] == 0) {
            return;
        }
        const std::size_t slot = Find(cell);
        if (slot == kNoSlot) {
            return;
        }
        for (std::uint32_t link = slots_[slot].head; link != kNoLink; link = links_[link].next) {
            visit(links_[link].collider);
        }
    }
    std::size_t Capacity() const { return links_.size(); }

private:
    static constexpr std::uint32_t kNoLink = 0xFFFFFFFFu;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    static constexpr std::int64_t kEmptyCell = -1;

    struct Link {
        Collider* collider = nullptr;
        std::uint32_t next = kNoLink;
    };
    struct Slot {
        std::int64_t cell = kEmptyCell;
        std::uint32_t head = kNoLink;
        std::uint32_t tail = kNoLink;
    };

    /// 2^kBucketBits buckets of cells, by the top bits of their hash.
    static constexpr int kBucketBits = 14;

    std::size_t Home(std::int64_t cell) const;
    static std::size_t Bucket(std::int64_t cell) {
        return static_cast<std::size_t>(
            (static_cast<std::uint64_t>(cell) * 0x9E3779B97F4A7C15ULL) >> (64 - kBucketBits));
    }
    std::size_t Find(std::int64_t cell) const;
    void FreeSlot(std::size_t slot);
    void Grow(std::size_t links);

    std::vector<Link> links_;
    std::uint32_t freeLink_ = kNoLink;
    /// A power of two, at least twice the links: each link is in one cell at most, so the
    /// slots are never more than half taken and probes stay short.
    std::vector<Slot> slots_;
    int shift_ = 64;
    /// The cells in use in each bucket.
    std::vector<std::uint32_t> taken_ = std::vector<std::uint32_t>(std::size_t{1} << kBucketBits);
};

}  // namespace cf
