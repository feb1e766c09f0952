// QelmoGM's configuration and mailbox: their operations, the claim and the stored read state.
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "playerdata/PlayerServiceManager.h"
#include "server/session/QelmoGM.h"
#include "server/session/QelmoGMSend.h"

namespace vurn {

// The three outcomes treat Config differently: a success replaces it, a refusal code leaves it as
// it was, and a failed transport or unreadable reply clears it.
void QelmoGM::LoadConfig(Callback<QelmoConfig> onSuccess, CodeCallback onFail) {
    // Reported, not silent: a caller's busy indicator waits for one of its delegates.
    if (!LogedIn()) {
        if (onFail) onFail(CODE_NETWORK_ERROR);
        return;
    }
    pb::ConfigRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    // The reply may arrive after this object is gone, so the callbacks hold a handle and ask it
    // again each time. The caller's delegates run either way.
    const engine::Handle<QelmoGM> self(this);
    Send<pb::ConfigResponse>(
        PATH_CONFIG, request, false,
        [self, onSuccess, onFail](const pb::ConfigResponse& reply) {
            if (reply.code() != CODE_SUCCESS) {
                if (onFail) onFail(reply.code());
                return;
            }
            QelmoConfig config = QelmoConfig::CreateFrom(reply.data());
            // Stored before onSuccess runs, so a delegate that reads Config already sees the new
            // one.
            if (QelmoGM* gm = self.Get()) gm->Config = config;
            if (onSuccess) onSuccess(config);
        },
        [self, onFail](const std::string&) {
            if (QelmoGM* gm = self.Get()) gm->Config.reset();
            if (onFail) onFail(CODE_NETWORK_ERROR);
        });
}

// The two callbacks share a type but not a meaning: onSuccess gets the number of mails, onFail
// gets an error code. Each success replaces the whole mailbox.
void QelmoGM::RequestMail(CodeCallback onSuccess, CodeCallback onFail) {
    if (!LogedIn()) {
        if (onFail) onFail(CODE_NETWORK_ERROR);
        return;
    }
    pb::MailRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    const engine::Handle<QelmoGM> self(this);
    Send<pb::MailResponse>(
        PATH_LOAD_MAIL, request, false,
        [self, onSuccess, onFail](const pb::MailResponse& reply) {
            if (reply.code() != CODE_SUCCESS) {
                if (onFail) onFail(reply.code());
                return;
            }
            auto mails = QelmoMailsFrom(reply.data());
            // Counted before the move below empties mails. Three mails give 3; an empty list comes
            // back as none, which gives 0 and leaves Mailbox unset.
            const int count = mails ? static_cast<int>(mails->size()) : 0;
            if (QelmoGM* gm = self.Get()) gm->Mailbox = std::move(mails);
            if (onSuccess) onSuccess(count);
        },
        [self, onFail](const std::string&) {
            if (QelmoGM* gm = self.Get()) gm->Mailbox.reset();
            if (onFail) onFail(CODE_NETWORK_ERROR);
        });
}

void QelmoGM::ClaimMailReward(const std::string& mailid, int scope, Callback<QelmoMail> onSuccess,
                              CodeCallback onFail) {
    if (!LogedIn()) {
        if (onFail) onFail(CODE_NETWORK_ERROR);
        return;
    }
    pb::MailRewardRequest request;
    *request.mutable_commonparams() = MakeCommonParams();
    request.set_mailid(mailid);
    request.set_mailscope(scope);
    const engine::Handle<QelmoGM> self(this);
    Send<pb::MailRewardResponse>(
        PATH_CLAIM_MAIL, request, false,
        [self, mailid, onSuccess, onFail](const pb::MailRewardResponse& reply) {
            QelmoGM* gm = self.Get();
            // The mailbox is looked up again when the reply arrives, as it may have been reset or
            // replaced since the request left. Without the mail at hand there is nothing to give
            // to onSuccess, so the claim ends as expired.
            if (!gm || !gm->Mailbox) {
                if (onFail) onFail(CODE_CLAIM_MAIL_EXPIRED);
                return;
            }
            auto& mails = *gm->Mailbox;
            // The last mail of that id, as the mailbox lists newer ones later.
            auto found = std::find_if(mails.rbegin(), mails.rend(),
                                      [&](const QelmoMail& mail) { return mail.mailId == mailid; });
            if (found == mails.rend()) {
                if (onFail) onFail(CODE_CLAIM_MAIL_EXPIRED);
                return;
            }
            // Copied first, because the erase below destroys the element that found refers to.
            const QelmoMail claimed = *found;
            // erase needs a forward iterator, and base() of a reverse iterator points one element
            // further on, hence the step. In [a, b, a] a claim of "a" finds index 2, next(found)
            // is index 1, and its base is index 2 again.
            mails.erase(std::next(found).base());
            if (reply.code() == CODE_SUCCESS) {
                if (onSuccess) onSuccess(claimed);
            } else if (onFail) {
                onFail(reply.code());
            }
        },
        [onFail](const std::string&) {
            if (onFail) onFail(CODE_NETWORK_ERROR);
        });
}

// A mail counts as unread when no state is loaded or its id is unknown. The lookup uses find, so
// asking adds no entry.
bool QelmoGM::GetMailReadState(const std::string& mailId) const {
    if (!_mailReadState) return false;
    const auto found = _mailReadState->find(mailId);
    return found != _mailReadState->end() && found->second;
}

// Changes memory only; the flag reaches the player data with the next SaveMailReadState.
void QelmoGM::SetMailReadState(const std::string& mailId, bool isRead) {
    if (!_mailReadState) _mailReadState.emplace();
    (*_mailReadState)[mailId] = isRead;
}

// Starts from an empty map, so flags not yet saved are dropped, and missing or malformed text
// leaves all mails unread. From {"m1":true,"m2":"x"} only m1 is taken, as m2 is not a boolean.
void QelmoGM::LoadMailReadState() {
    _mailReadState.emplace();
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    const auto value = manager ? manager->GetStringValue(KEY_MAIL_READ_STATE) : nullptr;
    const std::string text = value ? value->Value() : std::string();
    if (text.empty()) return;
    // With exceptions turned off, bad text yields a discarded value, which the is_object check
    // below rejects.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return;
    for (const auto& [id, flag] : json.items())
        if (flag.is_boolean()) (*_mailReadState)[id] = flag.get<bool>();
}

void QelmoGM::SaveMailReadState() {
    // With no state ever loaded or set, the stored text is left alone and not overwritten with an
    // empty one.
    if (!_mailReadState) return;
    // One flag per id, however many mails share it.
    std::set<std::string> inMailbox;
    if (Mailbox)
        for (const QelmoMail& mail : *Mailbox) inMailbox.insert(mail.mailId);
    nlohmann::json json = nlohmann::json::object();
    for (auto it = _mailReadState->begin(); it != _mailReadState->end();) {
        if (!inMailbox.count(it->first)) {
            // erase returns the next entry, so the loop must not advance again; flags of ids that
            // are not in the mailbox leave both the map and the saved text.
            it = _mailReadState->erase(it);
            continue;
        }
        json[it->first] = it->second;
        ++it;
    }
    PlayerServiceManager* manager = PlayerServiceManager::Instance();
    // The replace handler matters: by default dump throws on an id that is not valid UTF-8.
    if (const auto value = manager ? manager->GetStringValue(KEY_MAIL_READ_STATE) : nullptr)
        value->Value(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Losing focus and being paused both save, since the process may be ended afterwards without a
// further call.
void QelmoGM::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveMailReadState();
}

void QelmoGM::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) SaveMailReadState();
}

} // namespace vurn
