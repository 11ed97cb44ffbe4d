// Renders every sound recipe (.snd) and song (.song) of content/ into Ogg Vorbis files. Files under
// content/embedded/ go to the embedded folder (compiled into the program), the rest into game/.
// The jobs are independent, so they run on all cores; each is deterministic on its own.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "generator.hpp"
#include "mastering.hpp"
#include "recipe.hpp"
#include "song.hpp"
#include "sound_render.hpp"
#include "speech.hpp"

namespace fs = std::filesystem;
using namespace synth;

namespace {
struct TSoundJob {
    std::string streamName;  // the output path under its root, e.g. media/sounds/arcade/zilch.ogg
    fs::path file;
    std::function<TLevels(const fs::path&, const std::string&)> make;
};

fs::path OutputRoot(const TAssetContext& ctx, const fs::path& relative) {
    return *relative.begin() == "embedded" ? ctx.embedDir : ctx.gameDir;
}

std::string StreamName(const fs::path& relative) {
    // The embedded files keep their names below embedded/; everything else keeps its content/ path.
    if (*relative.begin() == "embedded") return fs::relative(relative, "embedded").generic_string();
    return relative.generic_string();
}

void AddRecipeJobs(const TAssetContext& ctx, const fs::path& source, const TPresets& presets, std::vector<TSoundJob>& jobs) {
    auto recipes = std::make_shared<std::vector<TSoundRecipe>>(ReadSoundRecipes(source, presets));
    fs::path folder = fs::relative(source, ctx.contentDir).parent_path();
    for (const auto& recipe : *recipes) {
        const TSoundRecipe* use = &recipe;
        if (!recipe.same.empty()) {
            auto it = std::find_if(recipes->begin(), recipes->end(), [&](const auto& r) { return r.name == recipe.same; });
            if (it == recipes->end()) throw std::runtime_error(recipe.where + ": same= names no recipe of this file");
            use = &*it;
        }
        fs::path relative = folder / (recipe.name + ".ogg");
        // A copy renders from its original's seed, so both files hold the same sound.
        std::string seedKey = StreamName(folder / (use->name + ".ogg"));
        jobs.push_back({StreamName(relative), OutputRoot(ctx, relative) / StreamName(relative),
                        [recipes, use, seedKey](const fs::path& file, const std::string& stream) {
                            TMasterTarget target{use->level, use->targetDb, use->peakDb, 0.5f};
                            return WriteMastered(file, stream, RenderRecipe(*use, seedKey), 1, target);
                        }});
    }
}

void AddSongJob(const TAssetContext& ctx, const fs::path& source, std::vector<TSoundJob>& jobs) {
    auto song = std::make_shared<TSong>(ReadSong(source));
    fs::path relative = fs::relative(source, ctx.contentDir).replace_extension(".ogg");
    if (song->name != source.stem().string())
        throw std::runtime_error(source.string() + ": @song " + song->name + " must match the file name");
    jobs.push_back({StreamName(relative), OutputRoot(ctx, relative) / StreamName(relative),
                    [song](const fs::path& file, const std::string& stream) {
                        TMasterTarget target{song->level, song->targetDb, song->peakDb, song->channels == 2 ? 0.4f : 0.5f};
                        return WriteMastered(file, stream, RenderSong(*song), song->channels, target);
                    }});
}

// The voice lines depend on the installed speech synthesiser: content/voice.lock holds the version
// and the fingerprint of every utterance they were tuned with. A difference warns the reviewer to
// listen again (and writes the new lock beside game/), rather than failing the build.
void CheckVoiceLock(const TAssetContext& ctx) {
    std::vector<std::string> current{SpeechSynthVersion()};
    for (const auto& line : SpokenFingerprints()) current.push_back(line);
    std::vector<std::string> locked;
    std::ifstream lock(ctx.contentDir / "voice.lock");
    for (std::string line; std::getline(lock, line);) locked.push_back(line);
    if (current == locked) return;
    fs::path fresh = ctx.gameDir.parent_path() / "voice.lock";
    std::ofstream out(fresh);
    for (const auto& line : current) out << line << "\n";
    std::fprintf(stderr, "assetgen: warning: the spoken lines differ from content/voice.lock (%s); listen to them "
                         "again, then copy %s over it\n", current[0].c_str(), fresh.string().c_str());
}
}  // namespace

ASSET_GENERATOR(sounds) {
    std::vector<fs::path> sources;
    if (fs::exists(ctx.contentDir))
        for (const auto& entry : fs::recursive_directory_iterator(ctx.contentDir))
            if (entry.is_regular_file() && (entry.path().extension() == ".snd" || entry.path().extension() == ".song"))
                sources.push_back(entry.path());
    if (sources.empty()) return;
    std::sort(sources.begin(), sources.end());
    SpeechSynthVersion();  // stops here, with the package to install, when the synthesiser is missing

    TPresets presets;
    for (const auto& source : sources)
        if (source.extension() == ".snd") ReadSoundPresets(source, presets);
    std::vector<TSoundJob> jobs;
    for (const auto& source : sources) {
        if (source.extension() == ".snd") AddRecipeJobs(ctx, source, presets, jobs);
        else AddSongJob(ctx, source, jobs);
    }
    // The longest jobs (the songs) go first, so no core waits for one at the end.
    std::stable_partition(jobs.begin(), jobs.end(), [](const TSoundJob& j) { return j.streamName.find("/music/") != std::string::npos; });

    std::vector<std::string> report(jobs.size()), errors;
    std::mutex errorLock;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next++) < jobs.size();) {
            try {
                auto started = std::chrono::steady_clock::now();
                TLevels l = jobs[k].make(jobs[k].file, jobs[k].streamName);
                auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
                char line[256];
                std::snprintf(line, sizeof line, "%-52s peak %6.1f  rms %6.1f  rmspk %6.1f  %6lld ms\n",
                              jobs[k].streamName.c_str(), l.peakDb, l.rmsDb, l.rmsPeakDb, static_cast<long long>(ms.count()));
                report[k] = line;
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> guard(errorLock);
                errors.push_back(jobs[k].streamName + ": " + e.what());
            }
        }
    };
    unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    if (!errors.empty()) {
        std::sort(errors.begin(), errors.end());
        throw std::runtime_error(errors.front());
    }
    CheckVoiceLock(ctx);
    // The measured levels of every file, for the reviewer (beside game/, not shipped in it).
    std::ofstream table(ctx.gameDir.parent_path() / "sound-levels.txt");
    for (const auto& line : report) table << line;
}
