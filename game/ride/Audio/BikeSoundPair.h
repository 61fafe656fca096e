#pragma once
// A bike's engine-sound event and the resource name of its sound template under "_BikeSounds/".

#include "engine/io/json_record.h"

#include <string>

struct BikeSoundPair {
    std::string eventName;
    std::string templateName;
    LANESPLIT_RECORD(BikeSoundPair, eventName, templateName)
};
