#include "vehicles/dummy_driver.h"

#include "engine/core/log.h"

namespace vc {

void DummyDriver::DriverDie() {
    Log::Info("DummyDriver: the driver of \"" + gameObject()->name() + "\" died");
}

}  // namespace vc
