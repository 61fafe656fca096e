/*
 * Turns the words of a script command into one call on the MediationSdk subsystem.
 * CheckScriptCommand judges only the verb, the number of words and the advert kind;
 * HandleScriptCommand runs that check first and then indexes the words without further tests, so a
 * change to the accepted forms must be made in both. Whether a unit has anything waiting is left
 * to the SDK, whose refusal comes back as the error text.
 */
#include "platform/ads/script_commands.h"

#include "platform/ads/mediation_sdk.h"

namespace platform::ads {
namespace {

// Puts single spaces between the words: {"fail", "rw_main", "no", "fill"} from index 2 gives "no
// fill". A start past the end gives an empty string, for which Fail uses the configured message.
std::string JoinFrom(const std::vector<std::string>& words, size_t first)
{
    std::string joined;
    for (size_t i = first; i < words.size(); ++i) {
        if (!joined.empty()) {
            joined += ' ';
        }
        joined += words[i];
    }
    return joined;
}

} // namespace

bool CheckScriptCommand(const std::vector<std::string>& args, std::string& error)
{
    const size_t n = args.size();
    const std::string verb = n > 0 ? args[0] : "";
    bool ok = false;
    const auto fullScreenKind = [&](size_t at) {
        return n > at && (args[at] == "interstitial" || args[at] == "rewarded" || args[at] == "appopen");
    };
    if (verb == "start") {
        ok = n == 1;
    } else if (verb == "load" || verb == "show") {
        ok = n == 3 && fullScreenKind(1);
    } else if (verb == "init" || verb == "close") {
        ok = n <= 2;
    } else if (verb == "complete" || verb == "click") {
        ok = n == 2;
    } else if (verb == "fail") {
        ok = n >= 2;
    }
    if (!ok) {
        error = "expected 'ads start', 'ads load KIND UNIT', 'ads show KIND UNIT', 'ads init [COUNTRY]', "
                "'ads complete UNIT', 'ads fail UNIT [MESSAGE]', 'ads close [UNIT]' or 'ads click UNIT' "
                "(KIND: interstitial, rewarded or appopen)";
    }
    return ok;
}

bool HandleScriptCommand(const std::vector<std::string>& args, std::string& error)
{
    if (!CheckScriptCommand(args, error)) {
        return false;
    }
    MediationSdk* sdk = engine::GetOrAddSubsystem<MediationSdk>();
    if (sdk == nullptr) {
        error = "no Runtime";
        return false;
    }
    const std::string& verb = args[0];
    // The start, load and show commands succeed once the request is made; the SDK answers it later
    // through its callbacks.
    if (verb == "start") {
        sdk->InitializeSdk();
        return true;
    }
    if (verb == "load" || verb == "show") {
        const std::string& kind = args[1];
        const std::string& id = args[2];
        if (verb == "load") {
            kind == "interstitial"   ? sdk->LoadInterstitial(id)
                : kind == "rewarded" ? sdk->LoadRewardedAd(id)
                                     : sdk->LoadAppOpenAd(id);
        } else {
            kind == "interstitial"   ? sdk->ShowInterstitial(id)
                : kind == "rewarded" ? sdk->ShowRewardedAd(id)
                                     : sdk->ShowAppOpenAd(id);
        }
        return true;
    }
    // An omitted word becomes an empty string: the configured country for init, whichever advert
    // is on screen for close.
    const std::string unit = args.size() > 1 ? args[1] : "";
    ControlResult result;
    if (verb == "init") {
        result = sdk->CompleteInitialize(unit);
    } else if (verb == "complete") {
        result = sdk->Complete(unit);
    } else if (verb == "fail") {
        result = sdk->Fail(unit, JoinFrom(args, 2));
    } else if (verb == "close") {
        // After close only click is left, since the check has turned away every other verb.
        result = sdk->Close(unit);
    } else {
        result = sdk->Click(unit);
    }
    if (!result) {
        error = "ads " + verb + ": " + result.error;
    }
    return result.ok;
}

} // namespace platform::ads
