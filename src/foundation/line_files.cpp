/*
 * Line-based file reading and writing over the platform file calls. Reading requires the file,
 * reads it whole within a byte limit, splits the bytes into lines and drops empty pieces. Writing
 * turns lines into CR LF text and hands it to the platform's replace calls, and every failure
 * becomes a runtime_error naming the file.
 */
#include "foundation/line_files.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/file_system.hpp"

int FileExists(const std::string& path) { return FileSizeOf(path) != -1 ? 1 : 0; }

void RequireFile(const std::string& path) {
    if (!FileExists(path)) throw std::runtime_error("File '" + path + "' does not exist.");
}

void EnsureFileExists(const std::string& path) {
    if (!FileExists(path)) WriteLines(path, {});
}

std::vector<std::string> SplitTextLines(const std::string& bytes) {
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    std::vector<std::string> lines;
    // A text shorter than the mark compares unequal, so start stays 0.
    size_t start = bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;
    while (start < bytes.size()) {
        const size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        lines.push_back(bytes.substr(start, end - start));
        // CR LF advances by two, a lone CR or LF by one. "a\r\nb\r" gives "a" and "b", and at the
        // end start passes the size, so no empty line follows.
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> ReadLines(const std::string& path, long mostBytes) {
    RequireFile(path);
    std::string bytes, why;
    if (!ReadWholeFile(path, bytes, why, mostBytes)) throw std::runtime_error("File '" + path + "' could not be read: " + why + ".");
    std::vector<std::string> lines;
    for (const std::string& text : SplitTextLines(bytes)) {
        // A 0 byte ends a line too.
        for (size_t start = 0, end; start < text.size(); start = end + 1) {
            end = std::min(text.find('\0', start), text.size());
            // Empty pieces are dropped, so "a\0\0b" gives "a" and "b".
            if (end > start) lines.push_back(text.substr(start, end - start));
        }
    }
    return lines;
}

namespace {

std::string BytesOfLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The error of a file that could not be written, with the system's reason (errno): a full disk and
// a folder the player may not write call for different remedies.
std::runtime_error NotWritten(const std::string& path) {
    const std::string reason = std::strerror(errno);
    return std::runtime_error("File '" + path + "' could not be written: " + reason);
}

}  // namespace

void WriteLines(const std::string& path, const std::vector<std::string>& lines, TDurability durability) {
    if (!ReplaceFile(path, BytesOfLines(lines), durability)) throw NotWritten(path);
}

void WriteLineFilesTogether(const std::string& folder, const std::vector<TLineFile>& files) {
    std::vector<TNamedBytes> named;
    for (const auto& file : files) named.push_back({file.name, BytesOfLines(file.lines)});
    std::string failedPath;
    // ReplaceFilesTogether reports which file failed, so the error names that file rather than the
    // folder.
    if (!ReplaceFilesTogether(folder, named, failedPath)) throw NotWritten(failedPath);
}

std::vector<std::string> ListDirectory(const std::string& path) {
    std::vector<std::string> names;
    if (!ListFolder(path, names)) throw std::runtime_error("failed to read directory: " + path);
    // Backslashes become "/" and one "/" is added when missing, so "data\maps" and "data/maps/"
    // both prefix names with "data/maps/". An empty path leaves the names bare.
    std::string prefix = path;
    for (char& c : prefix)
        if (c == '\\') c = '/';
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (auto& name : names) name = prefix + name;
    return names;
}
