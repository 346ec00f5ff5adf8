#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace talmo::fuzz {

// A property the code under test broke on an input. The fuzzers turn it into
// a crash so the input is kept; the regression test reports it as a failure.
class PropertyViolation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One entry per fuzz target, shared by its fuzzer and the regression test.
// Inputs the code refuses by design end quietly; anything else that goes
// wrong is a PropertyViolation, another exception, or a sanitizer report.
struct Target {
    const char* name;
    void (*run)(std::span<const std::uint8_t> input);
};

void sqlTarget(std::span<const std::uint8_t> input);
void maskFormatTarget(std::span<const std::uint8_t> input);
void textUtilsTarget(std::span<const std::uint8_t> input);
void escpTarget(std::span<const std::uint8_t> input);

inline constexpr Target kTargets[] = {
    {"sql", sqlTarget},
    {"mask_format", maskFormatTarget},
    {"text_utils", textUtilsTarget},
    {"escp", escpTarget},
};

} // namespace talmo::fuzz
