/*
 * Stores, per damage type, the share of a hit to be ignored, and combines such tables. Writes go
 * through SetValue, which clamps to the current limits, so Set and Add settle the limits before
 * they copy or sum entries. The operators build their result in a fresh table and leave their
 * operands alone.
 */
#include "characters/damage/defence.h"

#include <algorithm>

namespace vc {

void Defence::Init(int capacity) {
    if (capacity > 0) defencePrimitives.reserve(static_cast<std::size_t>(capacity));
}

float Defence::GetValue(DamageType type) const {
    float value = 0.0f;
    for (const DefencePrimitive& p : defencePrimitives) {
        if (p.DamageType == type) value = p.DefenceMultiplier;
    }
    return value;
}

void Defence::SetValue(DamageType type, float defValue) {
    // The inner min keeps the bounds in order for std::clamp even if MinLimit was set above
    // MaxLimit.
    const float value = std::clamp(defValue, std::min(MinLimit, MaxLimit), MaxLimit);
    for (DefencePrimitive& p : defencePrimitives) {
        if (p.DamageType == type) {
            p.DefenceMultiplier = value;
            return;
        }
    }
    defencePrimitives.push_back({type, value});
}

void Defence::Set(const Defence& additionalDefence) {
    MinLimit = additionalDefence.MinLimit;
    MaxLimit = additionalDefence.MaxLimit;
    for (const DefencePrimitive& p : additionalDefence.defencePrimitives)
        SetValue(p.DamageType, p.DefenceMultiplier);
}

void Defence::Add(const Defence& additionalDefence) {
    // Summed limits would let two [0, 1] tables store 2.
    MinLimit = std::min(MinLimit, additionalDefence.MinLimit);
    // With two [0, 1] tables the limit stays 1, so 0.7 + 0.6 is stored as 1.
    MaxLimit = std::max(MaxLimit, additionalDefence.MaxLimit);
    for (const DefencePrimitive& p : additionalDefence.defencePrimitives)
        SetValue(p.DamageType, GetValue(p.DamageType) + p.DefenceMultiplier);
}

void Defence::Sub(const Defence& additionalDefence) {
    // Clamping applies here too: 0.3 - 0.5 under a lower limit of 0 stores 0. A type found only in
    // the other table gains an entry.
    for (const DefencePrimitive& p : additionalDefence.defencePrimitives)
        SetValue(p.DamageType, GetValue(p.DamageType) - p.DefenceMultiplier);
}

Defence operator+(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Add(b);
    return result;
}

Defence operator-(const Defence& a, const Defence& b) {
    Defence result;
    result.Set(a);
    result.Sub(b);
    return result;
}

Defence operator*(const Defence& a, float k) {
    Defence result;
    result.Set(a);
    // SetValue finds an entry for the type it is given here and so never appends, which would
    // invalidate this loop's iterators.
    for (Defence::DefencePrimitive& p : result.defencePrimitives)
        result.SetValue(p.DamageType, p.DefenceMultiplier * k);
    return result;
}

}  // namespace vc
