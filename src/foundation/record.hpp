#pragma once
// Small string-keyed stores: TRecord (values with defaults, e.g. a sprite's cache of maze answers)
// and THash (the form fields of a web request). Keys are kept in ascending byte order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object.hpp"

struct TRecord : TObject {
    // Stores the value, replacing any earlier one.
    void set(const std::string& key, const std::string& value);
    // Stores the value only when the key is absent.
    void def(const std::string& key, const std::string& value);
    // The stored value; an absent key is stored with the default first.
    std::string get(const std::string& key, const std::string& defaultValue);

    std::map<std::string, std::string> _map;
};

struct THash : TObject {
    void Add(const std::string& key, const std::string& value);
    // The stored value, "" when absent.
    std::string Get(const std::string& key) const;
    // The keys in ascending order.
    std::vector<std::string> Keys() const;

    std::map<std::string, std::string> map;
};

std::shared_ptr<THash> CreateHash();
