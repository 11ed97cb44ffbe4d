#pragma once
// Text files of lines: one byte per character; written lines end with CR LF. Reading drops a UTF-8
// byte-order mark at the start, ends a line at CR LF, LF or a lone CR, also at a 0 byte, and skips
// empty lines. Only a regular file is read. Paths are relative to the program's folder; "\" reads as
// "/" and names match without regard to case when the exact one is missing.
#include <string>
#include <vector>

#include "platform/file_system.hpp"

// 1 when a file or folder is at the path.
int FileExists(const std::string& path);
// The error "File '<path>' does not exist." when nothing is at the path.
void RequireFile(const std::string& path);
// Creates the file empty when it does not exist.
void EnsureFileExists(const std::string& path);
// Every non-empty line of the file, as read (spaces kept), in file order. A file that cannot be read
// (not a regular file, more than mostBytes, not readable) is the error "File '<path>' could not be
// read: " and why.
std::vector<std::string> ReadLines(const std::string& path, long mostBytes = kMostFileBytes);
// The lines of a text's bytes, empty ones kept, without their line ends: a UTF-8 byte-order mark at
// the start is dropped, and CR LF, LF and a lone CR each end a line. A text that ends with a line end
// has no empty line after it.
std::vector<std::string> SplitTextLines(const std::string& bytes);
// Replaces the file with the lines, CR LF after each. The old file stays whole until the new one is
// complete on disk; a failed write leaves it as it was and is an error naming the file and why
// ("File 'x' could not be written: No space left on device").
void WriteLines(const std::string& path, const std::vector<std::string>& lines,
                TDurability durability = TDurability::Synced);
// One file of a set written together: its name in the set's folder and its lines.
struct TLineFile {
    std::string name;
    std::vector<std::string> lines;
};
// Writes the files as WriteLines does, as one change: after a kill partway the next start finds all of
// them old or all of them new (see ReplaceFilesTogether). A failure is an error naming the file.
void WriteLineFilesTogether(const std::string& folder, const std::vector<TLineFile>& files);
// The folder's entries as path + "/" + name, sorted by upper-cased name, without "." and "..";
// the error "failed to read directory: <path>" when the folder cannot be read.
std::vector<std::string> ListDirectory(const std::string& path);
