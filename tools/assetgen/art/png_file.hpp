#pragma once
// Deterministic PNG files (8-bit RGBA, zlib level 9, one fixed filter, no time or text chunks) and the
// icon file that wraps PNG images.
#include <filesystem>
#include <vector>

#include "art/canvas.hpp"

std::vector<unsigned char> EncodeArtPng(const TCanvas& image);
// Reads any PNG back (the contact sheet); throws on a file that is not one.
TCanvas ReadPngFile(const std::filesystem::path& path);
// An .ico holding the given images as PNG entries (each at most 256 pixels a side).
std::vector<unsigned char> EncodeIco(const std::vector<TCanvas>& images);
void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
