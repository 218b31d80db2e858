/*
 * Ties one real-time wait to each enabled period of the object.
 */
#include "framework/object_get_false_with_time.h"

namespace vc {

void ObjectGetFalseWithTime::OnEnable() {
    if (disabledTime > 0.0f) routine = StartCoroutine(DisableLater());
}

void ObjectGetFalseWithTime::OnDisable() {
    if (routine) StopCoroutine(routine);
    routine = Coroutine();
}

Routine ObjectGetFalseWithTime::DisableLater() {
    co_await WaitForSecondsRealtime{disabledTime};
    // Cleared before the object is deactivated, so OnDisable finds no handle and does not stop the
    // routine that is still running.
    routine = Coroutine();
    gameObject()->SetActive(false);
}

}  // namespace vc
