#pragma once
// RegistrationPoint<Interface>: how a lower subsystem reaches an object of a higher one without
// including it. The lower subsystem declares the interface and derives it from this; the higher
// subsystem's object implements it, registers when it takes the role and leaves when it goes.
namespace vc {

template <class Interface>
class RegistrationPoint {
public:
    // The registered object; null while none holds the role.
    static Interface* Current() { return current_; }

protected:
    static void Register(Interface* holder) { current_ = holder; }
    // Only the registered object leaves: a later one that never took the role changes nothing.
    static void Leave(const Interface* holder) {
        if (current_ == holder) current_ = nullptr;
    }

private:
    static inline Interface* current_ = nullptr;
};

}  // namespace vc
