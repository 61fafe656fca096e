#pragma once
// Script commands that drive the simulated ad network in a scripted session. The words after the
// verb "ads":
//
//   ads init [COUNTRY]         answer the pending start-up (with COUNTRY, else the configured code)
//   ads complete UNIT          the unit's pending load fills, or its pending show is displayed
//   ads fail UNIT [MESSAGE]    the unit's pending load or show fails (MESSAGE: the rest of the line)
//   ads close [UNIT]           press the close button of the full-screen ad on screen
//   ads click UNIT             click the unit's full-screen ad, or its shown banner or MREC
//   ads start                  start the SDK, as the game's start-up does
//   ads load KIND UNIT         load a full-screen ad (KIND: interstitial, rewarded, appopen)
//   ads show KIND UNIT         show it, as the game does when the player asks for one
//
// "init", "complete" and "fail" answer requests that wait in manual mode ("mode": "manual" in
// sim/ads.json); "close" and "click" work in both modes.

#include <string>
#include <vector>

namespace platform::ads {

// Checks the words of a command without running it; false with the usage in `error`.
bool CheckScriptCommand(const std::vector<std::string>& args, std::string& error);
// Runs a command on the current Runtime's stand-in; false with the reason in `error` when the
// command is malformed or refused (nothing waits, the close button is not shown yet...).
bool HandleScriptCommand(const std::vector<std::string>& args, std::string& error);

} // namespace platform::ads
