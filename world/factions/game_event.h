#pragma once
// GameEvent: a data-asset event (held by std::shared_ptr) that scene listeners register with. Raise
// calls them from the last registered to the first, each once: one that unregisters during a raise
// and has not run yet is skipped, one that registers waits for the next raise.
#include <vector>

#include "engine/prelude.h"

namespace vc {

class GameEventListener;

class GameEvent {
public:
    // Nothing when already listed or null.
    void RegisterListener(GameEventListener* listener);
    void UnregisterListener(GameEventListener* listener);
    void Raise();
    int ListenerCount() const { return static_cast<int>(eventListeners.size()); }

private:
    bool IsListed(const GameEventListener* listener) const;

    std::vector<Ref<GameEventListener>> eventListeners;
    // The listeners of the outermost raise; kept so a raise allocates nothing once it has grown.
    std::vector<Ref<GameEventListener>> raising_;
    int raiseDepth_ = 0;
};

}  // namespace vc
