#pragma once
// The developer console (developer builds only): commands registered under a name with a
// description, typed as one line ("cheat_add_gem 500"), their integer and boolean arguments
// parsed from the line. Lines come from standard input (when it is a terminal, or when asked), or
// from the in-game overlay, opened and closed with the back-quote key, which shows the latest log
// lines and the line being typed (Enter runs it, Backspace erases). Commands always run on the
// main thread. "help" lists the commands, "quit" ends the game.
//
// Results and errors are log lines: "Console: > line" for each line run, a warning for an unknown
// command, a wrong number of arguments or an argument that does not parse (then nothing runs).
// Integers are decimal with an optional sign, within 32 bits; booleans are true, false, 1 or 0 in
// any letter case.

#ifdef LANESPLIT_DEV

#include "engine/core/game_object.h"
#include "engine/core/key_code.h"
#include "engine/core/runtime.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::console {

// Makes the current Runtime's console, and reads commands from standard input when it is a
// terminal or when `forceStdin` (the app's --console). Main thread.
void Start(bool forceStdin);

namespace console_detail {

template <typename T>
struct Argument;
template <>
struct Argument<int32_t> {
    static constexpr std::string_view typeName = "int";
    static std::optional<int32_t> Parse(std::string_view text);
};
template <>
struct Argument<bool> {
    static constexpr std::string_view typeName = "bool";
    static std::optional<bool> Parse(std::string_view text);
};

std::string BadArgument(size_t index, std::string_view typeName, std::string_view text);

template <typename... Args, size_t... I>
std::optional<std::string> Invoke(const std::function<void(Args...)>& function,
    [[maybe_unused]] std::span<const std::string_view> arguments, std::index_sequence<I...>)
{
    std::tuple<std::optional<std::decay_t<Args>>...> parsed{
        Argument<std::decay_t<Args>>::Parse(arguments[I])...};
    std::optional<std::string> error;
    (
        [&] {
            if (!error && !std::get<I>(parsed)) {
                error = BadArgument(I, Argument<std::decay_t<Args>>::typeName, arguments[I]);
            }
        }(),
        ...);
    if (error) {
        return error;
    }
    function(*std::get<I>(parsed)...);
    return std::nullopt;
}

} // namespace console_detail

class Console : public engine::Subsystem {
public:
    static constexpr size_t overlayLineCount = 12;
    static constexpr engine::KeyCode toggleKey = engine::KeyCode::BackQuote;

    struct CommandInfo {
        std::string name;
        std::string description;
        std::vector<std::string_view> parameterTypes; // "int", "bool"
        // What help shows after the name: " <int> <bool>", or a command of words' usage.
        std::string usage;
    };
    // A command that takes the rest of the line as words; false, with the reason in `error`,
    // when it refuses them.
    using WordsFunction = std::function<bool(const std::vector<std::string>& words, std::string& error)>;

    Console();
    ~Console() override;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Registers a command whose arguments are int32_t or bool; a name registered again replaces the
    // earlier command.
    template <typename... Args>
    void AddCommand(std::string name, std::string description, std::function<void(Args...)> function)
    {
        static_assert(
            ((std::is_same_v<std::decay_t<Args>, int32_t> || std::is_same_v<std::decay_t<Args>, bool>)&&...),
            "console arguments are int32_t or bool");
        Command command;
        command.name = std::move(name);
        command.description = std::move(description);
        command.parameterTypes = {console_detail::Argument<std::decay_t<Args>>::typeName...};
        command.usage = Signature(command.parameterTypes);
        command.run = [function = std::move(function)](std::span<const std::string_view> arguments) {
            return console_detail::Invoke(function, arguments, std::index_sequence_for<Args...>{});
        };
        Add(std::move(command));
    }
    template <typename... Args>
    void AddCommand(std::string name, std::string description, void (*function)(Args...))
    {
        AddCommand(std::move(name), std::move(description), std::function<void(Args...)>(function));
    }
    // Registers a command of words (the stand-ins' script commands, "ads show rewarded r1");
    // `usage` follows the name in help.
    void AddCommand(std::string name, std::string description, std::string usage, WordsFunction run);
    bool RemoveCommand(std::string_view name);
    // In registration order, "help" first.
    std::vector<CommandInfo> commands() const;

    // Runs one typed line; true when a command ran to its end. Main thread.
    bool Execute(std::string_view line);

    // Reads lines from `fd` on a thread of its own until the end of the input; each line runs on
    // the main thread in the next frame.
    void StartReading(int fd);
    void StopReading();
    bool reading() const { return reader_.joinable(); }

    bool overlayVisible() const { return overlayVisible_; }
    void SetOverlayVisible(bool visible);
    // The overlay's tree once it was first shown, else nullptr.
    engine::GameObject* overlay() const { return overlay_.get(); }
    // The line being typed in the overlay.
    const std::string& inputLine() const { return input_; }

    void Shutdown() override;

private:
    struct Command {
        std::string name;
        std::string description;
        std::vector<std::string_view> parameterTypes;
        std::string usage;
        // Takes any number of words: no count check.
        bool takesWords = false;
        // The error text when an argument does not parse; nothing once the command ran.
        std::function<std::optional<std::string>(std::span<const std::string_view>)> run;
    };

    static std::string Signature(const std::vector<std::string_view>& types);
    void Add(Command command);
    void Help() const;
    void ReadLoop(int fd, engine::Runtime* runtime);
    // Each frame: the toggle key and, while the overlay is shown, the typed text.
    void OnInput();
    void BuildOverlay();
    void RefreshOverlay();

    std::vector<Command> commands_;

    std::thread reader_;
    int wake_[2] = {-1, -1};

    int hook_ = 0;
    int listener_ = 0;
    bool overlayVisible_ = false;
    engine::Ref<engine::GameObject> overlay_;
    std::string input_;
    // The latest log lines, written by the log listener on any thread.
    mutable std::mutex outputMutex_;
    std::deque<std::string> output_;
    std::atomic<bool> outputChanged_{false};
};

} // namespace platform::console

#endif // LANESPLIT_DEV
