/*
 * Makes quests that the list owns and records in creation order.
 */
#include "missions/qwest_list.h"

#include "missions/qwest.h"

namespace vc {

Qwest* QwestList::AddQwest() {
    Qwest* quest = Own(std::make_unique<Qwest>());
    ownedQwests_.push_back(quest);
    return quest;
}

}  // namespace vc
