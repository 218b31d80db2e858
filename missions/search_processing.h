#pragma once
// SearchProcessing: the scene component of a task's nearest-target search. The task makes an object for
// it when it starts and destroys the object when it finishes. So far it keeps what the search looks
// for (the task's condition, how many marks and their kind) and tells whether a candidate passes; it
// places no marks yet.
#include <functional>
#include <string>

#include "engine/prelude.h"

namespace vc {

class SearchProcessing : public GameBehaviour {
public:
    // Which candidates may be marked; unset: every candidate.
    std::function<bool(Component*)> Condition;
    int countMarks = 10;
    std::string markType = "Kill";
    bool isInit = false;

    // Called once by the task after it has set what to look for.
    void Init();
    bool Passes(Component* candidate) const;
};

}  // namespace vc
