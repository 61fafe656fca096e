// The simulated ad network's sim/ads.json (platform/ads/ads_config.h). A damaged file is refused with
// a reason; a file that reads gives values within the ranges the file's keys allow, and the whole
// number it gives as a reward amount.
#include "engine/io/json.h"
#include "platform/ads/ads_config.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <string>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;
using platform::ads::AdFormat;

// Both ends count as inside. A NaN fails both comparisons, so it is reported as out of range.
bool Within(double value, double low, double high)
{
    return value >= low && value <= high;
}

// Checks one format's settings against the file's entry for it. A null `file` means the text has
// no such entry; the ranges are checked even then, so the values used in its place must lie within
// them too.
void CheckFormat(
    const platform::ads::FormatSettings& s, const engine::io::JsonTree* file, std::string_view text)
{
    if (!Within(s.fill, 0.0, 1.0) || !Within(s.loadDelay, -1e6, 1e6) || !Within(s.closeButtonAfter, 0.0, 1e6)
        || !Within(s.countdown, 0.0, 1e6) || !Within(s.rewardDelay, 0.0, 1e6)
        || !Within(s.refresh, 0.0, 1e6)) {
        Fail("a value outside its range was taken: " + Printable(text));
    }
    if (file == nullptr || !file->is_object() || !file->contains("reward_amount")) {
        return;
    }
    const engine::io::JsonTree& amount = file->at("reward_amount");
    // An unsigned amount is compared as unsigned, since one above the int64_t maximum does not fit
    // the signed read. The sign test is needed beside it: a rewardAmount of -1 casts to
    // 18446744073709551615 and would otherwise match a file that gives that number.
    const bool same = amount.is_number_unsigned()
        ? amount.get<uint64_t>() == static_cast<uint64_t>(s.rewardAmount) && s.rewardAmount >= 0
        : amount.get<int64_t>() == s.rewardAmount;
    if (!same) {
        Fail("reward_amount " + amount.dump() + " was read as " + std::to_string(s.rewardAmount));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = lanesplit::fuzz::AsText(data, size);
    std::string error;
    const std::optional<platform::ads::AdsConfig> config = platform::ads::ParseAdsConfig(text, error);
    if (!config) {
        if (error.empty()) {
            Fail("a refused file gives no reason: " + Printable(text));
        }
        return 0;
    }
    if (!Within(config->density, 0.01, 100.0) || !Within(config->init.delay, -1e6, 1e6)) {
        Fail("a value outside its range was taken: " + Printable(text));
    }
    const engine::io::JsonTree tree = engine::io::ParseJson(text);
    for (int32_t i = 0; i < platform::ads::kAdFormatCount; ++i) {
        const auto format = static_cast<AdFormat>(i);
        const std::string key(platform::ads::ConfigKey(format));
        // The pointer leads into `tree`, which outlives the loop. The contains test comes first
        // because an absent key has no entry to point to.
        CheckFormat(config->format(format), tree.contains(key) ? &tree.at(key) : nullptr, text);
    }
    return 0;
}
