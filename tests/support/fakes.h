#pragma once

// Recording stand-ins for the world link, the dialogs and the clock, so that
// every rule can run in a plain unit test with scripted answers.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/clock.h"
#include "link/companionlibrary.h"
#include "model/dialogs.h"

namespace bingo::test {

struct Esp {
    std::string message;
    std::string avatar;
    bool operator==(const Esp&) const = default;
};

class FakeLibrary : public CompanionLibrary {
public:
    std::string chat;                      // what GetWAText returns
    std::vector<std::string> calls;        // routine names in call order
    std::vector<Esp> esps;                 // WAESP sends
    std::vector<std::string> spoken;       // WASpeak texts
    int waIsWaThere = 1;
    std::function<void()> onEsp;           // runs at each WAESP, before it is recorded
    // WhoSaidIt: the speaker of the latest "speaker:  ..." line of `chat` holding the text.
    int InitDDE(const std::string&) override { calls.push_back("InitDDE"); return 1; }
    int WAKillDDE() override { calls.push_back("WAKillDDE"); return 1; }
    int WAIsWaThere() override { calls.push_back("WAIsWaThere"); return waIsWaThere; }
    std::string GetWAText(const std::string&) override { calls.push_back("GetWAText"); return chat; }
    std::string WhoSaidIt(const std::string&, const std::string& text) override
    {
        calls.push_back("WhoSaidIt");
        std::string found;
        std::size_t start = 0;
        while (start < chat.size()) {
            auto end = chat.find("\r\n", start);
            if (end == std::string::npos)
                end = chat.size();
            const std::string line = chat.substr(start, end - start);
            const auto colon = line.find(":  ");
            if (colon != std::string::npos && line.find(text) != std::string::npos)
                found = line.substr(0, colon);
            start = end + 2;
        }
        return found;
    }
    void WAESP(const std::string&, const std::string& message, const std::string& avatar) override
    {
        calls.push_back("WAESP");
        if (onEsp)
            onEsp();
        esps.push_back({message, avatar});
    }
    void WASpeak(const std::string&, const std::string& text) override
    {
        calls.push_back("WASpeak");
        spoken.push_back(text);
    }
};

struct ShownMessage {
    std::string text;
    std::string title;
    MessageIcon icon;
};

class FakeDialogs : public Dialogs {
public:
    std::deque<std::string> inputAnswers;  // next answers of the input box ("" = cancel)
    std::deque<AbortRetryIgnore> choices;  // next answers of Abort/Retry/Ignore
    std::deque<bool> yesNoAnswers;         // next answers of a Yes/No question (none left: No)
    std::vector<ShownMessage> questions;   // the Yes/No questions asked
    std::deque<std::string> fileAnswers;   // next paths chosen in a file dialog
    std::vector<ShownMessage> messages;
    std::vector<std::string> inputPrompts;
    std::vector<InputSubject> inputSubjects; // what each input box was for
    std::vector<FileDialogSettings> fileDialogs;
    int beeps = 0;

    void message(const std::string& text, const std::string& title, MessageIcon icon) override
    {
        messages.push_back({text, title, icon});
    }
    bool askYesNo(const std::string& text, const std::string& title) override
    {
        questions.push_back({text, title, MessageIcon::None});
        const bool yes = !yesNoAnswers.empty() && yesNoAnswers.front();
        if (!yesNoAnswers.empty())
            yesNoAnswers.pop_front();
        return yes;
    }
    AbortRetryIgnore askAbortRetryIgnore(const std::string& text, const std::string& title) override
    {
        messages.push_back({text, title, MessageIcon::Critical});
        auto c = choices.empty() ? AbortRetryIgnore::Ignore : choices.front();
        if (!choices.empty())
            choices.pop_front();
        return c;
    }
    std::string inputBox(const std::string& prompt, const std::string& title, const InputSubject& subject) override
    {
        inputPrompts.push_back(prompt + "|" + title);
        inputSubjects.push_back(subject);
        if (inputAnswers.empty())
            return {};
        auto a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }
    std::string openFileName(const FileDialogSettings& s) override { return nextFile(s); }
    std::string saveFileName(const FileDialogSettings& s) override { return nextFile(s); }
    void beep() override { ++beeps; }

private:
    std::string nextFile(const FileDialogSettings& s)
    {
        fileDialogs.push_back(s);
        if (fileAnswers.empty())
            return s.initialName;
        auto a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
};

class FixedClock : public Clock {
public:
    std::uint64_t now = 42;
    std::uint64_t ticks() override { return now; }
};

} // namespace bingo::test
