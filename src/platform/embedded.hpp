#pragma once
// Files compiled into the program, opened by name as "incbin::" + name.
#include <cstddef>
#include <string>
#include <vector>

constexpr const char* kEmbeddedPrefix = "incbin::";

// Registers bytes under a name; a name registered before is refused (false) and keeps its bytes.
bool RegisterEmbeddedFile(const std::string& name, const unsigned char* data, size_t size);
// Registers the files the build compiled in (the crowd sounds).
void RegisterBuiltInFiles();

struct TEmbeddedFile {
    const unsigned char* data = nullptr;
    size_t size = 0;
};
// The file registered under the name, with or without the "incbin::" prefix; data is null when none.
TEmbeddedFile FindEmbeddedFile(const std::string& nameOrPath);
std::vector<std::string> EmbeddedFileNames();
// The bytes of an "incbin::" name or, for any other path, of the file; false when neither exists.
bool ReadMediaBytes(const std::string& path, std::vector<unsigned char>& out);
