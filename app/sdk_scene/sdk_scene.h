#pragma once
// A scene holding the SDK root and its services, as the game's first scene holds them, with every
// ad format served by the live (simulated) ad network, and the script verbs that load a scene and
// ask the ads facade for an advert.

namespace lanesplit {

class ScriptRunner;

// The scene's name in the build list.
inline constexpr const char* kSdkSceneName = "SdkServices";

// Adds the scene to the current Runtime's build list.
void RegisterSdkScene();

// Script verbs:
//   scene NAME                          load the scene of that name
//   advert rewarded|interstitial PLACE  ask the ads facade for an advert at that placement; its
//                                       answer is logged ("advert: rewarded 'PLACE' answered
//                                       ShowOk, reward earned True")
//   reachability lan|carrier|none       what the game is told of the network (offline sessions
//                                       reach no further than this machine either way)
void AddSdkSceneCommands(ScriptRunner& script);

} // namespace lanesplit
