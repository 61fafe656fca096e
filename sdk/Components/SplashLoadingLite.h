#pragma once
// The loading overlay the return-to-game ad shows while it waits. DataSdkManager makes it from the
// settings' template once the main scene has loaded; its look and its steps belong to the
// return-to-game ad.

#include "engine/core/behaviour.h"

class SplashLoadingLite : public engine::Behaviour { };
