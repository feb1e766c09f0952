#pragma once
#include <memory>
#include <vector>

#include "engine/ProcessInstance.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// Build-wide references; installed as the one instance.
class GlobalReferences : public GameSettings {
public:
    // One step of the score multiplier: the combo that leaves it and what leaving adds.
    struct MultiplierRange {
        int streakLengthIncrease = 0;
        int multiplierIncrease = 0;

        static void DescribeFields(engine::FieldList<MultiplierRange>& f) {
            f.Add("streakLengthIncrease", &MultiplierRange::streakLengthIncrease);
            f.Add("multiplierIncrease", &MultiplierRange::multiplierIncrease);
        }
    };

    // The multiplier steps in order; the last bucket (one past the last range) is never left.
    std::vector<MultiplierRange> multiplierRanges;

    // Whether a combo gathered in this bucket is enough to leave it.
    bool MultiplierIncrease(int multiplierBucket, int combo) const {
        if (multiplierBucket < 0 || multiplierBucket >= static_cast<int>(multiplierRanges.size())) return false;
        return combo >= multiplierRanges[static_cast<std::size_t>(multiplierBucket)].streakLengthIncrease;
    }

    static GlobalReferences* Instance() { return engine::ProcessInstance<GlobalReferences>::Get(); }
    // Ignores a missing object and a repeat of the installed one.
    static void SetInstance(GlobalReferences* instance) {
        engine::ProcessInstance<GlobalReferences>::Install(instance);
    }

    static void DescribeFields(engine::FieldList<GlobalReferences>& f) {
        f.Base<GameSettings>();
        f.Add("multiplierRanges", &GlobalReferences::multiplierRanges);
    }
};

class GlobalReferencesAssetReference : public GameSettingsAssetReference<GlobalReferences> {
public:
    GlobalReferencesAssetReference() : GameSettingsAssetReference<GlobalReferences>("Global References") {}
};

namespace detail {
inline const engine::RegisterType<GlobalReferences, GameSettings> globalReferencesRegistration{"vurn::GlobalReferences"};
inline const engine::RegisterType<GlobalReferencesAssetReference, AssetReference<>> globalReferencesAssetReferenceRegistration{"vurn::GlobalReferencesAssetReference"};
} // namespace detail

// Installs the global references as the one instance.
class GlobalReferencesLoadingSystem : public SettingsOnlyGameSystem<GlobalReferences, GlobalReferencesAssetReference> {
public:
    void Init(IGameSettings* gameSettings) override {
        SettingsOnlyGameSystem::Init(gameSettings);
        GlobalReferences::SetInstance(loadedSettings.Get());
    }
};

} // namespace vurn
