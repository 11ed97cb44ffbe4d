#pragma once
// Sound recipes (.snd files): each "@sound NAME key=value..." block lists layers of synthesised
// voices ("layer SOURCE key=value...") and effects over the whole mix ("fx key=value...").
// "@preset NAME key=value..." defines keys that a layer of any file takes with preset=NAME.
//
//   @sound  len=MS  rmspk=DB | rms=DB  peak=DB  seed=N  loop=1  same=OTHER_NAME
//   layer   sine square pulse saw tri4 (duty= partials= amps=) | noise lfsr15 lfsr7 (clock=) pink brown
//           | formant (vowel=oo|oh|ah|ee|eh|random f0= breath= syll=) | speak (text= espeak=V,SPEED,PITCH,AMP)
//     when  at=MS len=MS every=MS until=MS copies=N shape=ENV sync=1 gain=DB
//     pitch freq=HZ|A>B|A~B@RATE sweep=MS curve=exp|lin notes=N,N.. step=MS cycle=1 bend=PCT:SEMI,..
//           vib=RATE,CENTS,DELAYMS
//     level env=aMS,hMS,dMS,sLEVEL,rMS
//     fx    pitch=SEMI harm=SEMI,DB ring=HZ,MIX hold=HZ crush=BITS hp= lp= bp= (hq= lq= bq=) peq=HZ,Q,DB
//           comp=DB,RATIO drive=X am=HZ,DEPTH flange=HZ,MS,MIX echo=MS,FEEDBACK,DB stutter=MS tapestop=MS
// Any number may be a range "a..b", drawn anew for every note, and a frequency may be a note name.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "params.hpp"

namespace synth {

struct TLayer {
    std::string source;  // sine square pulse saw tri4 | noise lfsr15 lfsr7 pink brown | formant | speak
    TParams params;
    std::string where;   // file:line, for error messages
};

enum class ELevel { RmsPeak, Rms };

struct TSoundRecipe {
    std::string name;           // output name, relative to the recipe file's folder, without ".ogg"
    std::string where;
    double lengthMs = 0;        // 0: as long as the layers
    ELevel level = ELevel::RmsPeak;
    double targetDb = -14;
    double peakDb = -1.5;
    unsigned seed = 0;
    bool loop = false;
    std::string same;           // render another recipe of the file (a copy under a second name)
    std::vector<TLayer> layers;
    TParams fx;
};

using TPresets = std::map<std::string, TParams>;

// Adds the "@preset" lines of a file to presets; presets are shared by every recipe file, so a
// name defined twice is an error.
void ReadSoundPresets(const std::filesystem::path& file, TPresets& presets);
// Reads every recipe of one file. Throws with file:line on a malformed line.
std::vector<TSoundRecipe> ReadSoundRecipes(const std::filesystem::path& file, const TPresets& presets);
// Reads the text of a file as lines with "#" comments removed ('#' inside a word, as in "G#5", stays).
std::vector<std::string> ReadRecipeLines(const std::filesystem::path& file);

}  // namespace synth
