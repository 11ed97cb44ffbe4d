/*
 * Saves generated pictures under the game directory and loads content art files, caching each
 * parsed file.
 */
#include "art/output.hpp"

#include <map>

#include "art/png_file.hpp"

void SaveImage(const TAssetContext& ctx, const std::string& gamePath, const TCanvas& image) {
    WriteBytes(ctx.gameDir / gamePath, EncodeArtPng(image));
}

const TArtFile& ContentArt(const TAssetContext& ctx, const std::string& relPath) {
    // The cache lives for the whole run, keyed by the full content path, so repeated requests
    // parse once.
    static std::map<std::string, TArtFile> cache;
    std::string key = (ctx.contentDir / relPath).string();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, LoadArtFile(ctx.contentDir / relPath)).first;
    return it->second;
}
