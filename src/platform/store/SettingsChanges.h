#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/SettingsEntry.h"

namespace cf {

/// Writes and deletes not (yet) in the database, folded so that each key keeps only its last
/// change: the result of replaying them in order, without the order.
class SettingsChanges {
public:
    /// What a key reads as after the changes: a value, or absent (deleted).
    using Outcome = std::optional<SettingsValue>;

    void Set(std::string_view key, SettingsValue value) { Put(key, std::move(value)); }
    void Delete(std::string_view key) { Put(key, std::nullopt); }
    /// Every key is gone, and only later changes count.
    void DeleteAll() {
        keys_.clear();
        clearsAll_ = true;
    }
    /// Adds `later` as if its changes came after these.
    void Append(const SettingsChanges& later) {
        if (later.clearsAll_) {
            DeleteAll();
        }
        for (const auto& [key, outcome] : later.keys_) {
            Put(key, outcome);
        }
    }

    /// The outcome for `key`, or nullopt when these changes leave it as the layer below has it.
    std::optional<Outcome> Find(std::string_view key) const {
        if (auto found = keys_.find(key); found != keys_.end()) {
            return found->second;
        }
        if (clearsAll_) {
            return Outcome{};
        }
        return std::nullopt;
    }

    bool Empty() const { return keys_.empty() && !clearsAll_; }
    bool ClearsAll() const { return clearsAll_; }
    const std::map<std::string, Outcome, std::less<>>& Keys() const { return keys_; }

private:
    void Put(std::string_view key, Outcome outcome) {
        if (auto found = keys_.find(key); found != keys_.end()) {
            found->second = std::move(outcome);
        } else {
            keys_.emplace(std::string(key), std::move(outcome));
        }
    }

    std::map<std::string, Outcome, std::less<>> keys_;
    bool clearsAll_ = false;
};

}  // namespace cf
