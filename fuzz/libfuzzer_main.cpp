// The libFuzzer entry of one target, named when the fuzzer is built.

#include "fuzz_targets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

const talmo::fuzz::Target& target()
{
    static const talmo::fuzz::Target& chosen = [] () -> const talmo::fuzz::Target& {
        for (const auto& t : talmo::fuzz::kTargets)
            if (std::strcmp(t.name, TALMO_FUZZ_TARGET) == 0)
                return t;
        std::fprintf(stderr, "no fuzz target %s\n", TALMO_FUZZ_TARGET);
        std::abort();
    }();
    return chosen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        target().run({data, size});
    } catch (const std::exception& e) {
        // A crash, so that libFuzzer keeps the input.
        std::fprintf(stderr, "%s: %s\n", TALMO_FUZZ_TARGET, e.what());
        std::abort();
    }
    return 0;
}
