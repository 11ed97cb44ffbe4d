/*
 * Builds a scratch tree where every entry of the build's game folder except arcades is a symlink,
 * and arcades/common is one too. Only the named minigame folders are real recursive copies, so
 * anything written into them stays under /tmp.
 */
#include "scratch_tree.hpp"

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

fs::path ScratchTreeWith(const std::vector<std::string>& ids, const fs::path& buildDir) {
    char pattern[] = "/tmp/balance-table.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("Can't make a scratch folder");
    const fs::path root = pattern, game = buildDir / "game";
    fs::create_directories(root / kMinigames);
    for (const auto& entry : fs::directory_iterator(game))
        if (entry.path().filename() != "arcades") fs::create_directory_symlink(entry.path(), root / "game" / entry.path().filename());
    fs::create_directory_symlink(game / "arcades/common", root / "game/arcades/common");
    for (const std::string& id : ids)
        fs::copy(game / "arcades/minigames" / id, root / kMinigames / id, fs::copy_options::recursive);
    return root;
}
