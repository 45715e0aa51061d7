// A fingerprint of the core's behaviour: a seeded set of random solves, every
// line, notice and failure message they produce, hashed. The hash was taken
// on x86 hardware with the x87's long double; every build (the software
// type on x86, arm64, i386) must give it again, so any difference in any
// text shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "support.h"

namespace {

using solver_test::RecordingSink;
using solver_test::SeparatorGuard;

constexpr int kSolves = 100'000;
constexpr std::uint64_t kX87Fingerprint = 0xF075A887D84BB8F6u;

// A coefficient text: integers, decimals, scientific layouts from the
// smallest subnormals to beyond the largest value, long digit strings and,
// now and then, a text that is not a number.
std::string Coefficient(std::mt19937_64& rng) {
    auto below = [&](std::uint64_t n) { return rng() % n; };
    auto digits = [&](std::uint64_t count) {
        std::string d;
        for (std::uint64_t i = 0; i < count; ++i) d += char('0' + below(10));
        return d;
    };
    // Each piece drawn in its own statement, so the order of the draws is fixed.
    std::string text = below(2) ? "-" : "";
    switch (below(8)) {
        case 0:
            text += std::to_string(below(13));
            return text;
        case 1:
            text += digits(1 + below(4));
            text += ",";
            text += digits(1 + below(6));
            return text;
        case 2:  // anywhere in the range, and beyond it
            text += digits(1);
            text += ",";
            text += digits(below(18));
            text += "E";
            text += std::to_string(int(below(9900)) - 4950);
            return text;
        case 3:  // near the ends, where products overflow or underflow
            text += digits(1);
            text += below(2) ? "E" : "E-";
            text += std::to_string(2400 + below(2600));
            return text;
        case 4:  // more digits than the format holds
            text += digits(1 + below(30));
            text += ",";
            text += digits(below(30));
            return text;
        case 5:
            return "0";
        case 6:  // coefficients that share digits, where Δ cancels
            text += "1";
            text += digits(below(3));
            text += ",";
            text += std::string(below(12), '0');
            text += digits(below(3));
            return text;
        default:
            if (below(20) == 0) {
                std::string bad = "x";
                bad += digits(1);
                return bad;
            }
            text += digits(1 + below(8));
            return text;
    }
}

std::uint64_t Fnv1a(std::uint64_t hash, const std::string& text) {
    for (unsigned char ch : text) hash = (hash ^ ch) * 0x100000001B3u;
    return (hash ^ 0xFF) * 0x100000001B3u;  // a separator between texts
}

TEST(Fingerprint, RandomSolvesGiveTheTextsOfTheX87) {
    SeparatorGuard comma(',');
    std::mt19937_64 rng(20240917);
    std::uint64_t hash = 0xCBF29CE484222325u;
    // DAZUDOZUV_FINGERPRINT_DUMP=FILE writes every solve's texts, to compare two builds.
    std::unique_ptr<std::ofstream> dump;
    if (const char* path = std::getenv("DAZUDOZUV_FINGERPRINT_DUMP"))
        dump = std::make_unique<std::ofstream>(path);
    for (int i = 0; i < kSolves; ++i) {
        const std::string a = Coefficient(rng), b = Coefficient(rng), c = Coefficient(rng);
        RecordingSink sink;
        try {
            solver::SolveCommand(a, b, c, sink);
        } catch (const solver::Exception& e) {
            sink.log.push_back("Failure:" + e.Message());
        }
        for (const std::string& entry : sink.log) hash = Fnv1a(hash, entry);
        if (dump)
            *dump << a << ' ' << b << ' ' << c << '\n'
                  << ::testing::PrintToString(sink.log) << '\n';
    }
    EXPECT_EQ(hash, kX87Fingerprint) << "fingerprint 0x" << std::hex << hash;
}

}  // namespace
