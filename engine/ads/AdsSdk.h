#pragma once
// The advertising SDK the game shows rewarded adverts through. There is none
// on this platform, so the build's driver is a logging stand-in
// (LoggingAdsSdk) with a thread of its own, as an SDK reports on its thread.

#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

// What an advert is loaded for.
struct AdSlot {
    std::string codeId;
    std::string userId;
    bool vertical = true;
};

// Reports of a loaded advert on screen; called on the SDK's thread.
class IRewardAdInteractionListener {
public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) = 0;
};

class IFullScreenVideoAdInteractionListener {
public:
    virtual ~IFullScreenVideoAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnSkippedVideo() = 0;
    virtual void OnVideoError() = 0;
};

class IRewardVideoAd {
public:
    virtual ~IRewardVideoAd() = default;
    virtual void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener) = 0;
    virtual void ShowRewardVideoAd() = 0;
};

class IFullScreenVideoAd {
public:
    virtual ~IFullScreenVideoAd() = default;
    virtual void SetFullScreenVideoAdInteractionListener(
        std::shared_ptr<IFullScreenVideoAdInteractionListener> listener) = 0;
    virtual void ShowFullScreenVideoAd() = 0;
};

// Load reports; called on the SDK's thread.
class IRewardVideoAdListener {
public:
    virtual ~IRewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<IRewardVideoAd> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnExpressRewardVideoAdLoad(std::shared_ptr<IRewardVideoAd> ad) = 0;
};

class IFullScreenVideoAdListener {
public:
    virtual ~IFullScreenVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnFullScreenVideoAdLoad(std::shared_ptr<IFullScreenVideoAd> ad) = 0;
    virtual void OnFullScreenVideoCached() = 0;
    virtual void OnExpressFullScreenVideoAdLoad(std::shared_ptr<IFullScreenVideoAd> ad) = 0;
};

class IAdLoader {
public:
    virtual ~IAdLoader() = default;
    virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) = 0;
    virtual void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<IFullScreenVideoAdListener> listener) = 0;
};

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;
    // The completion runs on the SDK's thread once it has started.
    virtual void Start(std::function<void(bool success)> completion) = 0;
    virtual std::shared_ptr<IAdLoader> CreateAdNative() = 0;
};

// The build's SDK: the logging stand-in.
std::shared_ptr<IAdsSdk> CreateSdk();

} // namespace engine::ads
