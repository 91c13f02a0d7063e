#include "content/data/BoostData.h"

#include <algorithm>
#include <set>

#include "content/data/ContentFile.h"

namespace cf {

bool LoadBoostData(const std::string& path, const std::vector<std::string>& upgradeKeys,
                   std::vector<BoostData>& out, std::string& error) {
    auto json = ReadJsonFile(path, error);
    if (!json) {
        return false;
    }
    ContentReader read(path, error);
    auto list = json->find("boosts");
    if (list == json->end() || !list->is_array()) {
        read.Fail("boosts", "must list the boosts");
        return false;
    }
    std::vector<BoostData> boosts;
    std::set<std::string> keys;
    for (std::size_t i = 0; i < list->size() && read.Ok(); ++i) {
        const nlohmann::json& b = (*list)[i];
        const std::string where = "boosts[" + std::to_string(i) + "]";
        if (!b.is_object()) {
            read.Fail(where, "must be an object with \"key\", \"title\", \"price\", \"upgrade\"");
            break;
        }
        BoostData boost;
        boost.key = read.String(b, "key", "");
        boost.title = read.String(b, "title", boost.key);
        boost.price = read.Int(b, "price", 0);
        boost.upgrade = read.String(b, "upgrade", "");
        if (!read.Ok()) {
            break;
        }
        if (boost.key.empty() || !keys.insert(boost.key).second) {
            read.Fail(where + ".key", "needs a key that no other boost uses");
        } else if (boost.price < 0) {
            read.Fail(where + ".price", "must be at least 0");
        } else if (std::find(upgradeKeys.begin(), upgradeKeys.end(), boost.upgrade) ==
                   upgradeKeys.end()) {
            read.Fail(where + ".upgrade",
                      "no upgrade named '" + boost.upgrade + "' in upgrades.json");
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
