#pragma once
// Defence: the per-damage-type share of a hit an entity ignores. One entry per type when written
// through SetValue, every value clamped to [MinLimit, MaxLimit]; a type without an entry protects
// nothing.
#include <vector>

#include "characters/damage/damage_type.h"

namespace vc {

class Defence {
public:
    struct DefencePrimitive {
        vc::DamageType DamageType = vc::DamageType::Instant;
        float DefenceMultiplier = 0.0f;
    };

    std::vector<DefencePrimitive> defencePrimitives;
    float MinLimit = 0.0f;
    float MaxLimit = 1.0f;

    void Init(int capacity);
    // The last entry of the type; 0 without one.
    float GetValue(DamageType type) const;
    // Clamped to the limits, into the first entry of the type or a new one.
    void SetValue(DamageType type, float defValue);
    // Takes the other's limits, then its entries; types the other lacks keep their values.
    void Set(const Defence& additionalDefence);
    // Adds the other's entries to these. The limits widen to cover both tables' (not their sum), so
    // two default tables together still ignore at most the whole hit.
    void Add(const Defence& additionalDefence);
    // Subtracts the other's entries; the limits stay.
    void Sub(const Defence& additionalDefence);

    friend Defence operator+(const Defence& a, const Defence& b);
    friend Defence operator-(const Defence& a, const Defence& b);
    friend Defence operator*(const Defence& a, float k);
};

}  // namespace vc
