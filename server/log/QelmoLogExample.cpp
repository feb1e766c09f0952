// QelmoLogExample: the number keys that provoke logged errors.
#include "server/log/QelmoLogExample.h"

#include <stdexcept>
#include <vector>

#include "engine/LogException.h"
#include "engine/input/Input.h"

namespace vurn {

void QelmoLogExample::Update() {
    // Keys 1 to 5 do nothing.
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha6)) RaiseIndexOutOfRange();
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha7)) RaiseNullReference();
}

void QelmoLogExample::RaiseIndexOutOfRange() {
    try {
        const std::vector<int> empty;
        static_cast<void>(empty.at(1));
    } catch (const std::out_of_range& error) {
        engine::LogException::Write(std::string("IndexOutOfRangeException: ") + error.what(),
                                    "vurn::QelmoLogExample::RaiseIndexOutOfRange\nvurn::QelmoLogExample::Update");
    }
}

void QelmoLogExample::RaiseNullReference() {
    engine::LogException::Write("NullReferenceException: Object reference not set to an instance of an object",
                                "vurn::QelmoLogExample::RaiseNullReference\nvurn::QelmoLogExample::Update");
}

} // namespace vurn
