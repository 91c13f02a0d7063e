#pragma once

#include <algorithm>
#include <vector>

namespace cf {

/// Lists every live instance of `T`, which derives from it, in the order they were made: what
/// a manager's `Instance()` looks through when none is registered, instead of every object of
/// the loaded scenes.
template <typename T>
class LiveInstances {
public:
    LiveInstances(const LiveInstances&) = delete;
    LiveInstances& operator=(const LiveInstances&) = delete;

    /// The first made of the live instances that `accept` takes, or nullptr.
    template <typename Accept>
    static T* FirstMade(Accept accept) {
        for (LiveInstances* made : List()) {
            if (T* candidate = static_cast<T*>(made); accept(*candidate)) {
                return candidate;
            }
        }
        return nullptr;
    }

protected:
    LiveInstances() { List().push_back(this); }
    ~LiveInstances() { std::erase(List(), this); }

private:
    static std::vector<LiveInstances*>& List() {
        static std::vector<LiveInstances*> list;
        return list;
    }
};

}  // namespace cf
