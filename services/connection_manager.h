#pragma once
// ConnectionManager: the connectivity flags the ad layer reads. isPresSplash is true while the
// pre-splash screen runs; a connection restored meanwhile does not reload advertisements.
namespace vc {

class ConnectionManager {
public:
    static inline bool isPresSplash = false;
};

}  // namespace vc
