#pragma once
// Shared by the bundle reader and the bundle packer.
#include <string>

#include <zip.h>

namespace engine::detail {

// The text of a libzip error, which is released afterwards.
inline std::string ZipErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

} // namespace engine::detail
