#pragma once
// The change events of the record types that can live in a custom file (the
// chart, its clip timing data, the track metadata). Those types live above the
// framework, which cannot name them; so each type keeps its own static event
// and lists it here with one line beside the event's definition:
//
//     const CustomSaveDataChanges::Listed<ClipInfo> listed{ClipInfo::OnClipInfoChanged};
//
// The asset loading system then subscribes one handler to every listed event.

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/scene/Event.h"
#include "framework/assets/IMultiAssetSaveFile.h"

namespace vurn {

class CustomSaveDataChanges {
public:
    using Handler = std::function<void(ICustomSaveData& changed)>;

    // One listed event, as the registry sees it.
    class Source {
    public:
        virtual ~Source() = default;
        virtual engine::EventToken Subscribe(const Handler& handler) = 0;
        virtual void Unsubscribe(engine::EventToken token) = 0;
    };

    // Lists `event` for as long as this value lives (a static beside the event).
    template <class T>
    class Listed final : public Source {
        static_assert(std::is_base_of_v<ICustomSaveData, T>, "only records of custom files are listed");

    public:
        explicit Listed(engine::Event<T&>& changed) : event(changed) { Add(*this); }
        ~Listed() override { Remove(*this); }
        Listed(const Listed&) = delete;
        Listed& operator=(const Listed&) = delete;

        engine::EventToken Subscribe(const Handler& handler) override {
            return event.Subscribe([handler](T& changed) { handler(changed); });
        }
        void Unsubscribe(engine::EventToken token) override { event.Unsubscribe(token); }

    private:
        engine::Event<T&>& event;
    };

    // Subscribes `handler` to every listed event, and to events listed later,
    // until Unsubscribe. Returns the id that ends it (0 for an empty handler).
    static std::uint64_t SubscribeToAll(Handler handler);
    // Ends the subscription and clears the id; nothing for 0 or an ended one.
    static void Unsubscribe(std::uint64_t& id);
    static int ListedCount();

private:
    static void Add(Source& source);
    static void Remove(Source& source);
};

} // namespace vurn
