/*
 * Turns effect tokens into codes with arguments, and keeps lists of effects with a per-code
 * presence table. AddLast flags each code as it appends, so HasEffect answers without walking the
 * list, and GetEffect walks only when the flag is set.
 */
#include "minigame/config/effects.hpp"

#include "foundation/number_text.hpp"
#include "minigame/config/const_map.hpp"

int32_t TEffect::IntVal() const { return TruncateToInt(val); }

void TEffectList::AddLast(TEffectPtr effect) {
    // Codes outside 0 to 64 are still appended but never flagged, so HasEffect and GetEffect never
    // find them.
    if (effect->id >= 0 && effect->id <= kMaxEffectCode) hasID[size_t(effect->id)] = 1;
    TList<TEffect>::AddLast(std::move(effect));
}

int TEffectList::HasEffect(int32_t code) const {
    return code >= 0 && code <= kMaxEffectCode ? hasID[size_t(code)] : 0;
}

TEffectPtr TEffectList::GetEffect(int32_t code) const {
    if (!HasEffect(code)) return nullptr;
    auto walk = Enumerate();
    while (auto effect = walk.Next())
        if (effect->id == code) return effect;
    return nullptr;
}

int TEffectList::hasEffects() const { return 1 - hasID[EFFECT_NONE]; }

std::string EffectConstName(const std::string& token) { return "EFFECT_" + token.substr(0, token.find('(')); }

TEffectPtr ParseEffect(const std::string& token) {
    auto effect = std::make_shared<TEffect>();
    const size_t open = token.find('(');
    if (open != std::string::npos) {
        // For "SCORE(50)", rest is "SCORE(50" and open is 5, so strVal becomes "50".
        const std::string rest = token.substr(0, token.size() - 1);  // the closing parenthesis, unchecked
        // "SPAWN(" loses its "(" with the last character: no argument then.
        effect->strVal = open < rest.size() ? rest.substr(open + 1) : "";
        effect->val = float(RtStringToFloat(effect->strVal));
    }
    effect->id = LookupConst(EffectConstName(token));
    return effect;
}
