/*
 * Keeps the initialized flag and tests candidates; null fails even without a Condition.
 */
#include "missions/search_processing.h"

namespace vc {

void SearchProcessing::Init() {
    isInit = true;
}

bool SearchProcessing::Passes(Component* candidate) const {
    return candidate != nullptr && (!Condition || Condition(candidate));
}

}  // namespace vc
