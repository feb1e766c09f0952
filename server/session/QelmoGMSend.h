/*
 * Carries one typed request to the HTTP step and its bytes back to a typed reply. Send serialises
 * the request at once, so the message need not outlive the call. A reply that does not parse takes
 * the same logged error path as a failed transport, so onReply sees parsed messages only; judging
 * their code is left to the callers.
 */
#pragma once
// QelmoGM's request step, shared by the session and the endpoint operations.
#include <string>

#include "protocol/MessageWire.h"
#include "server/session/QelmoGM.h"

namespace vurn {

template <class Reply>
void QelmoGM::Send(const char* path, const google::protobuf::Message& request, bool ignorePending,
                   std::function<void(const Reply&)> onReply, std::function<void(const std::string&)> onError) {
    // Keeps path as a bare pointer, so the text must outlive the request.
    std::function<void(const std::string&)> error = [path, onError = std::move(onError)](const std::string& text) {
        LogFailure(path, text);
        if (onError) onError(text);
    };
    auto bytes = [onReply = std::move(onReply), error](const Bytes& replyBytes) {
        auto reply = protocol::Parse<Reply>(replyBytes);
        if (!reply) {
            error("The reply does not read as " + Reply::descriptor()->name() + ": " + reply.status.message);
            return;
        }
        if (onReply) onReply(reply.value);
    };
    _doHttpRequest(path, protocol::Serialize(request), std::move(bytes), std::move(error), ignorePending);
}

} // namespace vurn
