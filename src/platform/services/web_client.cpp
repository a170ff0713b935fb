/*
 * Looks addresses up in a table and answers on the spot with a copy of the stored reply or with a
 * network error, so one served reply can be given out repeatedly.
 */
#include "platform/services/web_client.h"

namespace hop {

std::shared_ptr<Pending<WebReply>> LocalWebClient::get(std::string_view url) {
    // Recorded before the lookup, so addresses that are not served are listed too.
    requested_.emplace_back(url);
    if (auto it = served_.find(url); it != served_.end())
        return Pending<WebReply>::completed(it->second);
    WebReply reply;
    reply.networkError = true;
    reply.error = "no network: " + std::string(url) + " is not served on this build";
    return Pending<WebReply>::completed(std::move(reply));
}

void LocalWebClient::serve(std::string url, std::string body, int status) {
    WebReply reply;
    reply.status = status;
    reply.body = std::move(body);
    served_[std::move(url)] = std::move(reply);
}

}  // namespace hop
