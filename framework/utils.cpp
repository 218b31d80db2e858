#include "framework/utils.h"

#include <utility>
#include <vector>

namespace vc {

namespace {

Transform* MatchingChild(const Transform& subject, const Transform& ethalonChild, int index) {
    const std::string& name = ethalonChild.gameObject()->name();
    Transform* same = subject.GetChild(index);
    if (same != nullptr && same->gameObject()->name() == name) return same;
    for (Transform* child : subject.children())
        if (child->gameObject()->name() == name) return child;
    return nullptr;
}

}  // namespace

void Utils::CopyTransforms(const Transform& ethalon, Transform& subject) {
    // Walked with an explicit stack (skeletons can be deep), children pushed last first so they are
    // copied in child order: when two children share a name, the later one's pose is the one kept.
    std::vector<std::pair<const Transform*, Transform*>> pending{{&ethalon, &subject}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        to->SetLocalPosition(from->localPosition());
        to->SetLocalRotation(from->localRotation());
        to->SetLocalScale(from->localScale());
        for (int i = from->childCount() - 1; i >= 0; --i) {
            const Transform* child = from->GetChild(i);
            if (Transform* match = MatchingChild(*to, *child, i)) pending.emplace_back(child, match);
        }
    }
}

}  // namespace vc
