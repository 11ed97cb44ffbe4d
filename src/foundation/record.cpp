/*
 * The two string stores: TRecord's get goes through def, so reading an absent key inserts it,
 * while THash's Get reads without inserting.
 */
#include "foundation/record.hpp"

void TRecord::set(const std::string& key, const std::string& value) { _map[key] = value; }

void TRecord::def(const std::string& key, const std::string& value) { _map.emplace(key, value); }

std::string TRecord::get(const std::string& key, const std::string& defaultValue) {
    def(key, defaultValue);
    // After def the key is present, so an existing value wins over defaultValue.
    return _map[key];
}

void THash::Add(const std::string& key, const std::string& value) { map[key] = value; }

std::string THash::Get(const std::string& key) const {
    auto it = map.find(key);
    return it == map.end() ? "" : it->second;
}

std::vector<std::string> THash::Keys() const {
    std::vector<std::string> keys;
    for (const auto& kv : map) keys.push_back(kv.first);
    return keys;
}

std::shared_ptr<THash> CreateHash() { return std::make_shared<THash>(); }
