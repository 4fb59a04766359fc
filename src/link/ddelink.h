#pragma once

#include <string>

namespace bingo {

// The program's one registration conversation with the world client.
class DdeLink {
public:
    virtual ~DdeLink() = default;
    // Ends the conversation the link holds, if any.
    virtual void close() = 0;
    // Opens a conversation; false when no world client answers or it refuses.
    virtual bool open(const std::string& service, const std::string& topic) = 0;
    // Pokes text into an item of the open conversation; false when refused or failed.
    virtual bool poke(const std::string& item, const std::string& data) = 0;
};

} // namespace bingo
