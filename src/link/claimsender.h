#pragma once

#include "model/cardmodel.h"
#include "model/worldports.h"

namespace bingo {

// Sends each claim the model decides on to the host as an ESP, at the moment
// it is decided, to the name in the host field. Listens to the model from
// construction to destruction; the model and the port must outlive it.
class ClaimSender : public CardModelObserver {
public:
    ClaimSender(CardModel& model, WorldSends& sends) : model_(model), sends_(sends) { model_.addObserver(this); }
    ~ClaimSender() override { model_.removeObserver(this); }
    ClaimSender(const ClaimSender&) = delete;
    ClaimSender& operator=(const ClaimSender&) = delete;

    void claimMade(const Claim& claim) override
    {
        sends_.WAESP(claim.kind == Claim::Kind::Bingo ? kBingoEsp : kJackpotEsp, model_.status().hostName());
    }

private:
    CardModel& model_;
    WorldSends& sends_;
};

} // namespace bingo
