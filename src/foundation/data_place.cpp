/*
 * Keeps a stack of place texts: each TDataPlace pushes one while it lives, and WithDataPlace adds
 * the innermost one to a message.
 */
#include "foundation/data_place.hpp"

#include <vector>

namespace {
std::vector<std::string>& Places() {
    static std::vector<std::string> places;
    return places;
}
}  // namespace

TDataPlace::TDataPlace(std::string place) { Places().push_back(std::move(place)); }

TDataPlace::~TDataPlace() { Places().pop_back(); }

std::string WithDataPlace(const std::string& message) {
    return Places().empty() ? message : message + Places().back();
}
