// QelmoGM's endpoint operations: the request each builds, its header and pending rule, its reply rules.
#include "engine/Log.h"
#include "server/offline/OfflineRequestManager.h"
#include "server/session/QelmoGM.h"
#include "server/session/QelmoGMSend.h"

namespace vurn {

namespace {

// Adapts a code-only callback to the two-argument form SendQueued takes, dropping the flag that
// tells whether the request was stored. The wrapper is never empty itself, so an empty onFailed
// has to be caught inside it.
QelmoGM::LevelRewardFailed CodeOnly(QelmoGM::CodeCallback onFailed) {
    return [onFailed = std::move(onFailed)](int code, bool) {
        if (onFailed) onFailed(code);
    };
}

} // namespace

// For operations that store nothing for a replay. Another code in the reply is passed on as it is,
// while a failed transport or a reply that does not parse arrives through Send's error path as
// CODE_NETWORK_ERROR. Either callback may be empty.
template <class Reply>
void QelmoGM::SendPlain(const char* path, const google::protobuf::Message& request, bool ignorePending,
                        Callback<Reply> onSuccess, CodeCallback onFailed) {
    Send<Reply>(
        path, request, ignorePending,
        [onSuccess, onFailed](const Reply& reply) {
            if (reply.code() == CODE_SUCCESS) {
                if (onSuccess) onSuccess(reply);
            } else if (onFailed) {
                onFailed(reply.code());
            }
        },
        [onFailed](const std::string&) {
            if (onFailed) onFailed(CODE_NETWORK_ERROR);
        });
}

// The isonline flag of the request picks the route. With true, action "a1" is stored, marked and
// sent: a success reply ends the mark, removes the copy and calls onSuccess; CODE_TOKEN_EXPIRE
// keeps the copy and calls onFailed, and so does a network error. With false nothing is stored or
// removed here and only the callbacks run.
template <class Request, class Reply>
void QelmoGM::SendQueued(const char* path, Request request, Callback<Reply> onSuccess, LevelRewardFailed onFailed) {
    // A first attempt is stored before it leaves, as a replay will send it
    // (isOnline false, this action id), so a kill in flight loses nothing. A
    // replayed request (isOnline false) is kept or removed by the replay.
    std::optional<OfflineRequest> stored;
    if (request.commonparams().isonline()) {
        Request offline = request;
        // Only the stored copy is switched to offline; the request sent below still says online.
        // Both carry the same action id, which lets a server match a replay to the first attempt.
        offline.mutable_commonparams()->set_isonline(false);
        stored = OfflineRequestManager::AddRequestToOfflineList(offline);
        // Marked before Send, so the mark exists by the time either callback ends it.
        OfflineRequestManager::BeginFirstAttempt(*stored);
    }
    Send<Reply>(
        path, request, false,
        [stored, onSuccess, onFailed](const Reply& reply) {
            if (stored) {
                OfflineRequestManager::EndFirstAttempt(*stored);
                // A lost session keeps it for the replay after the next login.
                if (reply.code() != CODE_TOKEN_INVALID && reply.code() != CODE_TOKEN_EXPIRE)
                    OfflineRequestManager::RemoveRequestFromOfflineList(*stored);
            }
            // By here every code but the two token codes has removed the stored copy, refusals
            // included: the server has given its answer, and a replay would only ask again.
            if (reply.code() == CODE_SUCCESS) {
                if (onSuccess) onSuccess(reply);
            } else if (onFailed) {
                onFailed(reply.code(), false);
            }
        },
        [stored, onFailed](const std::string&) {
            if (stored) OfflineRequestManager::EndFirstAttempt(*stored);
            // True here means that a stored copy remains for a later replay. A request that came
            // in with isonline false passes false, as this call stored nothing.
            if (onFailed) onFailed(CODE_NETWORK_ERROR, stored.has_value());
        });
}

// Limited by an interval: while _canLoadUserData is false the call returns at once and neither
// callback runs, so a caller must not wait for one.
void QelmoGM::LoadUserData(Callback<pb::UserDataResponse::Data> onSuccess, CodeCallback onFailed) {
    if (!_canLoadUserData) return;
    // Timer and flag are set before the send, so a load that fails uses up the interval too, and a
    // second call made while the first is in flight stops at the check above.
    _loadUserDataIntervalTimer = LoadUserInterval;
    _canLoadUserData = false;
    pb::UserDataRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    SendPlain<pb::UserDataResponse>(
        PATH_DATA, request, false,
        [onSuccess](const pb::UserDataResponse& reply) {
            if (onSuccess) onSuccess(reply.data());
        },
        std::move(onFailed));
}

// The const data is copied so that its header can be replaced. CallersHeader is also told whether
// a header was set, since protobuf returns a default one for an unset field. The isonline flag of
// the result then decides whether SendQueued stores the request.
void QelmoGM::UploadFinishGameTrack(const pb::FinishGameTrackRequest& data,
                                    Callback<pb::FinishGameTrackResponse> onSuccess, CodeCallback onFailed) {
    pb::FinishGameTrackRequest request = data;
    *request.mutable_commonparams() = CallersHeader(&data.commonparams(), data.has_commonparams());
    SendQueued<pb::FinishGameTrackRequest, pb::FinishGameTrackResponse>(PATH_FINISH_GAME_TRACK, std::move(request),
                                                                        std::move(onSuccess),
                                                                        CodeOnly(std::move(onFailed)));
}

// Takes the same stored route as a finished track: an online result that meets a network error
// stays stored for a replay, while onFailed already gets CODE_NETWORK_ERROR.
void QelmoGM::UploadFinishGameCareer(const pb::FinishGameCareerRequest& data,
                                     Callback<pb::FinishGameCareerResponse> onSuccess, CodeCallback onFailed) {
    pb::FinishGameCareerRequest request = data;
    *request.mutable_commonparams() = CallersHeader(&data.commonparams(), data.has_commonparams());
    SendQueued<pb::FinishGameCareerRequest, pb::FinishGameCareerResponse>(
        PATH_FINISH_GAME_CAREER, std::move(request), std::move(onSuccess), CodeOnly(std::move(onFailed)));
}

// CodeOnly hides the stored flag, so on CODE_NETWORK_ERROR the callback alone does not tell the
// caller that a copy of the update may be waiting for a replay.
void QelmoGM::UploadTutorialData(const pb::UpdateTutorialRequest& data,
                                 Callback<pb::UpdateTutorialResponse> onSuccess, CodeCallback onFailed) {
    pb::UpdateTutorialRequest request = data;
    *request.mutable_commonparams() = CallersHeader(&data.commonparams(), data.has_commonparams());
    SendQueued<pb::UpdateTutorialRequest, pb::UpdateTutorialResponse>(PATH_TUTORIAL_DATA, std::move(request),
                                                                      std::move(onSuccess),
                                                                      CodeOnly(std::move(onFailed)));
}

// The server may have granted the reward although its reply was lost. The stored copy keeps the
// action id, so a replay repeats this claim instead of making a second one.
void QelmoGM::ReceiveLevelUpReward(const pb::ReceiveRewardRequest& data,
                                   Callback<pb::ReceiveRewardResponse> onSuccess, CodeCallback onFailed) {
    pb::ReceiveRewardRequest request = data;
    *request.mutable_commonparams() = CallersHeader(&data.commonparams(), data.has_commonparams());
    SendQueued<pb::ReceiveRewardRequest, pb::ReceiveRewardResponse>(PATH_REWARD_RECEIVE, std::move(request),
                                                                    std::move(onSuccess),
                                                                    CodeOnly(std::move(onFailed)));
}

// Hands onFailed on without CodeOnly, so the caller sees the stored flag: (CODE_NETWORK_ERROR,
// true) means that the claim is kept for a replay.
void QelmoGM::ReceiveLevelReward(const pb::ReceiveLevelRewardRequest& data,
                                 Callback<pb::ReceiveLevelRewardResponse> onSuccess, LevelRewardFailed onFailed) {
    pb::ReceiveLevelRewardRequest request = data;
    *request.mutable_commonparams() = CallersHeader(&data.commonparams(), data.has_commonparams());
    SendQueued<pb::ReceiveLevelRewardRequest, pb::ReceiveLevelRewardResponse>(
        PATH_LEVEL_REWARD_RECEIVE, std::move(request), std::move(onSuccess), std::move(onFailed));
}

void QelmoGM::ReceiveAdReward(const pb::ReceiveAdRewardRequest& data, Callback<pb::ReceiveAdRewardResponse> onSuccess,
                              CodeCallback onFailed) {
    pb::ReceiveAdRewardRequest request = data;
    *request.mutable_commonparams() = CallersHeader(&data.commonparams(), data.has_commonparams());
    SendQueued<pb::ReceiveAdRewardRequest, pb::ReceiveAdRewardResponse>(PATH_REWARD_AD_RECEIVE, std::move(request),
                                                                        std::move(onSuccess),
                                                                        CodeOnly(std::move(onFailed)));
}

void QelmoGM::AutoIncreaseEnergy(const pb::AutoIncEnergyRequest& data, Callback<pb::AutoIncEnergyResponse> onSuccess,
                                 CodeCallback onFailed) {
    pb::AutoIncEnergyRequest request = data;
    // A fresh header; a replayed upload keeps its first action id, so a server
    // that applied the first attempt credits the energy once.
    *request.mutable_commonparams() = MakeCommonParams();
    // Only the action id and the online flag are taken over; the rest of the header stays fresh.
    // An upload with id "a1" and isonline false goes out as "a1" again and is not stored a second
    // time, while an empty id leaves the fresh header whole.
    if (data.has_commonparams() && !data.commonparams().actionid().empty()) {
        request.mutable_commonparams()->set_actionid(data.commonparams().actionid());
        request.mutable_commonparams()->set_isonline(data.commonparams().isonline());
    }
    SendQueued<pb::AutoIncEnergyRequest, pb::AutoIncEnergyResponse>(PATH_AUTO_INC_ENERGY, std::move(request),
                                                                    std::move(onSuccess),
                                                                    CodeOnly(std::move(onFailed)));
}

void QelmoGM::UpgradeLevel(const pb::UpgradeLevelRequest& data, Callback<pb::UpgradeLevelResponse> onSuccess,
                           Action onGoldNotEnough, CodeCallback onFailed) {
    pb::UpgradeLevelRequest request = data;
    *request.mutable_commonparams() = MakeCommonParams();
    SendPlain<pb::UpgradeLevelResponse>(PATH_LEVEL_UP, request, false, std::move(onSuccess),
                                        [onGoldNotEnough, onFailed](int code) {
                                            // A shortage goes to onGoldNotEnough alone. onFailed
                                            // is not called for it even when onGoldNotEnough is
                                            // empty, so a caller that must hear of every failure
                                            // has to pass both.
                                            if (code == CODE_RESOURCE_NOT_ENOUGH) {
                                                if (onGoldNotEnough) onGoldNotEnough();
                                            } else if (onFailed) {
                                                onFailed(code);
                                            }
                                        });
}

// Copies just the set id and the two lists, each in its order, so a header in data is not sent. On
// CODE_SET_ID_EXIST neither callback runs, and a caller must not wait for one.
void QelmoGM::UnlockCareerSet(const pb::CareerUnLockRequest& data, Callback<pb::CareerUnLockResponse> onSuccess,
                              CodeCallback onFailed) {
    pb::CareerUnLockRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    request.set_setid(data.setid());
    for (int id : data.trackids()) request.add_trackids(id);
    for (int difficulty : data.trackdifficulties()) request.add_trackdifficulties(difficulty);
    SendPlain<pb::CareerUnLockResponse>(PATH_CAREER_UNLOCK, request, false, std::move(onSuccess),
                                        [onFailed](int code) {
                                            // Already unlocked on the server: nothing to report.
                                            if (code != CODE_SET_ID_EXIST && onFailed) onFailed(code);
                                        });
}

void QelmoGM::LoadAdRewardRemaining(Callback<pb::AdRewardRemainingResponse::Data> onSuccess, CodeCallback onFailed) {
    pb::AdRewardRemainingRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    SendPlain<pb::AdRewardRemainingResponse>(
        PATH_REWARD_AD_REMAINING, request, false,
        [onSuccess](const pb::AdRewardRemainingResponse& reply) {
            // protobuf gives a default message for an unset data field, so onSuccess may get one
            // with nothing filled in.
            if (onSuccess) onSuccess(reply.data());
        },
        std::move(onFailed));
}

// Both callbacks are empty, so the code in the reply is not looked at, and a failed send or an
// unreadable reply shows only in Send's log.
void QelmoGM::ClearUserData() {
    pb::ClearUserRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    Send<pb::HeartbeatResponse>(PATH_CLEAR_USER_DATA, request, false, {}, {});
}

// Splits the failure codes as UpgradeLevel does: a shortage reaches onGoldNotEnough only, the
// other codes and network errors reach onFailed. Nothing is stored, so a failed unlock has to be
// asked for again.
void QelmoGM::UnlockCoinTrack(int trackId, Callback<pb::TrackUnlockResponse> onSuccess, Action onGoldNotEnough,
                              CodeCallback onFailed) {
    pb::TrackUnlockRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    request.set_trackid(trackId);
    SendPlain<pb::TrackUnlockResponse>(PATH_UNLOCK_COIN_TRACK, request, false, std::move(onSuccess),
                                       [onGoldNotEnough, onFailed](int code) {
                                           if (code == CODE_RESOURCE_NOT_ENOUGH) {
                                               if (onGoldNotEnough) onGoldNotEnough();
                                           } else if (onFailed) {
                                               onFailed(code);
                                           }
                                       });
}

// The one operation in this file that passes ignorePending as true. It takes no callbacks, so a
// failed update is logged by Send but neither stored nor reported.
void QelmoGM::UpdateDayData(int dataType) {
    pb::UpdateDayDataRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    request.set_type(dataType);
    Send<pb::UpdateDayDataResponse>(PATH_DAY_DATA_UPDATE, request, true, {}, {});
}

// Not stored for a replay: after CODE_NETWORK_ERROR a further call is a new request under a new
// header, not a repeat of the first.
void QelmoGM::ReceiveDailyReward(int daysPlayed, int reason, float clientEnergy,
                                 Callback<pb::ReceiveDayRewardResponse> onSuccess, CodeCallback onFailed) {
    pb::ReceiveDayRewardRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    request.set_daysplayed(daysPlayed);
    request.set_reason(reason);
    request.set_clientenergy(clientEnergy);
    SendPlain<pb::ReceiveDayRewardResponse>(PATH_DAY_REWARD_RECEIVE, request, false, std::move(onSuccess),
                                            std::move(onFailed));
}

} // namespace vurn
