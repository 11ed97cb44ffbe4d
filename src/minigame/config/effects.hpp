#pragma once
// Effects: what the minigame files attach to events (a collision, a boundary, a timer), an effect
// code with its argument, and ordered lists of them that answer "has this code" at once.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/list.hpp"
#include "foundation/object.hpp"
#include "platform/sound.hpp"

struct TEffect : TObject {
    int32_t id = 0;       // one of the EFFECT_ codes
    float val = 0;        // the argument read as a number
    float val2 = 0;       // a second number; the readers never set it
    std::string strVal;   // the argument as written
    TSoundPtr sound;      // EFFECT_SOUND: the sound the argument names, attached by the reader

    // The argument as a class or background number: truncated toward zero, never beyond 32 bits.
    int32_t IntVal() const;
};
using TEffectPtr = std::shared_ptr<TEffect>;

// The highest code the presence table can flag.
constexpr int32_t kMaxEffectCode = 64;

class TEffectList : public TList<TEffect> {
public:
    // Flags the effect's code, then appends the effect.
    void AddLast(TEffectPtr effect);
    // 1 when an effect with the code has been added, else 0 (also for codes outside the table).
    int HasEffect(int32_t code) const;
    // The first effect with the code in list order, or null.
    TEffectPtr GetEffect(int32_t code) const;
    // 1 unless the list holds an EFFECT_NONE entry (lists read from an empty key hold one).
    int hasEffects() const;

    std::array<int, kMaxEffectCode + 1> hasID{};
};
using TEffectListPtr = std::shared_ptr<TEffectList>;

// NAME or NAME(ARGUMENT), the name without its EFFECT_ prefix; an unknown name is fatal
// ("No const for EFFECT_" + name). The last character is taken to be the closing parenthesis.
TEffectPtr ParseEffect(const std::string& token);
// The constant a token names: "EFFECT_" and the text before its first "(".
std::string EffectConstName(const std::string& token);
