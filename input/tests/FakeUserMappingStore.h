/*
 * Stands in for a device kind's stored mapping so that a test can see which edits a controller
 * passes on. Edits and resets go into one list in the order they came and are answered with a
 * value the test chooses, while saves are only counted. The controller argument is not kept, and
 * no binding is changed.
 */
#pragma once
// A user mapping store that records the edits it is given.
#include <string>
#include <vector>

#include "input/UserMappingStore.h"

namespace vurn::testing {

class FakeUserMappingStore final : public IUserMappingStore {
public:
    struct Call {
        std::string what;
        ActionSets actionSet;
        VurnCommands command;
        // Not owned: compare it by address, and follow it only while the test keeps the key alive.
        IKey* key;
    };
    bool AddMapping(IMappableGameController&, ActionSets set, VurnCommands command, IKey* key) override {
        calls.push_back({"add", set, command, key});
        return answer;
    }
    bool RemoveMapping(IMappableGameController&, ActionSets set, VurnCommands command, IKey* key) override {
        calls.push_back({"remove", set, command, key});
        return answer;
    }
    bool ModifyMapping(IMappableGameController&, ActionSets set, VurnCommands command, IKey* key) override {
        calls.push_back({"modify", set, command, key});
        return answer;
    }
    bool ResetMappingsToDefaults(IMappableGameController&) override {
        // A reset has no set, command or key, so None, Submit and null merely fill the record;
        // tell it by its text.
        calls.push_back({"reset", ActionSets::None, VurnCommands::Submit, nullptr});
        return answer;
    }
    void SaveUserMappings() override { ++saves; }

    std::vector<Call> calls;
    // Stands for "the user asset changed"; set it to false to take a caller down its unchanged
    // path.
    bool answer = true;
    int saves = 0;
};

} // namespace vurn::testing
