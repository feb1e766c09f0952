#pragma once
// A demo behaviour for the log file: key 6 raises an index-out-of-range error
// and key 7 a null-reference error, both logged as raised errors.
#include "engine/scene/Component.h"

namespace vurn {

class QelmoLogExample : public engine::MonoBehaviour {
public:
    void Update() override;
    // What keys 6 and 7 do.
    static void RaiseIndexOutOfRange();
    static void RaiseNullReference();
};

} // namespace vurn
