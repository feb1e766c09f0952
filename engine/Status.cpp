#include "engine/Status.h"

namespace engine {

const char* ToString(ErrorCode code) {
    switch (code) {
    case ErrorCode::None: return "None";
    case ErrorCode::NotFound: return "NotFound";
    case ErrorCode::AccessDenied: return "AccessDenied";
    case ErrorCode::AlreadyExists: return "AlreadyExists";
    case ErrorCode::IsADirectory: return "IsADirectory";
    case ErrorCode::InvalidArgument: return "InvalidArgument";
    case ErrorCode::IoError: return "IoError";
    case ErrorCode::BadData: return "BadData";
    case ErrorCode::OutOfRange: return "OutOfRange";
    case ErrorCode::WrongType: return "WrongType";
    case ErrorCode::Unsupported: return "Unsupported";
    case ErrorCode::Failed: return "Failed";
    }
    return "Failed";
}

} // namespace engine
