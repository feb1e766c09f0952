#pragma once
// Zip archives made by hand, for bundles whose index the packer would never write.

#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

// The bytes of a zip archive of `entries` (name, bytes), in order.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries);

} // namespace engine::testing
