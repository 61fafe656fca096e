#pragma once
// A headless Runtime whose data folder holds no stand-in files and no analytics log yet: the tests
// of one process share the folder, so each starts by clearing what the stand-ins read and write.

#include "engine/io/data_folder.h"
#include "platform/common/callback_thread.h"
#include "tests/support/headless.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::testing {

class PlatformTest : public lanesplit::testing::HeadlessTest {
protected:
    PlatformTest()
    {
        std::error_code ignored;
        std::filesystem::remove_all(engine::io::DataFolder() / "sim", ignored);
        std::filesystem::remove(engine::io::DataFolder() / "analytics_events.jsonl", ignored);
    }

    // Writes sim/<file>; call it before the first use of a stand-in, which reads its file then.
    void WriteSim(std::string_view file, std::string_view text)
    {
        const std::filesystem::path folder = engine::io::DataFolder() / "sim";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / file, std::ios::binary) << text;
    }

    static std::string ReadDataFile(std::string_view name)
    {
        std::ifstream in(engine::io::DataFolder() / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    CallbackThread& callbacks() { return *engine::GetOrAddSubsystem<CallbackThread>(); }
    void Drain() { callbacks().Drain(); }
};

} // namespace platform::testing
