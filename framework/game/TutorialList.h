#pragma once
// The gameplay tutorials: one tutorial chart per mechanic, each completed once
// the player value "TutorialData." + its name is set. The menu library that
// owns the hints will take this type over; the track-load request reads it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "framework/assets/AssetReference.h"

namespace vurn {

class TutorialList : public engine::Asset {
public:
    struct TutorialReference {
        // Flags of the mechanics the tutorial teaches.
        std::int32_t tutorialMechanic = 0;
        // The tutorial chart.
        AssetReference<> trackData;
        std::string tutorialName;

        // The player value is set (tutorials are never switched off in this build).
        bool HasCompletedTutorial() const;
        // Raises the completion value to at least 1.
        void HasCompletedTutorial(bool value);
        std::string CompletionKey() const { return "TutorialData." + tutorialName; }

        static void DescribeFields(engine::FieldList<TutorialReference>& f) {
            f.Add("tutorialMechanic", &TutorialReference::tutorialMechanic);
            f.Add("trackData", &TutorialReference::trackData);
            f.Add("tutorialName", &TutorialReference::tutorialName);
        }
    };

    std::vector<TutorialReference> tutorials;

    static void DescribeFields(engine::FieldList<TutorialList>& f) {
        f.Base<engine::Asset>();
        f.Add("tutorials", &TutorialList::tutorials);
    }
};

class TutorialListAssetReference : public AssetReference<TutorialList> {
public:
    using AssetReference<TutorialList>::AssetReference;

    static void DescribeFields(engine::FieldList<TutorialListAssetReference>& f) {
        f.Base<AssetReference<TutorialList>>();
    }
};

namespace detail {
inline const engine::RegisterType<TutorialList, engine::Asset> tutorialListRegistration{"vurn::TutorialList"};
inline const engine::RegisterType<TutorialListAssetReference, AssetReference<>> tutorialListAssetReferenceRegistration{
    "vurn::TutorialListAssetReference"};
}

} // namespace vurn
