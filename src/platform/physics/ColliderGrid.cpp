#include "platform/physics/ColliderGrid.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace cf {
namespace {
constexpr std::size_t kMinLinks = 64;
}  // namespace

void ColliderGrid::Reserve(std::size_t links) {
    // At least doubles: with 64 links a request for 65 gives 128, so repeated small requests stay
    // cheap.
    if (links > links_.size()) {
        Grow(std::max(links, 2 * links_.size()));
    }
}

// The top bits of the product pick the slot: with 128 slots shift_ is 57, which leaves 7 bits, 0
// to 127.
std::size_t ColliderGrid::Home(std::int64_t cell) const {
    // Fibonacci hashing: neighbouring cells land far apart.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(cell) * 0x9E3779B97F4A7C15ULL) >>
                                    shift_);
}

std::size_t ColliderGrid::Find(std::int64_t cell) const {
    if (slots_.empty()) {
        return kNoSlot;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = Home(cell);; slot = (slot + 1) & mask) {
        if (slots_[slot].cell == cell) {
            return slot;
        }
        if (slots_[slot].cell == kEmptyCell) {
            return kNoSlot;
        }
    }
}

void ColliderGrid::Insert(std::int64_t cell, Collider* collider) {
    if (freeLink_ == kNoLink) {
        Grow(std::max(kMinLinks, 2 * links_.size()));
    }
    const std::uint32_t link = freeLink_;
    freeLink_ = links_[link].next;
    links_[link] = {collider, kNoLink};
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = Home(cell);
    while (slots_[slot].cell != cell && slots_[slot].cell != kEmptyCell) {
        slot = (slot + 1) & mask;
    }
    Slot& s = slots_[slot];
    if (s.cell == kEmptyCell) {
        s = {cell, link, link};
        ++taken_[Bucket(cell)];
    } else {
        links_[s.tail].next = link;
        s.tail = link;
    }
}

void ColliderGrid::Erase(std::int64_t cell, Collider* collider) {
    const std::size_t slot = Find(cell);
    if (slot == kNoSlot) {
        return;
    }
    Slot& s = slots_[slot];
    std::uint32_t previous = kNoLink;
    std::uint32_t link = s.head;
    while (link != kNoLink && links_[link].collider != collider) {
        previous = link;
        link = links_[link].next;
    }
    if (link == kNoLink) {
        return;
    }
    const std::uint32_t next = links_[link].next;
    if (previous == kNoLink) {
        s.head = next;
    } else {
        links_[previous].next = next;
    }
    if (s.tail == link) {
        s.tail = previous;
    }
    links_[link] = {nullptr, freeLink_};
    freeLink_ = link;
    if (s.head == kNoLink) {
        --taken_[Bucket(cell)];
        FreeSlot(slot);
    }
}

void ColliderGrid::FreeSlot(std::size_t slot) {
    // Backward-shift deletion: later entries of the probe run move up into the hole, so a
    // lookup never has to step over a removed cell.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = slot;
    for (std::size_t next = (hole + 1) & mask; slots_[next].cell != kEmptyCell;
         next = (next + 1) & mask) {
        // With 8 slots, hole 6 and next 1, an entry with home 7 stays, since its probe reaches 1
        // before 6, while one with home 6 moves into the hole.
        const std::size_t home = Home(slots_[next].cell);
        // The entry at `next` may fill the hole unless its home lies in (hole, next].
        const bool staysPut =
            hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (!staysPut) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = Slot{};
}

void ColliderGrid::Grow(std::size_t links) {
    const std::size_t old = links_.size();
    links_.resize(links);
    // New links go on the free list in order, so the first ones are used first.
    for (std::size_t i = links; i-- > old;) {
        links_[i].next = freeLink_;
        freeLink_ = static_cast<std::uint32_t>(i);
    }
    const std::size_t slotCount = std::bit_ceil(2 * links);
    if (slotCount <= slots_.size()) {
        return;
    }
    std::vector<Slot> previous = std::exchange(slots_, std::vector<Slot>(slotCount));
    shift_ = 64 - std::countr_zero(slotCount);
    const std::size_t mask = slotCount - 1;
    for (const Slot& s : previous) {
        if (s.cell == kEmptyCell) {
            continue;
        }
        // Home depends on shift_, so each cell is placed afresh; keys are unique, so the first
        // empty slot will do.
        std::size_t slot = Home(s.cell);
        while (slots_[slot].cell != kEmptyCell) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = s;
    }
}

}  // namespace cf
