// QelmoGMVurn's operations for the tour menus: level and daily rewards, coin tracks, career sets, advert rewards,
// mail claims, day data, the result uploads and the pop-ups.
#include <algorithm>

#include "chart/metadata/MetadataHandle.h"
#include "engine/EnumNames.h"
#include "engine/content/Resources.h"
#include "framework/assets/LoadingHandle.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/QelmoMail.h"
#include "progression/TourData.h"
#include "progression/career/SetList.h"
#include "server/facade/FacadeSeams.h"
#include "server/facade/QelmoGMVurn.h"
#include "server/diagnose/MobileNetworkDiagnoseMenu.h"
#include "server/mapping/UserDataToPlayerValueMappings.h"
#include "server/session/QelmoGM.h"
#include "ui/messages/OverlayMessage.h"

namespace vurn {

namespace {

IServerFacadeMenus& OperationMenus() { return engine::ProcessInstance<IServerFacadeMenus>::GetOrBase(); }
IServerFacadeAds& OperationAds() { return engine::ProcessInstance<IServerFacadeAds>::GetOrBase(); }

// The battery count the client believes in, sent along with reward and result requests. It is 0
// when there is no tour data.
float OperationClientEnergy() {
    TourData* tour = TourData::Instance;
    return tour ? static_cast<float>(tour->NumBatteries()) : 0.0f;
}

// Takes a pointer to member so one function reads any value of the tour data, as in
// OperationTourInt(&TourData::Gold). Missing tour data gives 0, which callers cannot tell from a
// stored 0.
int OperationTourInt(PlayerValuePtr TourData::*field) {
    const TourData* tour = TourData::Instance;
    return tour ? PlayerValueHelper::GetValue((tour->*field).get(), 0) : 0;
}

// Any value other than 0 counts as bought, and a track without player values counts as not bought.
bool OperationTrackPurchased(MetadataHandle& track) {
    auto values = track.PlayerValues();
    return values && PlayerValueHelper::GetValue(values->HasBeenPurchased.get(), 0) != 0;
}

// Only exactly 1 counts as done. A missing manager gives false.
bool OperationTutorialFlag(const char* key) {
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    return manager && PlayerValueHelper::GetValue(manager->GetValue(key).get(), 0) == 1;
}

// The result has the length and order of the input, so positions in two such lists can still be
// compared.
std::vector<int> OperationValuesOf(const std::vector<PlayerValuePtr>& values) {
    std::vector<int> out;
    out.reserve(values.size());
    for (const PlayerValuePtr& value : values) out.push_back(PlayerValueHelper::GetValue(value.get(), 0));
    return out;
}

} // namespace

void QelmoGMVurn::ReceiveLevelReward(int level, ReceiveReason reason) {
    QelmoGM* gm = QelmoGM::Instance();
    // Without a client nothing is sent and no event is queued.
    if (!gm) return;
    pb::ReceiveLevelRewardRequest request;
    request.set_level(level);
    request.set_reason(static_cast<int>(reason));
    request.set_clientenergy(OperationClientEnergy());
    const engine::Handle<QelmoGMVurn> self(this);
    gm->ReceiveLevelReward(
        request,
        [self, level, reason](const pb::ReceiveLevelRewardResponse& reply) {
            // Reported before the facade is checked, so a good reply is tracked even if the facade
            // has gone, and for every reason, not just the base reward.
            OperationAds().TrackAttributionEvent("level_up");
            ReceiveLevelRewardResponseWithLevelAndReceiveReason record;
            record.response = reply;
            // The optional is filled even when the reply lists no rewards; it then holds an empty
            // vector, and applying it grants nothing.
            record.rewards.emplace(reply.data().rewards().begin(), reply.data().rewards().end());
            record.level = level;
            record.success = true;
            record.receiveReason = reason;
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::ReceiveLevelRewardSuccess, record);
        },
        [self, level, reason](int, bool awardOffline) {
            // The error code is dropped. What matters later is awardOffline, which tells
            // ApplyLevelReward to pay from the level table while the request waits.
            ReceiveLevelRewardResponseWithLevelAndReceiveReason record;
            record.level = level;
            record.awardOffline = awardOffline;
            record.receiveReason = reason;
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::ReceiveLevelRewardFailed, record);
        });
}

// Sends one claim at a time; a call made while another is unresolved is ignored, not queued.
void QelmoGMVurn::ReceiveDailyReward(int daysPlayed, DailyRewardReason reason) {
    if (isAttemptingDailyRewardRequest) return;
    QelmoGM* gm = QelmoGM::Instance();
    // Checked before the flag is raised. The other way round, a missing client would leave the
    // flag set with no result coming to clear it.
    if (!gm) return;
    // Kept in the object because the queued reply says nothing about why it was requested.
    CurrentDailyRewardReason = reason;
    isAttemptingDailyRewardRequest = true;
    const engine::Handle<QelmoGMVurn> self(this);
    gm->ReceiveDailyReward(
        daysPlayed, static_cast<int>(reason), OperationClientEnergy(),
        [self](const pb::ReceiveDayRewardResponse& reply) {
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::ReceiveDailyRewardSuccess, reply);
        },
        [self](int code) {
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::ReceiveDailyRewardFailed, code);
        });
}

void QelmoGMVurn::UpdateDayData(UpdateDayDataType dataType) {
    // The type goes out as its integer value, so renumbering UpdateDayDataType would change what
    // the server receives.
    if (QelmoGM* gm = QelmoGM::Instance()) gm->UpdateDayData(static_cast<int>(dataType));
}

// Changes no coins and sends nothing. The menu opens only if the coins fall short and the caller
// asked for it.
bool QelmoGMVurn::CheckHasCoinsToUnlockTrack(MetadataHandle& track, bool triggerCoinsRequiredMenu) {
    if (HasCoinsToUnlockTrack(track)) return true;
    if (triggerCoinsRequiredMenu) OperationMenus().OpenCoinsRequiredMenu();
    return false;
}

void QelmoGMVurn::UnlockCoinTrack(MetadataHandle& track, std::function<void(int)> gameOnSuccess,
                                  std::function<void()> gameOnFail) {
    // A second tap during an unlock, or a track still loading, ends here without calling either
    // callback.
    if (IsUnlockingCoinTrack || !LoadingHandleHelpers::IsLoaded(&track)) return;
    const int trackId = MetadataHandleHelpers::GetTrackId(&track);
    // Read before the request goes out, because the balance is overwritten by the server's figure
    // once the unlock succeeds.
    const int coinsBefore = OperationTourInt(&TourData::Gold);
    const auto level = MetadataHandleHelpers::GetTourLevelData(&track);
    // A track without tour level data costs 0 and therefore goes straight to the server.
    const int cost = level ? level->coinCost : 0;
    // The local balance only filters out hopeless requests; the server decides the rest. At a cost
    // of 300, a balance of 300 is sent and 299 is refused here. Free tracks and tracks already
    // bought are sent whatever the balance.
    if (cost < 1 || OperationTrackPurchased(track) || coinsBefore >= cost) {
        // The braces fill the record by position. The last two values, code and coinsBefore, are
        // both int, so swapping them would still compile.
        SendUnlockCoinTrack(trackId, {std::nullopt, std::move(gameOnSuccess), std::move(gameOnFail), 0, coinsBefore});
        return;
    }
    OperationMenus().ShowToast("NotEnoughCoin", static_cast<float>(ToastSeconds));
    // A local refusal calls the callback at once, within this call, whereas a refusal by the
    // server reaches it later through the queue.
    if (gameOnFail) gameOnFail();
}

void QelmoGMVurn::SendUnlockCoinTrack(int trackId, GameUnlockCoinTrackResponse record) {
    QelmoGM* gm = QelmoGM::Instance();
    if (!gm) return;
    // Raised only after the client is known to exist, because from here on it is the callbacks
    // that clear it.
    IsUnlockingCoinTrack = true;
    const engine::Handle<QelmoGMVurn> self(this);
    gm->UnlockCoinTrack(
        trackId,
        [self, record](const pb::TrackUnlockResponse& reply) mutable {
            // Each of the three callbacks holds its own copy of the record, game callbacks
            // included. The lambda is mutable because a captured copy could not be written
            // otherwise.
            record.trackUnlockResponse = reply;
            if (QelmoGMVurn* facade = self.Get()) {
                // The flag drops as soon as the reply is in, while the purchase itself is marked
                // only when the event is applied.
                facade->IsUnlockingCoinTrack = false;
                facade->Enqueue(NetEventType::UnlockCoinTrackSuccess, record);
            }
        },
        [self, record] {
            // The server refused for lack of gold. It gets its own event because the player sees a
            // different toast than for a failed request.
            if (QelmoGMVurn* facade = self.Get()) {
                facade->IsUnlockingCoinTrack = false;
                facade->Enqueue(NetEventType::UnlockCoinNotEnoughGold, record);
            }
        },
        [self, record](int code) mutable {
            // Stored with the record for whoever reads the event; the toast depends on the event
            // type and not on this code.
            record.code = code;
            if (QelmoGMVurn* facade = self.Get()) {
                facade->IsUnlockingCoinTrack = false;
                facade->Enqueue(NetEventType::UnlockCoinTrackFailed, record);
            }
        });
}

// Track ids and difficulties go into two separate lists, each in stored order, so entries at the
// same position keep belonging together. A set without player values sends only its id.
pb::CareerUnLockRequest QelmoGMVurn::CareerUnlockRequestFor(SetList& setList) {
    pb::CareerUnLockRequest request;
    request.set_setid(setList.setListId);
    if (auto values = setList.PlayerValues()) {
        for (int id : OperationValuesOf(values->TrackIds)) request.add_trackids(id);
        for (int difficulty : OperationValuesOf(values->TrackDifficulties)) request.add_trackdifficulties(difficulty);
    }
    return request;
}

// The request is built from the player values at the moment of the call; later changes to the set
// do not affect it.
void QelmoGMVurn::UnlockCareerSet(SetList& setList) {
    QelmoGM* gm = QelmoGM::Instance();
    if (!gm) return;
    const engine::Handle<QelmoGMVurn> self(this);
    gm->UnlockCareerSet(
        CareerUnlockRequestFor(setList),
        [self](const pb::CareerUnLockResponse& reply) {
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::UnlockCareerSetSuccess, reply);
        },
        [self](int code) {
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::UnlockCareerSetFailed, code);
        });
}

void QelmoGMVurn::ReceiveAdReward(AdRewardType type, int gold, int crystal, GoodsRemaining shopGoods) {
    // Nothing was earned, so neither the day's record nor the server hears of it.
    if (type == AdRewardType::None) return;
    // The watched advert is recorded for the day before the server is asked, so it counts even if
    // the request fails or there is no client. It is recorded under the enumerator's name, so
    // renaming one changes what is recorded.
    if (TourData* tour = TourData::Instance)
        if (auto today = tour->CurrentDayData()) today->SuccessfulAdWatch(std::string(engine::EnumToName(type)));
    QelmoGM* gm = QelmoGM::Instance();
    if (!gm) return;
    // Raised after the client check, since only the two callbacks below lower it again.
    processingAdReward = true;
    pb::ReceiveAdRewardRequest request;
    request.set_rewardtype(static_cast<int>(type));
    request.set_gold(gold);
    request.set_crystal(crystal);
    request.set_clientenergy(OperationClientEnergy());
    const engine::Handle<QelmoGMVurn> self(this);
    gm->ReceiveAdReward(
        request,
        [self, shopGoods](const pb::ReceiveAdRewardResponse& reply) {
            // The shop's callback is independent of the facade and runs even if that has gone. It
            // also runs before the flag drops, so during it an advert reward still counts as in
            // progress.
            if (shopGoods) shopGoods(reply.data().remaining());
            if (QelmoGMVurn* facade = self.Get()) facade->processingAdReward = false;
        },
        [self](int code) {
            // Only the limit gets a message here; other failures just end the request.
            if (code == QelmoGM::CODE_REWARD_AD_REACHED_LIMIT)
                OperationMenus().ShowToast("ADRewardReachedLimit", static_cast<float>(ToastSeconds));
            if (QelmoGMVurn* facade = self.Get()) facade->processingAdReward = false;
        });
}

void QelmoGMVurn::ClaimMailReward(const QelmoMail& mail, MailClaimed onSuccess, MailClaimFailed onFailed,
                                  bool showIndicator) {
    // A claim that cannot be sent fails at once with -1, so the indicator is hidden on every path.
    if (showIndicator) OverlayMessage::ShowIndicator();
    QelmoGM* gm = QelmoGM::Instance();
    if (!gm) {
        if (onFailed) onFailed(QelmoGM::CODE_NETWORK_ERROR);
        if (showIndicator) OverlayMessage::HideIndicator();
        return;
    }
    // These callbacks capture no handle to the facade, only copies of what they need, so the claim
    // finishes and the indicator is hidden whether or not the facade still exists.
    gm->ClaimMailReward(
        mail.mailId, mail.mailScope,
        [onSuccess, showIndicator](const QelmoMail& claimed) {
            // The reply's mail is copied into a shared pointer, so the receiver may keep it after
            // this callback returns.
            if (onSuccess) onSuccess(std::make_shared<QelmoMail>(claimed));
            if (showIndicator) OverlayMessage::HideIndicator();
        },
        [onFailed, showIndicator](int code) {
            if (onFailed) onFailed(code);
            if (showIndicator) OverlayMessage::HideIndicator();
        });
}

pb::FinishGameTrackRequest QelmoGMVurn::FinishGameTrackRequestFor(const pb::TrackData& trackData, int changedEnergy,
                                                                  int rewardCrystal, int changedShield,
                                                                  int changedRevival, bool isSucceed) {
    pb::FinishGameTrackRequest request;
    *request.mutable_trackdata() = trackData;
    // Energy is the change caused by this game, while clientenergy below is the count the client
    // holds now. Mixing them up would still compile, as both are floats.
    request.set_energy(static_cast<float>(changedEnergy));
    // A single track reports its reward as crystal and leaves gold at 0; the career request does
    // the reverse.
    request.set_gold(0);
    request.set_shield(changedShield);
    request.set_revival(changedRevival);
    // The count for this one game, 0 or 1, and not the running total kept in the tour data.
    request.set_losecount(isSucceed ? 0 : 1);
    request.set_crystal(rewardCrystal);
    request.set_clientenergy(OperationClientEnergy());
    request.set_firstfreerevivalused(OperationTourInt(&TourData::FirstFreeRevivalUsed) != 0);
    return request;
}

// Mirrors the track request: the base gold is filled in and crystal is fixed at 0. A field added
// to one probably belongs in the other too.
pb::FinishGameCareerRequest QelmoGMVurn::FinishGameCareerRequestFor(const pb::CareerData& careerData,
                                                                    int changedEnergy, int rewardBaseGold,
                                                                    int changedShield, int changedRevival,
                                                                    bool isSucceed) {
    pb::FinishGameCareerRequest request;
    *request.mutable_careerdata() = careerData;
    request.set_energy(static_cast<float>(changedEnergy));
    request.set_gold(rewardBaseGold);
    request.set_shield(changedShield);
    request.set_revival(changedRevival);
    request.set_losecount(isSucceed ? 0 : 1);
    request.set_crystal(0);
    request.set_clientenergy(OperationClientEnergy());
    request.set_firstfreerevivalused(OperationTourInt(&TourData::FirstFreeRevivalUsed) != 0);
    return request;
}

void QelmoGMVurn::UploadFinishGameTrackToServer(MetadataHandle& track, int changedEnergy, int rewardCrystal,
                                                int changedShield, int changedRevival, bool isSucceed) {
    // The running total is raised before any early return, so a loss counts even when nothing can
    // be uploaded. With 2 stored, a loss writes 3 and a win writes 2 again.
    if (TourData* tour = TourData::Instance)
        PlayerValueHelper::SetValue(tour->LoseCount.get(), OperationTourInt(&TourData::LoseCount) + (isSucceed ? 0 : 1));
    QelmoGM* gm = QelmoGM::Instance();
    auto values = track.PlayerValues();
    if (!gm || !values) return;
    const auto trackData = UserDataToPlayerValueMappings::CreateQelmoData<pb::TrackData>(*values);
    // Without a complete message from the player values there is nothing to send, and no event is
    // queued either.
    if (!trackData) return;
    const engine::Handle<QelmoGMVurn> self(this);
    gm->UploadFinishGameTrack(
        FinishGameTrackRequestFor(*trackData, changedEnergy, rewardCrystal, changedShield, changedRevival, isSucceed),
        [self](const pb::FinishGameTrackResponse& reply) {
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::UploadFinishGameSuccess, reply);
        },
        [self](int code) {
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::UploadFinishGameFailed, code);
        });
}

// Works like the track upload and ends in the same events, so a finished career set also triggers
// the replay and reload. The stored LoseCount is not touched here.
void QelmoGMVurn::UploadFinishGameCareerToServer(SetList& setList, int changedEnergy, int rewardBaseGold,
                                                 int changedShield, int changedRevival, bool isSucceed) {
    QelmoGM* gm = QelmoGM::Instance();
    auto values = setList.PlayerValues();
    if (!gm || !values) return;
    const auto careerData = UserDataToPlayerValueMappings::CreateQelmoData<pb::CareerData>(*values);
    if (!careerData) return;
    const engine::Handle<QelmoGMVurn> self(this);
    gm->UploadFinishGameCareer(
        FinishGameCareerRequestFor(*careerData, changedEnergy, rewardBaseGold, changedShield, changedRevival,
                                   isSucceed),
        [self](const pb::FinishGameCareerResponse& reply) {
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::UploadFinishGameSuccess, reply);
        },
        [self](int code) {
            if (QelmoGMVurn* facade = self.Get()) facade->Enqueue(NetEventType::UploadFinishGameFailed, code);
        });
}

pb::UpdateTutorialRequest QelmoGMVurn::TutorialRequest() {
    pb::UpdateTutorialRequest request;
    // Asking for the mutable part creates it, so the tutorial data is present in the request even
    // when every flag is false.
    pb::TutorialData& data = *request.mutable_tutorialdata();
    // The keys must match the names under which the player values are stored.
    data.set_taps(OperationTutorialFlag("TutorialData.Taps"));
    data.set_slides(OperationTutorialFlag("TutorialData.Slides"));
    data.set_notes(OperationTutorialFlag("TutorialData.Notes"));
    data.set_spins(OperationTutorialFlag("TutorialData.Spins"));
    data.set_beats(OperationTutorialFlag("TutorialData.Beats"));
    data.set_shield(OperationTutorialFlag("TutorialData.Shield"));
    data.set_careermode(OperationTutorialFlag("TutorialData.CareerMode"));
    data.set_levelup(OperationTutorialFlag("TutorialData.Levelup"));
    return request;
}

void QelmoGMVurn::UploadTutorialDataToServer() {
    // Both callbacks are empty, so the game learns nothing of the outcome and no event is queued.
    if (QelmoGM* gm = QelmoGM::Instance()) gm->UploadTutorialData(TutorialRequest(), {}, {});
}

// Makes a new copy on each call and does not look for one already open, so two calls give two
// pop-ups.
engine::GameObject* QelmoGMVurn::ShowPopup(engine::ObjectTemplate* popupTemplate) {
    if (!popupTemplate) return nullptr;
    engine::GameObject* popup = engine::Instantiate(popupTemplate, canvas.Get());
    // Activated explicitly, because a copy of an inactive template starts out inactive.
    if (popup) popup->SetActive(true);
    return popup;
}

engine::GameObject* QelmoGMVurn::OpenGDPRPopup() {
    // A template assigned beforehand wins. Otherwise the resource is loaded on first use and kept
    // in the handle for later calls.
    if (!_GDPRPopup) _GDPRPopup = engine::Resources::Load<engine::ObjectTemplate>(GDPRPopupResource);
    return ShowPopup(_GDPRPopup.Get());
}

void QelmoGMVurn::OpenNetworkDiagnoseMenu() {
    engine::GameObject* menu = ShowPopup(NetworkDiagnoseMenu.Get());
    // Showing the copy is not enough: the menu's own component has to open it. A template without
    // that component is still shown, and a missing template does nothing.
    if (auto* diagnose = menu ? menu->GetComponent<MobileNetworkDiagnoseMenu>() : nullptr) diagnose->OpenMenu();
}

engine::GameObject* QelmoGMVurn::OpenRatingGuidePopup() { return ShowPopup(RatingGuideTemplate.Get()); }

} // namespace vurn
