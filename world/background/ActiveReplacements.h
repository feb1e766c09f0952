#pragma once
// The chain of asset replacements in force inside a background copy: each link
// adds a set over the chain outside it. The lookups come with the replacement contexts.

#include <memory>

namespace vurn {

class IActiveReplacements {
public:
    virtual ~IActiveReplacements() = default;
};

class ActiveReplacements : public IActiveReplacements {
public:
    std::shared_ptr<IActiveReplacements> parent;
    std::shared_ptr<IActiveReplacements> active;
};

} // namespace vurn
