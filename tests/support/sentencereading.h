#pragma once

// A sentence of the card's as a text renderer orders it: read by the explicit
// rules of the Unicode Bidirectional Algorithm (X1 to X8: embeddings,
// overrides, isolates, their depth limit, and paragraph ends), with the
// paragraph left to right. A name is what an isolate opened at the sentence's
// own level holds; everything else at that level is the card's own words.

#include <string>
#include <string_view>
#include <vector>

namespace bingo::test {

struct SentenceReading {
    std::string words;               // the card's own characters, each name as "{}"
    std::vector<std::string> names;  // what each name's isolate holds, between its opener and closer
    std::vector<std::string> faults; // the card's words moved by a name, or a name cut by a paragraph end
};

inline SentenceReading readSentence(std::string_view text)
{
    struct Entry {
        int level;
        bool override; // an LRO or RLO: its characters are forced one way
        bool isolate;
    };
    constexpr int kMaxDepth = 125;
    std::vector<Entry> stack{{0, false, false}};
    int overflowIsolates = 0;
    int overflowEmbeddings = 0;
    int validIsolates = 0;
    SentenceReading r;

    const auto nextLevel = [&](bool odd) {
        const int level = stack.back().level + 1;
        return (level % 2 == 1) == odd ? level : level + 1;
    };
    for (std::size_t at = 0; at < text.size();) {
        // The tests' texts are valid UTF-8.
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        const std::string_view bytes = text.substr(at, length);
        at += length;

        const bool atOwnLevel = stack.size() == 1;
        const auto keep = [&] {
            if (stack.size() > 1 && stack[1].isolate)
                r.names.back() += bytes;
            else if (stack.size() > 1)
                r.faults.push_back("the card's words are moved by an embedding or override: \"" + std::string(bytes) + "\"");
            else
                r.words += bytes;
        };
        switch (c) {
        case 0x202A: case 0x202B: case 0x202D: case 0x202E: { // LRE, RLE, LRO, RLO
            keep();
            const int level = nextLevel(c == 0x202B || c == 0x202E);
            if (level <= kMaxDepth && overflowIsolates == 0 && overflowEmbeddings == 0)
                stack.push_back({level, c == 0x202D || c == 0x202E, false});
            else if (overflowIsolates == 0)
                ++overflowEmbeddings;
            break;
        }
        case 0x2066: case 0x2067: case 0x2068: { // LRI, RLI, FSI (taken as left to right)
            if (atOwnLevel) {
                r.words += "{}";
                r.names.emplace_back();
            } else {
                keep();
            }
            const int level = nextLevel(c == 0x2067);
            if (level <= kMaxDepth && overflowIsolates == 0 && overflowEmbeddings == 0) {
                ++validIsolates;
                stack.push_back({level, false, true});
            } else {
                ++overflowIsolates;
            }
            break;
        }
        case 0x2069: { // PDI
            bool closesName = false;
            if (overflowIsolates > 0) {
                --overflowIsolates;
            } else if (validIsolates > 0) {
                overflowEmbeddings = 0;
                while (!stack.back().isolate)
                    stack.pop_back();
                stack.pop_back();
                --validIsolates;
                closesName = stack.size() == 1;
            }
            if (!closesName)
                keep(); // inside a name, or a stray one among the card's words
            break;
        }
        case 0x202C: // PDF
            keep();
            if (overflowIsolates == 0 && overflowEmbeddings > 0)
                --overflowEmbeddings;
            else if (overflowIsolates == 0 && !stack.back().isolate && stack.size() > 1)
                stack.pop_back();
            break;
        case 0x000A: case 0x000D: case 0x001C: case 0x001D: case 0x001E: case 0x0085: case 0x2029:
            // A paragraph ends: the card's own between its sentences; inside a name, it cuts the sentence.
            if (!atOwnLevel)
                r.faults.push_back("a paragraph ends inside a name");
            r.words += bytes;
            stack.resize(1);
            overflowIsolates = overflowEmbeddings = validIsolates = 0;
            break;
        default:
            keep();
        }
    }
    if (stack.size() > 1)
        r.faults.push_back("the sentence ends inside a name or an embedding");
    return r;
}

} // namespace bingo::test
