#pragma once

// Test support: the world ports carried out by a routine-by-routine library,
// whose answers come before each request returns, so a test needs no event loop.

#include <string>

#include "link/companionlibrary.h"
#include "model/gametexts.h"
#include "model/worldports.h"

namespace bingo {

// The card's world ports carried out by the seven routines, each passed the
// program's link name. Every answer is given before the request returns.
class LibraryPorts : public WorldQueries, public WorldSends {
public:
    explicit LibraryPorts(CompanionLibrary& library) : library_(library) {}

    // The name given to every routine; empty until start-up sets it.
    const std::string& linkName() const { return linkName_; }
    void setLinkName(const std::string& name) { linkName_ = name; }

    void GetWAText(std::function<void(std::string)> done) override { done(library_.GetWAText(linkName_)); }
    void WhoSaidIt(const std::string& text, std::function<void(std::string)> done) override
    {
        done(library_.WhoSaidIt(linkName_, text));
    }
    void WAESP(const std::string& message, const std::string& avatar) override
    {
        library_.WAESP(linkName_, message, avatar);
    }
    void WASpeak(const std::string& text) override { library_.WASpeak(linkName_, text); }

private:
    CompanionLibrary& library_;
    std::string linkName_;
};

} // namespace bingo
