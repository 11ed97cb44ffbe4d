/*
 * Keeps a table of files compiled into the program, filled by RegisterEmbeddedFile and searched by
 * bare name or by an "incbin::" path. ReadMediaBytes uses the path's prefix to choose between this
 * table and a file on disk.
 */
#include "platform/embedded.hpp"

#include <map>

#include "platform/image_codec.hpp"

namespace {
std::map<std::string, TEmbeddedFile>& Registry() {
    // Built on first use; because it is a std::map, EmbeddedFileNames lists the names in sorted
    // order.
    static std::map<std::string, TEmbeddedFile> files;
    return files;
}
}  // namespace

bool RegisterEmbeddedFile(const std::string& name, const unsigned char* data, size_t size) {
    // Only the pointer and size are kept, so the bytes must outlive every lookup; emplace leaves
    // an entry that already exists unchanged.
    return Registry().emplace(name, TEmbeddedFile{data, size}).second;
}

TEmbeddedFile FindEmbeddedFile(const std::string& nameOrPath) {
    // 8 is the length of "incbin::"; a name that starts with the prefix is looked up without it,
    // and any other name is looked up as given.
    std::string name = nameOrPath.rfind(kEmbeddedPrefix, 0) == 0 ? nameOrPath.substr(8) : nameOrPath;
    auto it = Registry().find(name);
    return it == Registry().end() ? TEmbeddedFile{} : it->second;
}

std::vector<std::string> EmbeddedFileNames() {
    std::vector<std::string> names;
    for (const auto& [name, file] : Registry()) names.push_back(name);
    return names;
}

bool ReadMediaBytes(const std::string& path, std::vector<unsigned char>& out) {
    if (path.rfind(kEmbeddedPrefix, 0) != 0) return ReadFileBytes(path, out);
    TEmbeddedFile file = FindEmbeddedFile(path);
    // A file registered with non-null data and size 0 still reads as true, leaving out empty.
    if (!file.data) return false;
    out.assign(file.data, file.data + file.size);
    return true;
}
