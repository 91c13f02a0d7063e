#include "content/data/BoostFile.h"

#include <algorithm>
#include <set>

#include "content/data/ContentFile.h"
#include "content/data/ContentKeys.h"

namespace cf {

bool ReadBoostData(const std::string& path, const std::vector<std::string>& upgradeKeys,
                   std::vector<BoostData>& out, ContentProblems& problems) {
    auto json = ReadJsonFile(path, problems);
    if (!json) {
        return false;
    }
    ContentReader read(path, problems);
    read.CheckKeys(*json, content_keys::kBoosts);
    const nlohmann::json* list = read.List(*json, "boosts", limits::kBoosts, true);
    if (list == nullptr) {
        return false;
    }
    std::vector<BoostData> boosts;
    std::set<std::string> keys;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& b = (*list)[i];
        ContentReader::Scope scope(read, "boosts[" + std::to_string(i) + "]");
        if (!b.is_object()) {
            read.Fail("", "must be an object with \"key\", \"title\", \"price\", \"upgrade\"");
            continue;
        }
        read.CheckKeys(b, content_keys::kBoost);
        BoostData boost;
        boost.key = read.String(b, "key", "");
        boost.title = read.String(b, "title", boost.key);
        boost.price = read.Int(b, "price", 0, limits::kBoostPrice);
        boost.upgrade = read.String(b, "upgrade", "");
        const std::string currency = read.String(b, "currency", "cash");
        boost.gems = currency == "gems";
        boost.growth = read.Float(b, "growth", 0.0f, limits::kBoostGrowth);
        if (currency != "cash" && currency != "gems") {
            read.Fail("currency", "must be \"cash\" or \"gems\", not '" + currency + "'");
        }
        if (boost.key.empty() || !keys.insert(boost.key).second) {
            read.Fail("key", "needs a key that no other boost uses");
        }
        if (std::find(upgradeKeys.begin(), upgradeKeys.end(), boost.upgrade) == upgradeKeys.end()) {
            read.Fail("upgrade", "no upgrade named '" + boost.upgrade + "' in upgrades.json");
        }
        boosts.push_back(std::move(boost));
    }
    if (!read.Ok()) {
        return false;
    }
    out = std::move(boosts);
    return true;
}

}  // namespace cf
