#pragma once
// IInitable: the interface of components that live on pooled objects. The pool calls Init each time
// the object leaves the pool (placed and active) and DeInit each time it comes back (already inactive).
namespace vc {

class IInitable {
public:
    virtual ~IInitable() = default;
    virtual void Init() = 0;
    virtual void DeInit() = 0;
};

}  // namespace vc
