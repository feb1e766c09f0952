// TestProvider: its values in memory and the journal of the registry's calls.
#include "playerdata/tests/TestProvider.h"

namespace vurn::testing {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

} // namespace vurn::testing
