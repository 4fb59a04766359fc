// Runs every file of the given folders, and any file named, once through the
// target's entry function: the ordinary test run's replay of the fuzz corpus.
// A reader that breaks its promise aborts here as it does under the fuzzer.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

#include "fuzzcheck.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path path = argv[i];
        if (fs::is_directory(path)) {
            for (const auto& entry : fs::directory_iterator(path))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else if (fs::is_regular_file(path)) {
            inputs.push_back(path);
        } else {
            std::cerr << "no such input: " << path << '\n';
            return 2;
        }
    }
    // A mistyped corpus folder must not pass as an empty one.
    if (inputs.empty()) {
        std::cerr << "nothing to replay\n";
        return 2;
    }
    std::sort(inputs.begin(), inputs.end());

    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (!in.eof() && in.fail()) {
            std::cerr << "cannot read " << path << '\n';
            return 2;
        }
        // A buffer of exactly the input's size, as the fuzzer passes it, so
        // that the address checker sees a read past its end.
        const auto buffer = std::make_unique<std::uint8_t[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), buffer.get());
        std::cerr << "replaying " << path.filename().string() << '\n';
        LLVMFuzzerTestOneInput(buffer.get(), bytes.size());
    }
    std::cout << inputs.size() << " inputs replayed\n";
    return 0;
}
